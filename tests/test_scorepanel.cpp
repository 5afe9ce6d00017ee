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
        else if (event == "dblclick")
            QTest::mouseDClick(Form1->EditMeno, Qt::LeftButton);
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

    // The input box of the name command: its caption, prompt, initial text and length.
    void inputBoxAsDesigned()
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
