// The real message and input boxes, as a player gets them: captions, icons, texts, the name box's limit, OK and Cancel.
#include <QtTest>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

#include "app/Unit1.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "platform/Cp1250.h"
#include "support/GameBoard.h"
#include "support/TestSupport.h"
#include "toplist/Toplist.h"

using namespace testing_support;

namespace {

// Answers the modal windows as they open, each with the next step, the way a player would.
class ModalAnswers {
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalAnswers(std::deque<Step> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->property("answered").toBool() || steps_.empty())
                return;
            modal->setProperty("answered", true);
            ++answered;
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step(modal);
        });
        timer_.start();
    }
    int answered = 0;

private:
    std::deque<Step> steps_;
    QTimer timer_;
};

QPushButton* buttonNamed(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

struct SeenBox {
    QString type, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

ModalAnswers::Step pressOkOnMessage(SeenBox& seen)
{
    return [&seen](QWidget* w) {
        seen.type = QString::fromLatin1(w->metaObject()->className());
        seen.title = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text().remove('&');
            box->button(QMessageBox::Ok)->click();
        } else {
            w->close();
        }
    };
}

} // namespace

class RealDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An error that escapes a handler shows a box captioned "Kvakovisko" with a stop icon, the error's text and one
    // OK button; after OK the game goes on.
    void errorBox()
    {
        GameFixture f;
        platform::setDialogs(nullptr);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->Zvuk->action()->disconnect();
        QObject::connect(Form1->Zvuk->action(), &QAction::triggered, Form1,
                         [] { throw std::runtime_error("Neočakávaná chyba"); });
        SeenBox seen;
        ModalAnswers answers({pressOkOnMessage(seen)});
        QTest::keyClick(Form1, Qt::Key_F5);
        QCOMPARE(answers.answered, 1);
        QCOMPARE(seen.type, QStringLiteral("QMessageBox"));
        QCOMPARE(seen.title, QStringLiteral("Kvakovisko"));
        QCOMPARE(seen.text, QStringLiteral("Neočakávaná chyba"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        Form1->Timer1->onTimer = nullptr;
        QVERIFY(QTest::qWaitForWindowActive(Form1)); // the keyboard is back in the main window
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(GameRunning);
    }

    // A game over with no table file and a score that ranks: the not-found box (captioned "Kvakovisko", no icon),
    // then the name box ("Zadanie mena", its prompt, the player's name all selected, at most 255 characters typed),
    // then the table. OK stores the first 30 characters typed; Cancel stores the proposed name.
    void gameOverNameBox_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void gameOverNameBox()
    {
        QFETCH(bool, ok);
        GameFixture f;
        platform::setDialogs(nullptr);
        startGame(f);
        Form1->lblMeno->setCaption(QStringLiteral("Janko"));
        Zaba->PridajBody(60);
        Zaba->Lives = 0;
        setPad(1, 0, 0);

        SeenBox notFound;
        QString title, prompt, proposed, selected, typed;
        int limit = 0;
        bool hasOk = false, hasCancel = false, tableShown = false;
        ModalAnswers answers({pressOkOnMessage(notFound),
                              [&](QWidget* w) {
                                  auto* dialog = qobject_cast<QInputDialog*>(w);
                                  QVERIFY(dialog);
                                  title = dialog->windowTitle();
                                  prompt = dialog->labelText();
                                  auto* edit = dialog->findChild<QLineEdit*>();
                                  QVERIFY(edit);
                                  proposed = edit->text();
                                  selected = edit->selectedText();
                                  limit = edit->maxLength();
                                  QPushButton* okButton = buttonNamed(dialog, QStringLiteral("OK"));
                                  QPushButton* cancelButton = buttonNamed(dialog, QStringLiteral("Cancel"));
                                  hasOk = okButton;
                                  hasCancel = cancelButton;
                                  QTest::keyClicks(edit, QString(300, QChar('m')));
                                  typed = edit->text();
                                  (ok ? okButton : cancelButton)->click();
                              },
                              [&](QWidget* w) {
                                  tableShown = w == TopListForm;
                                  QTest::keyRelease(w, Qt::Key_Escape);
                              }});
        Zaba->Pohyb(0);

        QCOMPARE(answers.answered, 3);
        QCOMPARE(notFound.type, QStringLiteral("QMessageBox"));
        QCOMPARE(notFound.title, QStringLiteral("Kvakovisko"));
        QCOMPARE(notFound.text, QStringLiteral("Súbor \"toplist.dat\" nenájdený!"));
        QCOMPARE(notFound.icon, QMessageBox::NoIcon);
        QCOMPARE(notFound.buttons, QStringList{"OK"});
        QCOMPARE(title, QStringLiteral("Zadanie mena"));
        QCOMPARE(prompt, QStringLiteral("Zadajte prosím Vaše meno:"));
        QCOMPARE(proposed, QStringLiteral("Janko"));
        QCOMPARE(selected, QStringLiteral("Janko"));
        QCOMPARE(limit, 255);
        QCOMPARE(typed, QString(255, QChar('m'))); // typing replaced the selected name, up to the limit
        QVERIFY(hasOk);
        QVERIFY(hasCancel);
        QVERIFY(tableShown);

        const QByteArray name = ok ? QByteArray(30, 'm') : QByteArray("Janko");
        QCOMPARE(readScoreFile().mid(10 * 36, 36), scoreRecord(name, 55));
        QCOMPARE(readScoreFile().size(), 15 * 36);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    RealDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_realdialogs.moc"
