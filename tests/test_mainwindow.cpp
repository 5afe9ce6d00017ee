// The main window after start-up: controls, menu, shortcuts, sizing, and the handler of uncaught errors.
#include <QtTest>

#include <QMenuBar>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;

namespace {
// Builds one entry per action as text|shortcut|on-or-off|checked and joins the entries with "; ".
// For example, an enabled, unchecked item "&Nová hra" with F2 yields "&Nová hra|F2|on|".
QString menuCaptions(QMenu* menu)
{
    QStringList captions;
    // The last field is empty unless the action is both checkable and checked, so an unchecked
    // checkable item reads the same as a plain one.
    for (QAction* a : menu->actions())
        captions << a->text() + "|" + a->shortcut().toString() + "|" + (a->isEnabled() ? "on" : "off") + "|" +
                        (a->isCheckable() && a->isChecked() ? "checked" : "");
    return captions.join("; ");
}
} // namespace

// Each slot builds its own GameFixture before it touches Form1, so no slot depends on the order in
// which the slots run.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Start-up leaves no game, the panel at the bottom and both marks clear, whatever the window's layout in its source says.
    void stateAfterStartup()
    {
        GameFixture f;
        QCOMPARE(Form1->windowTitle(), QString("Kvakovisko"));
        // The client area and the central widget must agree at 576×600, because the status labels
        // below are placed against that height.
        QCOMPARE(Form1->ClientSize(), QSize(576, 600));
        QCOMPARE(Form1->centralWidget()->size(), QSize(576, 600));
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QCOMPARE(Form1->Timer1->interval(), 1300);
        QCOMPARE(ResurfaceThreshold, 4);
        QVERIFY(!Form1->Bocpanel->Checked());
        QVERIFY(!Form1->Zadatmeno->Checked());
        QVERIFY(f.dialogs.messages.isEmpty());
        struct Place {
            TLabel* label;
            QPoint at;
            QString text;
        };
        // Every label sits at y 580 with height 20, so 580 + 20 = 600 and the panel's bottom edge
        // meets the client area's bottom edge.
        const Place places[] = {{Form1->lblNadpisBody, {5, 580}, "Body:"},
                                {Form1->lblBody, {55, 580}, "0"},
                                {Form1->lblNadpisZivoty, {480, 580}, "Životy:"},
                                {Form1->lblZivoty, {540, 580}, "0"}};
        for (const Place& p : places) {
            QCOMPARE(p.label->pos(), p.at);
            QCOMPARE(p.label->text(), p.text);
            QCOMPARE(p.label->height(), 20);
            QVERIFY(!p.label->isHidden());
        }
        // lblBody runs from x 55 to 264.
        QCOMPARE(Form1->lblBody->width(), 209);
        QVERIFY(Form1->lblNadpisMeno->isHidden());
        QVERIFY(Form1->lblMeno->isHidden());
        QVERIFY(Form1->EditMeno->isHidden());
        QVERIFY(Form1->btnMeno->isHidden());
        QCOMPARE(Form1->lblMeno->text(), QString());
        QCOMPARE(Form1->lblMeno->toolTip(), QString("Dvakrat klikni pre zmenu mena"));
        QCOMPARE(Form1->EditMeno->maxLength(), 25);
        // At x 600 the editor starts beyond the 576-pixel client width. btnMeno starts at 784,
        // which is the editor's right edge (600 + 177) plus 7 pixels.
        QCOMPARE(Form1->EditMeno->geometry(), QRect(600, 24, 177, 21));
        QCOMPARE(Form1->btnMeno->geometry(), QRect(784, 24, 23, 23));
        QCOMPARE(Form1->lblBody->font().pixelSize(), 16);
        QVERIFY(Form1->lblNadpisBody->font().bold());
        QVERIFY(!Form1->lblBody->font().bold());
    }

    // The menu bar and its visible items, with access letters, shortcuts and states; hidden items stand in no menu.
    void menuBarAndItems()
    {
        GameFixture f;
        const QList<QAction*> bar = Form1->menuBar()->actions();
        QCOMPARE(bar.size(), 3);
        QCOMPARE(bar[0]->text(), QString("&Hra"));
        QCOMPARE(bar[1]->text(), QString("&Moznosti"));
        QCOMPARE(bar[2]->text(), QString("&Nápoveda"));
        // At start-up "&Pauza" is the only item reported "off" in any menu, since no game is
        // running yet.
        QCOMPARE(menuCaptions(Form1->Hra), QString("&Nová hra|F2|on|; &Pauza|F3|off|; &Toplist|F9|on|; &Koniec|F10|on|"));
        QCOMPARE(menuCaptions(Form1->Moznosti), QString("&Bočný panel|F6|on|; Zadať &meno|F7|on|"));
        QCOMPARE(menuCaptions(Form1->Pomoc), QString("&Pomoc|F1|on|; &Info|F12|on|"));
        QVERIFY(Form1->Pauza->action()->actionGroup() != nullptr); // its mark is drawn as a radio bullet
        struct Hidden {
            platform::MenuItem* item;
            QString caption, shortcut;
            bool enabled;
        };
        // Only "&Zvuk" keeps an access letter among these items; the other three captions have
        // none.
        const Hidden hidden[] = {{Form1->Novahra2.get(), "Nová hra", "Ctrl+N", true},
                                 {Form1->Pauza2.get(), "Pauza", "Ctrl+P", false},
                                 {Form1->Koniec2.get(), "Koniec", "Ctrl+Q", true},
                                 {Form1->Zvuk.get(), "&Zvuk", "F5", true}};
        for (const Hidden& h : hidden) {
            QCOMPARE(h.item->action()->text(), h.caption);
            QCOMPARE(h.item->action()->shortcut().toString(), h.shortcut);
            QCOMPARE(h.item->Enabled(), h.enabled);
            // Each hidden item is missing from all three menus but is added to the window itself.
            // Its shortcut can still fire because the action belongs to a widget.
            for (QMenu* m : {Form1->Hra, Form1->Moznosti, Form1->Pomoc})
                QVERIFY(!m->actions().contains(h.item->action()));
            QVERIFY(Form1->actions().contains(h.item->action()));
        }
        QVERIFY(!Form1->Zvuk->Checked());
    }

    // Hidden shortcuts work while their item is enabled and do nothing while it is disabled; F5 changes nothing visible.
    void hiddenShortcuts()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // copy() takes a snapshot, so the later comparisons measure against the picture as it was
        // before the keys.
        const QImage before = Form1->Plocha->Picture().copy();
        // With no game running, both pause commands are disabled, so neither Ctrl+P nor F3 may
        // check "&Pauza" or redraw the board.
        QTest::keyClick(Form1, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(Form1, Qt::Key_F3);
        QVERIFY(!Form1->Pauza->Checked());
        QCOMPARE(Form1->Plocha->Picture(), before);
        // F5 toggles only Zvuk's mark; the board picture and the client size must both stay as
        // they were.
        QTest::keyClick(Form1, Qt::Key_F5);
        QVERIFY(Form1->Zvuk->Checked());
        QCOMPARE(Form1->Plocha->Picture(), before);
        QCOMPARE(Form1->ClientSize(), QSize(576, 600));
        // Ctrl+N starts a game, which is what enables Pauza2. The next Ctrl+P then pauses,
        // checking "&Pauza" and stopping the game.
        QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(GameRunning);
        QVERIFY(Form1->Pauza2->Enabled());
        QTest::keyClick(Form1, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(Form1->Pauza->action()->isChecked()); // Ctrl+P's pause shows in the menu's "&Pauza"
        QVERIFY(!GameRunning);
    }

    // Menu shortcuts reach the window while the name editor has the keyboard; arrows stay in the editor.
    void shortcutsWorkWhileEditing()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_F6);
        QTest::keyClick(Form1, Qt::Key_F7);
        QVERIFY(Form1->EditMeno->isVisible());
        QVERIFY(Form1->EditMeno->hasFocus());
        // F2 is sent to the focused editor rather than to the window, yet it must still start a
        // game.
        QTest::keyClick(Form1->EditMeno, Qt::Key_F2);
        QVERIFY(GameRunning);
        const int x = Zaba->X, y = Zaba->Y;
        // Arrow keys typed into the editor must not move the frog, so its position is compared
        // with the one taken before.
        QTest::keyClick(Form1->EditMeno, Qt::Key_Up);
        QTest::keyClick(Form1->EditMeno, Qt::Key_Right);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), QPoint(x, y));
        // The fixture must have recorded no sleeps during any of this.
        QVERIFY(f.sleeps.empty());
    }

    // F10 and Ctrl+Q close the main window at once, also during a game.
    void endCommandsClose_data()
    {
        // Key and modifiers are stored as plain ints and cast back when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
    }
    void endCommandsClose()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // A game is started first, so the check covers closing during play.
        Form1->NovahraClick();
        QTest::keyClick(Form1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!Form1->isVisible());
        // Closing must show no message box along the way.
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // An error escaping a handler of the main window shows the error box captioned for the program, and play goes on.
    void uncaughtErrorInHandler()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // disconnect() with no arguments drops every connection from the action's signals, so F5
        // runs only the throwing lambda installed next.
        Form1->Zvuk->action()->disconnect();
        QObject::connect(Form1->Zvuk->action(), &QAction::triggered, Form1, [] { throw std::runtime_error("Neočakávaná chyba"); });
        QTest::keyClick(Form1, Qt::Key_F5);
        // The exception's text must be the only message shown, and its icon must be Stop.
        QCOMPARE(f.dialogs.messages, QStringList{"Neočakávaná chyba"});
        QCOMPARE(f.dialogs.icons.back(), platform::MessageIcon::Stop);
        // After the error box, F2 must still start a game, showing that the window keeps handling
        // keys.
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(GameRunning);
    }
};

int main(int argc, char** argv)
{
    // The application object is created before the test object and stays alive for every slot.
    platform::Application app(argc, argv);
    MainWindowTest test;
    // qExec runs the private slots, feeding each data function's rows to its test, and returns
    // nonzero when any check fails.
    return QTest::qExec(&test, argc, argv);
}
#include "test_mainwindow.moc"
