// The game remembers its player between runs: the name, the score panel's layout and the sound switch. A first
// run, and a run whose settings file is damaged or unreadable, start with the panel below the board, no name and
// sound off.
#include <QtTest>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/Program.h"
#include "app/Unit1.h"
#include "game/Zaba.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {
// What the player sees of the panel and the menu marks.
struct PanelView {
    QString name;
    bool side, nameShown, sound;
    bool headingShown, nameLabelShown, editorShown;
    QPoint body, lives;
    QSize client;
    bool operator==(const PanelView& o) const
    {
        return name == o.name && side == o.side && nameShown == o.nameShown && sound == o.sound &&
               headingShown == o.headingShown && nameLabelShown == o.nameLabelShown && editorShown == o.editorShown &&
               body == o.body && lives == o.lives && client == o.client;
    }
};

char* toString(const PanelView& v)
{
    return qstrdup(qPrintable(QString("name '%1' side %2 nameShown %3 sound %4 heading %5 label %6 editor %7 body "
                                      "%8,%9 lives %10,%11 client %12x%13")
                                  .arg(v.name)
                                  .arg(v.side)
                                  .arg(v.nameShown)
                                  .arg(v.sound)
                                  .arg(v.headingShown)
                                  .arg(v.nameLabelShown)
                                  .arg(v.editorShown)
                                  .arg(v.body.x())
                                  .arg(v.body.y())
                                  .arg(v.lives.x())
                                  .arg(v.lives.y())
                                  .arg(v.client.width())
                                  .arg(v.client.height())));
}

PanelView panelView()
{
    return {Form1->lblMeno->Caption(),
            Form1->Bocpanel->Checked(),
            Form1->Zadatmeno->Checked(),
            Form1->Zvuk->Checked(),
            !Form1->lblNadpisMeno->isHidden(),
            !Form1->lblMeno->isHidden(),
            Form1->EditMeno.made() && !Form1->EditMeno->isHidden(), // looking makes no editor
            Form1->lblBody->pos(),
            Form1->lblZivoty->pos(),
            Form1->ClientSize()};
}

// What a first run shows: bottom panel, both marks clear, no name, silent.
const PanelView kFirstRun{QString(), false, false, false, false, false, false, {55, 580}, {540, 580}, {576, 600}};

void restart(GameFixture& f)
{
    program::DestroyWindows();
    f.createWindows();
}

// Types the text into the name editor key by key, as a keyboard with these letters would.
void typeIntoEditor(const QString& text)
{
    Form1->EditMeno->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Form1->EditMeno, &press);
        QApplication::sendEvent(Form1->EditMeno, &release);
    }
}

// Plays a short script of the player's keys: F5, F6, F7, Enter or Escape in the name editor, and text to type.
void play(const QString& script, GameFixture& f)
{
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step == "F5")
            QTest::keyClick(Form1, Qt::Key_F5);
        else if (step == "F6")
            QTest::keyClick(Form1, Qt::Key_F6);
        else if (step == "F7")
            QTest::keyClick(Form1, Qt::Key_F7);
        else if (step == "Enter")
            QTest::keyClick(Form1->EditMeno, Qt::Key_Return);
        else if (step == "Escape")
            QTest::keyClick(Form1->EditMeno, Qt::Key_Escape);
        else if (step.startsWith("box:"))
            f.dialogs.answers.push_back(step.mid(4));
        else if (step.startsWith("type:"))
            typeIntoEditor(step.mid(5));
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}
} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A first run shows the panel below the board, no name and sound off, and writes nothing at start; the file is
    // written only when the player changes something. Looking at the panel makes no name editor.
    void firstRunStartsSilentWithThePanelBelow()
    {
        GameFixture f;
        QCOMPARE(panelView(), kFirstRun);
        QVERIFY(!Form1->EditMeno.made());
        QVERIFY(!QFile::exists(platform::settingsFile()));
        restart(f);
        QCOMPARE(panelView(), kFirstRun);
        QVERIFY(!QFile::exists(platform::settingsFile()));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // What the player chose comes back after a restart as they left it (an open editor comes back closed, text typed
    // into it but never confirmed is not kept).
    void choicesComeBackAfterRestart_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("side");
        QTest::addColumn<bool>("nameShown");
        QTest::addColumn<bool>("sound");
        QTest::newRow("side panel") << "F6" << "" << true << false << false;
        QTest::newRow("side panel and back") << "F6 F6" << "" << false << false << false;
        QTest::newRow("name from the box, panel at the bottom") << "box:Jožko F7" << "Jožko" << false << true << false;
        QTest::newRow("name from the editor, side panel")
            << "F6 F7 type:Anča Enter" << "Anča" << true << true << false;
        QTest::newRow("name, then the side panel with it") << "box:Ďuro F7 F6" << "Ďuro" << true << true << false;
        QTest::newRow("editor left open: the last confirmed name")
            << "F6 F7 type:Anča Enter F7 F7 type:Bohuš" << "Anča" << true << true << false;
        QTest::newRow("editor cancelled") << "F6 F7 type:Cyril Escape" << "" << true << true << false;
        QTest::newRow("empty name hidden by the bottom panel") << "F6 F7 F6" << "" << false << false << false;
        QTest::newRow("sound on") << "F5" << "" << false << false << true;
        QTest::newRow("sound on and off") << "F5 F5" << "" << false << false << false;
        QTest::newRow("a long name from the box") << QString("box:%1 F7 F6").arg(QString(255, 'w')) << QString(255, 'w')
                                                 << true << true << false;
        QTest::newRow("name with what an INI file holds specially")
            << "box:a,b;c=[d]\\e\"f F7" << "a,b;c=[d]\\e\"f" << false << true << false;
    }
    void choicesComeBackAfterRestart()
    {
        QFETCH(QString, script);
        QFETCH(QString, name);
        QFETCH(bool, side);
        QFETCH(bool, nameShown);
        QFETCH(bool, sound);
        GameFixture f;
        QVERIFY(showAndFocus());
        play(script, f);
        QCOMPARE(Form1->lblMeno->Caption(), name);
        QCOMPARE(Form1->Bocpanel->Checked(), side);
        QCOMPARE(Form1->Zadatmeno->Checked(), nameShown);
        QCOMPARE(Form1->Zvuk->Checked(), sound);
        PanelView expected = panelView();
        expected.editorShown = false;
        expected.nameLabelShown = side && nameShown;

        restart(f);
        QCOMPARE(panelView(), expected);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A returning player finds the remembered name proposed when a score enters the table.
    void rememberedNameProposedAtGameOver()
    {
        GameFixture f;
        f.dialogs.answers = {"Zuzka"};
        QVERIFY(showAndFocus());
        QTest::keyClick(Form1, Qt::Key_F7);
        restart(f);
        Form1->NovahraClick();
        Form1->Timer1->setEnabled(false);
        Zaba->Score = 1000000;
        // The score enters the table, which then shows itself; the player closes it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(20);
        Form1->KoniecHry();
        QCOMPARE(int(f.dialogs.inputs.size()), 2);
        QCOMPARE(f.dialogs.inputs.back().initial, QString("Zuzka"));
    }

    // A damaged, unreadable or strange settings file never stops the game: it starts as a first run, at once,
    // shows no message, and the player's next change writes a good file that the run after reads. Anything but a
    // regular file no larger than a settings file could be (a folder, a named pipe, a device, a socket, a huge
    // file) is not read at all, and stays as it is until that change replaces it (a folder cannot be).
    void damagedFileStartsAsFirstRun_data()
    {
        QTest::addColumn<QString>("kind"); // "file" with the content, or what stands in the file's place
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary garbage") << "file" << QByteArray("\x00\xff\xfe\x01[[[\x02\n=\n", 12);
        QTest::newRow("good values, then a broken section")
            << "file" << QByteArray("[hrac]\nmeno=Jano\n[panel]\nbocny=true\nmeno=true\n[zvuk]\nzapnuty=true\n[[broken\n");
        QTest::newRow("values of the wrong kind")
            << "file" << QByteArray("[hrac]\nmeno=Jano, Fero\n[panel]\nbocny=maybe\nmeno=1\n[zvuk]\nzapnuty=@ByteArray(true)\n");
        QTest::newRow("a name longer than any the game takes") << "file" << "[hrac]\nmeno=" + QByteArray(256, 'x') + "\n";
        QTest::newRow("empty file") << "file" << QByteArray();
        QTest::newRow("good values in a file larger than any settings file")
            << "file" << "[hrac]\nmeno=Jano\n[panel]\nbocny=true\nmeno=true\n;" + QByteArray(70000, 'x') + "\n";
        QTest::newRow("a folder where the file should be") << "folder" << QByteArray();
        QTest::newRow("a named pipe") << "pipe" << QByteArray("[hrac]\nmeno=Jano\n");
        QTest::newRow("an endless device") << "device" << QByteArray();
        QTest::newRow("a socket") << "socket" << QByteArray();
        QTest::newRow("unreadable") << "unreadable" << QByteArray("[hrac]\nmeno=Jano\n");
    }
    void damagedFileStartsAsFirstRun()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        GameFixture f(true, false);
        const QString file = platform::settingsFile();
        const QByteArray native = QFile::encodeName(file);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == "device") {
            // A device of its own, so that a fault that wrote over it could never harm the system's; without the
            // right to make one, a link to the system's (which such a player cannot write over).
            if (::geteuid() == 0)
                QCOMPARE(::mknod(native.constData(), S_IFCHR | 0600, ::makedev(1, 5)), 0); // as /dev/zero
            else
                QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        } else if (kind == "socket") {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(native.size()) < sizeof(address.sun_path));
            std::strcpy(address.sun_path, native.constData());
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
            ::close(fd);
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
            out.close();
            if (kind == "unreadable")
                QVERIFY(out.setPermissions({}));
        }
        std::optional<testing_support::FilePermissionsHold> hold;
        if (kind == "unreadable") {
            hold.emplace();
            if (!hold->active())
                QSKIP("the superuser's right to read any file could not be set aside");
            QVERIFY(!QFile(file).open(QIODevice::ReadOnly));
        }
        struct stat before;
        QCOMPARE(::lstat(native.constData(), &before), 0);
        // A start that waits on the file, or reads it without end, is stopped here and fails.
        ::alarm(60);
        f.createWindows();
        ::alarm(0);
        QCOMPARE(panelView(), kFirstRun);
        QVERIFY(f.dialogs.messages.isEmpty());
        struct stat after;
        QCOMPARE(::lstat(native.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);

        QVERIFY(showAndFocus());
        QTest::keyClick(Form1, Qt::Key_F6);
        QVERIFY(Form1->Bocpanel->Checked());
        restart(f);
        if (kind != "folder") { // the damaged file has been replaced by a good one
            PanelView side = kFirstRun;
            side.side = true;
            side.body = {600, 24};
            side.lives = {600, 80};
            side.client = {809, 576};
            QCOMPARE(panelView(), side);
            QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
        } else {
            QCOMPARE(panelView(), kFirstRun);
        }
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Two copies of the game do not undo each other: each change writes only what the player changed, so what
    // another copy wrote meanwhile stays. Copy A runs; copy B writes the file; then A's player changes something.
    void anotherCopysChangesSurvive_data()
    {
        QTest::addColumn<QByteArray>("otherCopy"); // the file as the other copy left it
        QTest::addColumn<QString>("script");       // then this copy's player
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("side");
        QTest::addColumn<bool>("nameShown");
        QTest::addColumn<bool>("sound");
        QTest::newRow("the other names the player, this one moves the panel")
            << QByteArray("[hrac]\nmeno=Bohus\n[panel]\nbocny=false\nmeno=true\n[zvuk]\nzapnuty=false\n") << "F6"
            << "Bohus" << true << true << false;
        QTest::newRow("the other switches sound on, this one names the player")
            << QByteArray("[hrac]\nmeno=\n[panel]\nbocny=false\nmeno=false\n[zvuk]\nzapnuty=true\n")
            << "box:Anca F7" << "Anca" << false << true << true;
        QTest::newRow("both name the player: the later name counts")
            << QByteArray("[hrac]\nmeno=Bohus\n[zvuk]\nzapnuty=true\n") << "box:Anca F7" << "Anca" << false << true
            << true;
    }
    void anotherCopysChangesSurvive()
    {
        QFETCH(QByteArray, otherCopy);
        QFETCH(QString, script);
        QFETCH(QString, name);
        QFETCH(bool, side);
        QFETCH(bool, nameShown);
        QFETCH(bool, sound);
        GameFixture f;
        QVERIFY(showAndFocus());
        QVERIFY(QDir().mkpath(QFileInfo(platform::settingsFile()).path()));
        {
            QFile out(platform::settingsFile());
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(otherCopy), otherCopy.size());
        }
        play(script, f);
        restart(f);
        QCOMPARE(Form1->lblMeno->Caption(), name);
        QCOMPARE(Form1->Bocpanel->Checked(), side);
        QCOMPARE(Form1->Zadatmeno->Checked(), nameShown);
        QCOMPARE(Form1->Zvuk->Checked(), sound);
    }

    // The settings live in kvakovisko/kvakovisko.conf of the player's configuration folder ($XDG_CONFIG_HOME when it
    // is an absolute path, as the XDG rules say; else ~/.config), and a folder that cannot be made is no error. A
    // folder whose name is not text is not used: its name would not come back the same from the toolkit, and the
    // settings would go to a folder of another name. With no usable folder at all, nothing is remembered.
    void fileInTheConfigurationFolder_data()
    {
        QTest::addColumn<QByteArray>("xdgConfigHome"); // "<scratch>" stands for a scratch folder
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("folder"); // relative to the scratch folder; empty: no settings file
        const QByteArray home("<scratch>/home");
        QTest::newRow("absolute") << QByteArray("<scratch>/conf") << home << "conf";
        QTest::newRow("relative: ignored") << QByteArray("conf") << home << "home/.config";
        QTest::newRow("dot-relative: ignored") << QByteArray("./conf") << home << "home/.config";
        QTest::newRow("empty") << QByteArray() << home << "home/.config";
        QTest::newRow("not UTF-8: ignored") << QByteArray("<scratch>/conf\xff") << home << "home/.config";
        QTest::newRow("home not UTF-8") << QByteArray() << QByteArray("<scratch>/home\xff") << "";
    }
    void fileInTheConfigurationFolder()
    {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QByteArray, home);
        QFETCH(QString, folder);
        QTemporaryDir scratch;
        // Both variables and the settings file are put back also when a check below fails and returns early.
        const bool configWasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), homeWasSet = qEnvironmentVariableIsSet("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            const auto putBack = [](const char* name, bool wasSet, const QByteArray& old) {
                if (wasSet)
                    qputenv(name, old);
                else
                    qunsetenv(name);
            };
            putBack("XDG_CONFIG_HOME", configWasSet, oldConfig);
            putBack("HOME", homeWasSet, oldHome);
            platform::setSettingsFile(QString());
        });
        qputenv("XDG_CONFIG_HOME", xdgConfigHome.replace("<scratch>", QFile::encodeName(scratch.path())));
        qputenv("HOME", home.replace("<scratch>", QFile::encodeName(scratch.path())));
        platform::setSettingsFile(QString());
        platform::PlayerSettings chosen;
        chosen.name = QStringLiteral("Ľubo");
        chosen.sidePanel = true;
        chosen.sound = true;
        if (folder.isEmpty()) {
            QCOMPARE(platform::settingsFile(), QString());
            QVERIFY(!platform::saveSettings(chosen));
            QCOMPARE(platform::loadSettings(), platform::PlayerSettings());
            QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
            return;
        }
        const QString expected = scratch.filePath(folder) + "/kvakovisko/kvakovisko.conf";
        QCOMPARE(platform::settingsFile(), expected);
        QVERIFY(platform::saveSettings(chosen));
        QVERIFY(QFile::exists(expected));
        QCOMPARE(platform::loadSettings(), chosen);

        QFile blocker(scratch.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        platform::setSettingsFile(scratch.filePath("blocked/kvakovisko.conf")); // its folder is a file
        QVERIFY(!platform::saveSettings(chosen));
        QCOMPARE(platform::loadSettings(), platform::PlayerSettings());
    }

    // A settings file that is a link of the player's (kept with the player's other settings elsewhere) is read as
    // the file it leads to, and a change is written there: the link stays a link.
    void playersOwnLinkIsItsFile_data()
    {
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("to a file") << true;
        QTest::newRow("to a file not there yet") << false;
    }
    void playersOwnLinkIsItsFile()
    {
        QFETCH(bool, targetThere);
        QTemporaryDir scratch;
        const auto restore = qScopeGuard([] { platform::setSettingsFile(QString()); });
        QVERIFY(QDir(scratch.path()).mkpath("dotfiles") && QDir(scratch.path()).mkpath("config"));
        const QString target = scratch.filePath("dotfiles/kvakovisko.conf");
        const QString link = scratch.filePath("config/kvakovisko.conf");
        platform::PlayerSettings kept;
        if (targetThere) {
            kept.name = QStringLiteral("Jano");
            kept.sidePanel = true;
            QFile out(target);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("[hrac]\nmeno=Jano\n[panel]\nbocny=true\n");
        }
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        platform::setSettingsFile(link);
        QCOMPARE(platform::loadSettings(), kept);

        platform::PlayerSettings changed = kept;
        changed.sound = true;
        QVERIFY(platform::saveSettings(changed));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        QVERIFY(QFileInfo(target).isFile() && !QFileInfo(target).isSymLink());
        platform::setSettingsFile(target);
        QCOMPARE(platform::loadSettings(), changed);
    }
};

QTEST_MAIN(SettingsTest)
#include "test_settings.moc"
