// The score panel's three layouts and the name editor, driven through the state table's transitions.
#include <QtTest>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;

namespace {

// The states of the panel, reached from start-up the way a player would reach them.
enum class From { Bottom, BottomNameSet, SideNoName, SideName, SideEditing };

void reach(From state, GameFixture& f, const QString& name)
{
    if (state == From::Bottom)
        return;
    if (state == From::SideNoName) {
        QTest::keyClick(Form1, Qt::Key_F6);
        return;
    }
    f.dialogs.answers.push_back(name);
    QTest::keyClick(Form1, Qt::Key_F7); // bottom layout: the input box; the mark gets set
    if (state == From::BottomNameSet)
        return;
    QTest::keyClick(Form1, Qt::Key_F6);
    if (state == From::SideEditing)
        Form1->lblNadpisMenoClick();
}

QString layoutOf()
{
    const QPoint body = Form1->lblBody->pos();
    if (body == QPoint(55, 580))
        return "bottom";
    if (body == QPoint(600, 80) && Form1->lblNadpisBody->pos() == QPoint(592, 56) && Form1->lblZivoty->pos() == QPoint(600, 136))
        return "side+name";
    if (body == QPoint(600, 24) && Form1->lblNadpisZivoty->pos() == QPoint(592, 56))
        return "side";
    return "unknown";
}

QString visibleNameControls()
{
    QStringList shown;
    if (!Form1->lblNadpisMeno->isHidden())
        shown << "heading";
    if (!Form1->lblMeno->isHidden())
        shown << "name";
    if (!Form1->EditMeno->isHidden())
        shown << "editor";
    if (!Form1->btnMeno->isHidden())
        shown << "ok";
    return shown.join(",");
}

// Where a widget's point lies in the main window, for mouse events that the window system delivers
// to whatever control stands there, as a player's clicks are.
QPoint inWindow(QWidget* widget, QPoint at = QPoint(4, 8)) { return widget->mapTo(Form1, at); }

// Where a player's key goes: to the control holding the keyboard, else to the window.
QWidget* keyTarget()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : Form1;
}

// The side layout with the name shown, the window active, the name given through the F7 input box.
void showSideWithName(GameFixture& f, const QString& name)
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    reach(From::SideName, f, name);
}

bool editorOpen() { return !Form1->EditMeno->isHidden() && Form1->lblMeno->isHidden(); }

} // namespace

class ScorePanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each transition of the state table: where the panel goes, which name controls show, what the name is,
    // the two marks, and the client area.
    void transitions_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("side");
        QTest::addColumn<bool>("nameMark");
        QTest::addColumn<QSize>("client");

        const QSize bottom(576, 600), side(809, 576);
        QTest::newRow("Bottom F6 -> Side, no name") << int(From::Bottom) << "" << "F6" << "side" << "" << "" << true << false << side;
        QTest::newRow("Bottom F7 OK -> Bottom, mark set") << int(From::Bottom) << "" << "F7:Jano" << "bottom" << "" << "Jano" << false << true << bottom;
        QTest::newRow("Bottom F7 Cancel -> Bottom, mark set") << int(From::BottomNameSet) << "Jano" << "F7:cancel" << "bottom" << "" << "Jano" << false << true << bottom;
        QTest::newRow("Bottom with mark F6 -> Side, name") << int(From::BottomNameSet) << "Jano" << "F6" << "side+name" << "heading,name" << "Jano" << true << true << side;
        QTest::newRow("Side, no name F6 -> Bottom") << int(From::SideNoName) << "" << "F6" << "bottom" << "" << "" << false << false << bottom;
        QTest::newRow("Side, no name F7 -> Side, editing") << int(From::SideNoName) << "" << "F7" << "side+name" << "heading,editor,ok" << "" << true << true << side;
        QTest::newRow("Side, name F6 -> Bottom, mark kept") << int(From::SideName) << "Jano" << "F6" << "bottom" << "" << "Jano" << false << true << bottom;
        QTest::newRow("Side, empty name F6 -> Bottom, mark cleared") << int(From::SideName) << "" << "F6" << "bottom" << "" << "" << false << false << bottom;
        QTest::newRow("Side, name F7 -> Side, no name") << int(From::SideName) << "Jano" << "F7" << "side" << "" << "Jano" << true << false << side;
        QTest::newRow("Side, name click -> Side, editing") << int(From::SideName) << "Jano" << "click" << "side+name" << "heading,editor,ok" << "Jano" << true << true << side;
        QTest::newRow("Editing Enter -> Side, name, edited") << int(From::SideEditing) << "Jano" << "type+Enter" << "side+name" << "heading,name" << "Jano Hraško" << true << true << side;
        QTest::newRow("Editing OK button -> Side, name, edited") << int(From::SideEditing) << "Jano" << "type+OK" << "side+name" << "heading,name" << "Jano Hraško" << true << true << side;
        QTest::newRow("Editing double-click -> Side, name, edited") << int(From::SideEditing) << "Jano" << "type+dblclick" << "side+name" << "heading,name" << "Jano Hraško" << true << true << side;
        QTest::newRow("Editing Escape -> Side, name unchanged") << int(From::SideEditing) << "Jano" << "type+Escape" << "side+name" << "heading,name" << "Jano" << true << true << side;
        QTest::newRow("Editing click -> editor reset") << int(From::SideEditing) << "Jano" << "type+click" << "side+name" << "heading,editor,ok" << "Jano" << true << true << side;
        QTest::newRow("Editing F6 -> Bottom, typed text dropped") << int(From::SideEditing) << "Jano" << "type+F6" << "bottom" << "" << "Jano" << false << true << bottom;
        QTest::newRow("Editing F6 with empty name -> mark cleared") << int(From::SideEditing) << "" << "type+F6" << "bottom" << "" << "" << false << false << bottom;
        QTest::newRow("Editing F7 -> Side, no name, dropped") << int(From::SideEditing) << "Jano" << "type+F7" << "side" << "" << "Jano" << true << false << side;
    }
    void transitions()
    {
        QFETCH(int, from);
        QFETCH(QString, storedName);
        QFETCH(QString, event);
        QFETCH(QString, layout);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(bool, side);
        QFETCH(bool, nameMark);
        QFETCH(QSize, client);

        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        reach(From(from), f, storedName);
        QCOMPARE(Form1->lblMeno->text(), storedName);

        if (event.startsWith("type+")) {
            QVERIFY(Form1->EditMeno->hasFocus());
            QCOMPARE(Form1->EditMeno->text(), storedName);
            Form1->EditMeno->selectAll();
            for (QChar c : QString("Jano Hraško")) // typed key by key, diacritics included
                QTest::sendKeyEvent(QTest::Click, Form1->EditMeno, Qt::Key_unknown, QString(c), Qt::NoModifier);
            event = event.mid(5);
        }
        if (event == "F6")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form1, Qt::Key_F6);
        else if (event == "F7")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form1, Qt::Key_F7);
        else if (event == "F7:Jano") {
            f.dialogs.answers.push_back("Jano");
            QTest::keyClick(Form1, Qt::Key_F7);
        } else if (event == "F7:cancel") {
            QTest::keyClick(Form1, Qt::Key_F7); // no answer scripted: the box returns its initial text
            QCOMPARE(f.dialogs.inputs.back().initial, QString("Jano"));
        } else if (event == "click") // on the name, or on "Meno:" while the editor hides the name
            QTest::mouseClick(Form1->lblMeno->isHidden() ? static_cast<QWidget*>(Form1->lblNadpisMeno) : Form1->lblMeno,
                              Qt::LeftButton);
        else if (event == "Enter")
            QTest::keyClick(Form1->EditMeno, Qt::Key_Return);
        else if (event == "OK")
            QTest::mouseClick(Form1->btnMeno, Qt::LeftButton);
        else if (event == "dblclick") // both clicks of it in the box, delivered where they fall
            QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, inWindow(Form1->EditMeno, QPoint(20, 10)));
        else if (event == "Escape")
            QTest::keyClick(Form1->EditMeno, Qt::Key_Escape);
        else
            QFAIL("unknown event");
        if (event == "click" && from == int(From::SideEditing))
            QCOMPARE(Form1->EditMeno->text(), storedName);

        QCOMPARE(layoutOf(), layout);
        QCOMPARE(visibleNameControls(), shown);
        QCOMPARE(Form1->lblMeno->text(), name);
        QCOMPARE(Form1->Bocpanel->Checked(), side);
        QCOMPARE(Form1->Zadatmeno->Checked(), nameMark);
        QCOMPARE(Form1->ClientSize(), client);
        QCOMPARE(Form1->centralWidget()->size(), client);
        // Whenever the editor is closed, the keyboard is the window's again.
        if (Form1->EditMeno->isHidden())
            QVERIFY(!Form1->EditMeno->hasFocus() && !Form1->btnMeno->hasFocus());
    }

    // A click on "Meno:" or on the name opens the editor when the left button is released over it; the
    // second click of a double-click falls into the open edit box and leaves it open. A press dragged off
    // the label, and the right and middle buttons, open nothing. A double-click in the box still confirms.
    void nameEditorOpensOnLeftClick_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("name");
        for (const char* target : {"name", "heading"}) {
            const QString t = QString::fromLatin1(target);
            QTest::newRow(qPrintable(t + ", click")) << t << "click" << true << "Jano";
            QTest::newRow(qPrintable(t + ", double-click")) << t << "double-click" << true << "Jano";
            QTest::newRow(qPrintable(t + ", pressed and dragged off")) << t << "drag off" << false << "Jano";
            QTest::newRow(qPrintable(t + ", right click")) << t << "right" << false << "Jano";
            QTest::newRow(qPrintable(t + ", middle click")) << t << "middle" << false << "Jano";
            QTest::newRow(qPrintable(t + ", right double-click")) << t << "right double-click" << false << "Jano";
        }
        QTest::newRow("name, double-click, then double-click in the box") << "name" << "double-click twice" << false << "Jano";
        QTest::newRow("name, double-click, type, double-click in the box") << "name" << "double-click, type, double-click"
                                                                          << false << "Janko";
    }
    void nameEditorOpensOnLeftClick()
    {
        QFETCH(QString, target);
        QFETCH(QString, gesture);
        QFETCH(bool, open);
        QFETCH(QString, name);
        GameFixture f;
        showSideWithName(f, "Jano");
        QWidget* label = target == "name" ? static_cast<QWidget*>(Form1->lblMeno) : Form1->lblNadpisMeno;
        const QPoint at = inWindow(label);
        QWindow* window = Form1->windowHandle();

        if (gesture == "click")
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        else if (gesture.startsWith("double-click")) {
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
            if (gesture == "double-click, type, double-click") {
                QTest::keyClick(keyTarget(), Qt::Key_End);
                QTest::keyClick(keyTarget(), Qt::Key_Backspace);
                QTest::keyClicks(keyTarget(), "ko");
            }
            if (gesture != "double-click")
                QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow(Form1->EditMeno));
        } else if (gesture == "drag off") {
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            QTest::mouseMove(window, inWindow(Form1->Plocha, QPoint(300, 300)));
            QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(Form1->Plocha, QPoint(300, 300)));
        } else if (gesture == "right")
            QTest::mouseClick(window, Qt::RightButton, {}, at);
        else if (gesture == "middle")
            QTest::mouseClick(window, Qt::MiddleButton, {}, at);
        else if (gesture == "right double-click")
            QTest::mouseDClick(window, Qt::RightButton, {}, at);
        else
            QFAIL("unknown gesture");

        QCOMPARE(editorOpen(), open);
        QCOMPARE(!Form1->btnMeno->isHidden(), open);
        QCOMPARE(Form1->lblMeno->text(), name);
        if (open) {
            QCOMPARE(Form1->EditMeno->text(), name);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->EditMeno));
        }
    }

    // While the editor is open the keyboard stays in it: after a click on the board or the panel, or Tab,
    // typing still goes into the box, the arrows move its caret and not the frog, Enter confirms and
    // Escape cancels.
    void keyboardStaysInOpenEditor_data()
    {
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("name");
        QTest::newRow("click on the board, Enter") << "board" << "Enter" << "Janox";
        QTest::newRow("click on the panel, Enter") << "panel" << "Enter" << "Janox";
        QTest::newRow("click on the score, Enter") << "score" << "Enter" << "Janox";
        QTest::newRow("click on the heading, Escape") << "heading" << "Escape" << "Jano";
        QTest::newRow("Tab, Enter") << "Tab" << "Enter" << "Janox";
        QTest::newRow("Shift+Tab, Escape") << "Backtab" << "Escape" << "Jano";
        QTest::newRow("board, then Tab, Enter") << "board+Tab" << "Enter" << "Janox";
        QTest::newRow("OK pressed and dragged off, Enter") << "OK dragged off" << "Enter" << "Janox";
    }
    void keyboardStaysInOpenEditor()
    {
        QFETCH(QString, interruption);
        QFETCH(QString, finish);
        QFETCH(QString, name);
        GameFixture f;
        showSideWithName(f, "Jano");
        QTest::keyClick(Form1, Qt::Key_F2); // a game runs: a stray arrow would make the frog jump
        QWindow* window = Form1->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(Form1->lblMeno));
        QVERIFY(editorOpen());

        if (interruption.startsWith("board"))
            QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(Form1->Plocha, QPoint(200, 300)));
        else if (interruption == "panel")
            QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(Form1->centralWidget(), QPoint(700, 300)));
        else if (interruption == "score")
            QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(Form1->lblBody));
        else if (interruption == "heading")
            QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(Form1->lblNadpisMeno));
        else if (interruption == "OK dragged off") {
            QTest::mousePress(window, Qt::LeftButton, {}, inWindow(Form1->btnMeno));
            QTest::mouseMove(window, inWindow(Form1->Plocha, QPoint(200, 300)));
            QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(Form1->Plocha, QPoint(200, 300)));
            QVERIFY(editorOpen());
        }
        if (interruption.endsWith("Tab"))
            QTest::keyClick(keyTarget(), Qt::Key_Tab);
        else if (interruption == "Backtab")
            QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);

        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->EditMeno));
        QTest::keyClick(keyTarget(), Qt::Key_Up);
        QTest::keyClick(keyTarget(), Qt::Key_Right);
        QVERIFY(f.sleeps.empty()); // the frog never jumped
        QTest::keyClick(keyTarget(), Qt::Key_End);
        QTest::keyClick(keyTarget(), Qt::Key_X);
        QTest::keyClick(keyTarget(), finish == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(Form1->EditMeno->isHidden());
        QCOMPARE(Form1->lblMeno->text(), name);
        // With the editor closed, the arrows are the frog's again.
        QTest::keyClick(keyTarget(), Qt::Key_Up);
        QCOMPARE(f.sleeps, std::vector<int>{100});
    }

    // A name longer than the 25 characters a player may type (it can come from the input box) opens whole
    // in the editor and is stored whole by Enter; typing can add nothing to it, deleting still works. A
    // short name takes typing up to 25 characters.
    void longNameOpensWhole_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // "<" is Backspace
        QTest::addColumn<QString>("result");
        const QString forty = QStringLiteral("Ľubomír z Dolného Kubína a Hornej Štubne"); // 40 characters
        const QString twentySix = QStringLiteral("Abcdefghijklmnopqrstuvwxyz");
        QTest::newRow("40 characters, Enter") << forty << "" << forty;
        QTest::newRow("40 characters, typing adds nothing") << forty << "xy" << forty;
        QTest::newRow("40 characters, Backspace") << forty << "<" << forty.left(39);
        QTest::newRow("26 characters, Enter") << twentySix << "" << twentySix;
        QTest::newRow("26 characters, Backspace twice, typing up to 25") << twentySix << "<<xyz" << twentySix.left(24) + "x";
        QTest::newRow("20 characters, typing up to 25") << forty.left(20) << "abcdefgh" << forty.left(20) + "abcde";
    }
    void longNameOpensWhole()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        GameFixture f;
        showSideWithName(f, stored);
        QCOMPARE(Form1->lblMeno->text(), stored);
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, inWindow(Form1->lblNadpisMeno));
        QVERIFY(editorOpen());
        QCOMPARE(Form1->EditMeno->text(), stored);
        QTest::keyClick(keyTarget(), Qt::Key_End);
        for (QChar c : typed) {
            if (c == '<')
                QTest::keyClick(keyTarget(), Qt::Key_Backspace);
            else
                QTest::keyClick(keyTarget(), c.toLatin1());
        }
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        QCOMPARE(Form1->lblMeno->text(), result);
    }

    // The input box of the name command: its caption, prompt, initial text and length.
    void inputBoxOfTheNameCommand()
    {
        GameFixture f;
        Form1->ZadatmenoClick();
        QCOMPARE(f.dialogs.inputs.size(), size_t(1));
        QCOMPARE(f.dialogs.inputs[0].caption, QString("Zadanie mena"));
        QCOMPARE(f.dialogs.inputs[0].prompt, QString("Zadajte prosím svoje meno:"));
        QCOMPARE(f.dialogs.inputs[0].initial, QString());
        QCOMPARE(f.dialogs.inputs[0].maxLength, 255);
    }

    // A long name from the input box widens the window when the side panel shows it.
    void longNameWidensWindow()
    {
        GameFixture f;
        f.dialogs.answers.push_back(QString("Veľmi dlhé meno hráča, ktorý sa nevie zmestiť do panela").repeated(2));
        Form1->ZadatmenoClick();
        Form1->BocpanelClick();
        const int right = Form1->lblMeno->geometry().right() + 1;
        QVERIFY(right > 809);
        QCOMPARE(Form1->ClientSize().width(), right);
        QCOMPARE(Form1->centralWidget()->width(), right);
        Form1->BocpanelClick();
        QCOMPARE(Form1->ClientSize(), QSize(576, 600));
    }

    // Arrow keys move the frog once the editor has closed, because the keyboard went back to the window.
    void arrowsMoveFrogAfterEditing()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_F2);
        QTest::keyClick(Form1, Qt::Key_F6);
        QTest::keyClick(Form1, Qt::Key_F7);
        QTest::keyClick(Form1->EditMeno, Qt::Key_Up);
        QVERIFY(f.sleeps.empty());
        QTest::keyClick(Form1->EditMeno, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form1, Qt::Key_Up);
        QCOMPARE(f.sleeps, std::vector<int>{100});
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    ScorePanelTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_scorepanel.moc"
