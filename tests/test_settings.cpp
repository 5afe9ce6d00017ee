// The game remembers its player between runs: the name, the score panel's layout and the sound switch. A first
// run, and a run whose settings file is damaged or unreadable, start with the panel below the board, no name and
// sound off.
#include <QtTest>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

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

    // A damaged, unreadable or strange settings file never stops the game: it starts as a first run, shows no
    // message, and the player's next change writes a good file that the run after reads.
    void damagedFileStartsAsFirstRun_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folderInstead");
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe\x01[[[\x02\n=\n", 12) << false;
        QTest::newRow("good values, then a broken section")
            << QByteArray("[hrac]\nmeno=Jano\n[panel]\nbocny=true\nmeno=true\n[zvuk]\nzapnuty=true\n[[broken\n") << false;
        QTest::newRow("values of the wrong kind")
            << QByteArray("[hrac]\nmeno=Jano, Fero\n[panel]\nbocny=maybe\nmeno=1\n[zvuk]\nzapnuty=@ByteArray(true)\n")
            << false;
        QTest::newRow("a name longer than any the game takes")
            << "[hrac]\nmeno=" + QByteArray(256, 'x') + "\n" << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("a folder where the file should be") << QByteArray() << true;
    }
    void damagedFileStartsAsFirstRun()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folderInstead);
        GameFixture f(true, false);
        const QString file = platform::settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        if (folderInstead) {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        f.createWindows();
        QCOMPARE(panelView(), kFirstRun);
        QVERIFY(f.dialogs.messages.isEmpty());

        QVERIFY(showAndFocus());
        QTest::keyClick(Form1, Qt::Key_F6);
        QVERIFY(Form1->Bocpanel->Checked());
        restart(f);
        if (!folderInstead) { // the damaged file has been replaced by a good one
            PanelView side = kFirstRun;
            side.side = true;
            side.body = {600, 24};
            side.lives = {600, 80};
            side.client = {809, 576};
            QCOMPARE(panelView(), side);
        } else {
            QCOMPARE(panelView(), kFirstRun);
        }
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // The settings live in kvakovisko/kvakovisko.conf of the player's configuration folder ($XDG_CONFIG_HOME), and
    // a folder that cannot be made is no error.
    void fileInTheConfigurationFolder()
    {
        QTemporaryDir home;
        const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        // Put back also when a check below fails and returns early.
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("XDG_CONFIG_HOME", old);
            else
                qunsetenv("XDG_CONFIG_HOME");
            platform::setSettingsFile(QString());
        });
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        platform::setSettingsFile(QString());
        QCOMPARE(platform::settingsFile(), home.path() + "/kvakovisko/kvakovisko.conf");
        platform::PlayerSettings chosen;
        chosen.name = QStringLiteral("Ľubo");
        chosen.sidePanel = true;
        chosen.sound = true;
        QVERIFY(platform::saveSettings(chosen));
        QVERIFY(QFile::exists(home.path() + "/kvakovisko/kvakovisko.conf"));
        QCOMPARE(platform::loadSettings(), chosen);

        QFile blocker(home.path() + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        platform::setSettingsFile(home.path() + "/blocked/kvakovisko.conf"); // its folder is a file
        QVERIFY(!platform::saveSettings(chosen));
        QCOMPARE(platform::loadSettings(), platform::PlayerSettings());
    }
};

QTEST_MAIN(SettingsTest)
#include "test_settings.moc"
