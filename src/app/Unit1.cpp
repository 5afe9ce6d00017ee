// The main window: start-up, controls, menu, commands and the handler of uncaught errors.
#include "app/Unit1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QStyle>

#include "board/Board.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "help/About.h"
#include "help/Pomoc.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Plugins.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/VirtualKeys.h"
#include "toplist/Toplist.h"

// Set by the constructor and cleared by the destructor, but only while it still names that window.
TForm1* Form1 = nullptr;
// While true, opening the high-score list, the help or the info window first pauses the game
// through PauzaClick; the destructor clears it.
bool GameRunning = false;
// Stays 0 until Init sets it to 4 as its last step.
int ResurfaceThreshold = 0;

namespace {
const QString kLabelFont = QStringLiteral("MS Sans Serif");
}

// Controls and the menu must exist before FormCreate runs, because Init lays out the panel through
// the labels and the Bocpanel and Zadatmeno marks.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Kvakovisko"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(platform::pixelFont(kLabelFont, 11));
    setFocusPolicy(Qt::StrongFocus);
    move(200, 113);
    CreateControls();
    CreateMenu();
    // With a fixed-size constraint the layout sizes the window from the central widget and the
    // menu bar, so FitToControls only has to set the client's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FitToControls();
    platform::setFocusReturnWindow(this);
    // The application stays active while any window of the game is, so the game's own dialogs do not count
    // as looking away; another program taking over does.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            HracOdisiel();
    });
    FormCreate();
}

TForm1::~TForm1()
{
    // The timer stops first, before the pieces and the board's buffers below are freed.
    Timer1->setEnabled(false);
    // The handler captures this window, so it is removed before the window goes.
    platform::Application::setExceptionHandler(nullptr);
    platform::setFocusReturnWindow(nullptr);
    delete Zaba;
    Zaba = nullptr;
    delete Mucha;
    Mucha = nullptr;
    for (TList*& pad : Listy) {
        delete pad;
        pad = nullptr;
    }
    ReleaseBoard();
    GameRunning = false;
    // Destroying an older window after a newer one was made leaves the newer window's pointer in
    // place.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::CreateControls()
{
    // The board and every panel label are direct children of this widget; ClientSize measures
    // exactly those children.
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    Plocha = new TImage(client_, 576, 576);
    Plocha->move(0, 0);

    const QFont bold = platform::pixelFont(kLabelFont, 16, true);
    const QFont regular = platform::pixelFont(kLabelFont, 16);
    lblNadpisMeno = new TLabel(client_, 592, 0, tr("Meno:"), bold, 20);
    lblNadpisBody = new TLabel(client_, 592, 56, tr("Body:"), bold, 20);
    lblNadpisZivoty = new TLabel(client_, 592, 112, tr("Životy:"), bold, 20);
    lblMeno = new TLabel(client_, 600, 24, QString(), regular, 20);
    lblMeno->setToolTip(tr("Dvakrat klikni pre zmenu mena"));
    lblBody = new TLabel(client_, 600, 80, QStringLiteral("0"), regular, 20, 209);
    lblZivoty = new TLabel(client_, 600, 136, QStringLiteral("0"), regular, 20);
    // A click on either the caption or the name itself opens the name editor.
    lblNadpisMeno->onClick = [this] { lblNadpisMenoClick(); };
    lblMeno->onClick = [this] { lblNadpisMenoClick(); };

    Timer1 = new platform::Timer(this);
    Timer1->setEnabled(false);
    // The timer starts disabled; once enabled it ticks every 1300 ms.
    Timer1->setInterval(1300);
    Timer1->onTimer = [this] { Timer1Timer(); };
}

TEdit* TForm1::MakeEditMeno()
{
    auto* edit = new TEdit(client_, 25);
    // The edit box sits where lblMeno stands (600, 24), so showing one and hiding the other swaps
    // them in place.
    edit->setGeometry(600, 24, 177, 21);
    edit->hide();
    edit->onDblClick = [this] { EditMenoDblClick(); };
    edit->onKeyDown = [this](int key) { EditMenoKeyDown(key); };
    // Enter in the edit box presses the window's default button.
    edit->onDefaultButton = [this] { btnMeno->click(); };
    return edit;
}

QPushButton* TForm1::MakeBtnMeno()
{
    auto* button = new QPushButton(QStringLiteral(" "), client_);
    // The button sits to the right of the edit box, which ends at 600 + 177 = 777, leaving a
    // 7-pixel gap.
    button->setGeometry(784, 24, 23, 23);
    // Clicked, it confirms the name; it never takes the keyboard from the edit box.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this] { EditMenoDblClick(); });
    return button;
}

void TForm1::CreateMenu()
{
    using platform::MenuItem;
    // Each command has an F-key item and, for new game, pause and quit, a Ctrl item that calls the
    // same handler.
    Novahra = std::make_unique<MenuItem>(this, tr("&Nová hra"), QKeySequence(Qt::Key_F2), [this] { NovahraClick(); });
    Pauza = std::make_unique<MenuItem>(this, tr("&Pauza"), QKeySequence(Qt::Key_F3), [this] { PauzaClick(); });
    Toplist = std::make_unique<MenuItem>(this, tr("&Toplist"), QKeySequence(Qt::Key_F9), [this] { ToplistClick(); });
    Koniec = std::make_unique<MenuItem>(this, tr("&Koniec"), QKeySequence(Qt::Key_F10), [this] { KoniecClick(); });
    Novahra2 = std::make_unique<MenuItem>(this, tr("Nová hra"), QKeySequence(Qt::CTRL | Qt::Key_N),
                                          [this] { NovahraClick(); });
    Pauza2 = std::make_unique<MenuItem>(this, tr("Pauza"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PauzaClick(); });
    Koniec2 = std::make_unique<MenuItem>(this, tr("Koniec"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                                         [this] { KoniecClick(); });
    Zvuk = std::make_unique<MenuItem>(this, tr("&Zvuk"), QKeySequence(Qt::Key_F5), [this] { ZvukClick(); });
    Bocpanel = std::make_unique<MenuItem>(this, tr("&Bočný panel"), QKeySequence(Qt::Key_F6),
                                          [this] { BocpanelClick(); });
    Zadatmeno = std::make_unique<MenuItem>(this, tr("Zadať &meno"), QKeySequence(Qt::Key_F7),
                                           [this] { ZadatmenoClick(); });
    Pomoc2 = std::make_unique<MenuItem>(this, tr("&Pomoc"), QKeySequence(Qt::Key_F1), [this] { Pomoc2Click(); });
    Info1 = std::make_unique<MenuItem>(this, tr("&Info"), QKeySequence(Qt::Key_F12), [this] { Info1Click(); });

    // Pause is switched off in both menus, because no game is running yet.
    Pauza->setRadioItem();
    Pauza->setChecked(false);
    Pauza->setEnabled(false);
    Pauza2->setEnabled(false);
    Zvuk->setChecked(false);
    // The mark starts set so that Init's first BocpanelClick moves the labels to the row at y 580
    // and clears it; a remembered side panel then brings them back with a second click.
    Bocpanel->setChecked(true);
    Zadatmeno->setChecked(false);

    // The menu bar reads its stock icon (the "more" arrow) when it is made: with no plug-in loaded for that.
    {
        const platform::WithoutPlugins noPlugins;
        menuBar();
    }
    // Hidden items stand in no menu: their actions belong to the window alone, so their shortcuts still work.
    Hra = menuBar()->addMenu(tr("&Hra"));
    Hra->addAction(Novahra->action());
    Hra->addAction(Pauza->action());
    Hra->addAction(Toplist->action());
    Hra->addAction(Koniec->action());
    Moznosti = menuBar()->addMenu(tr("&Moznosti"));
    Moznosti->addAction(Bocpanel->action());
    Moznosti->addAction(Zadatmeno->action());
    Pomoc = menuBar()->addMenu(tr("&Nápoveda"));
    Pomoc->addAction(Pomoc2->action());
    Pomoc->addAction(Info1->action());
}

void TForm1::PrepareNameButton()
{
    // Its OK mark and its padding wait for the first showing of the name editor: the stock mark is read through
    // the image plug-ins and the padding takes a style sheet, and neither is seen before the button is.
    if (!btnMeno->icon().isNull())
        return;
    {
        const platform::WithoutPlugins noPlugins;
        btnMeno->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    }
    btnMeno->setIconSize(QSize(15, 15));
    btnMeno->setStyleSheet(QStringLiteral("padding: 0px;"));
}

QSize TForm1::ClientSize() const
{
    // A default QRect is null, and OR-ing a null rectangle with another gives the other, so the
    // first visible child starts the box.
    QRect box;
    for (QWidget* child : client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            box |= child->geometry();
    // QRect's right and bottom are inclusive, hence the +1. For example, the button at 784 with
    // width 23 has right 806, so the client is 807 wide; hidden children add nothing, so closing
    // the editor shrinks the window.
    return QSize(box.right() + 1, box.bottom() + 1);
}

void TForm1::FitToControls()
{
    // The layout must take the client's new size before adjustSize reads it.
    client_->setFixedSize(ClientSize());
    if (QLayout* l = layout())
        l->activate();
    adjustSize();
}

void TForm1::FormCreate()
{
    Zaba = nullptr;
    Mucha = nullptr;
    // Uncaught errors are shown in a message box from here on.
    platform::Application::setExceptionHandler([this](const std::exception& E) { AppException(E); });
    Init();
}

void TForm1::Init()
{
    platform::randomize();
    // Painting is double-buffered by the toolkit already.
    WaterBuffer = new QImage(platform::makeSurface(576, 576));
    // The board takes the water's pixels when it is made water below; until then it has none.
    BoardBuffer = new QImage();
    // The water must be painted before the next call: it makes the board share these pixels.
    Voda();
    // 576 exceeds the water's inclusive right edge of 575, so this takes the whole-board branch
    // and the board shares the water's pixels.
    RestoreBackground(0, 0, 576, 576);
    NacitajObrazky();
    InicializujListy();
    // The first layout comes before the settings are loaded; remember_ is still false, so nothing
    // is saved.
    BocpanelClick();
    NacitajNastavenia();
    Uvod();
    ResurfaceThreshold = 4;
}

void TForm1::NacitajNastavenia()
{
    const platform::PlayerSettings remembered = platform::loadSettings();
    lblMeno->setCaption(remembered.name);
    // This is set before BocpanelClick below, which reads it to pick the side layout with the name
    // row or, 56 pixels higher, the one without.
    Zadatmeno->setChecked(remembered.nameShown);
    if (remembered.sidePanel)
        BocpanelClick();
    Zvuk->setChecked(remembered.sound);
    if (remembered.sound)
        platform::prepareSound();
    // This is set last, so the restoring calls above do not write the settings straight back.
    remember_ = true;
}

void TForm1::UlozNastavenia()
{
    // During start-up nothing is saved.
    if (!remember_)
        return;
    platform::PlayerSettings now;
    now.name = lblMeno->Caption();
    now.sidePanel = Bocpanel->Checked();
    now.nameShown = Zadatmeno->Checked();
    now.sound = Zvuk->Checked();
    platform::saveSettings(now);
}

// The error text is read as UTF-8 and shown in an error dialog.
void TForm1::AppException(const std::exception& E) { platform::showError(QString::fromUtf8(E.what())); }

void TForm1::KoniecClick() { close(); }

void TForm1::ZvukClick()
{
    Zvuk->setChecked(!Zvuk->Checked());
    // The sound libraries are loaded the first time sound is wanted, never in a silent game.
    if (Zvuk->Checked())
        platform::prepareSound();
    UlozNastavenia();
}

void TForm1::Zahraj(platform::Effect effect)
{
    // With sound off nothing is called, so the sound libraries stay unloaded.
    if (Zvuk->Checked())
        platform::playEffect(effect);
}

void TForm1::ToplistClick()
{
    // A running game pauses before the modal window opens.
    if (GameRunning)
        PauzaClick();
    // The high-score window is made at its first use and kept afterwards; the help and info
    // windows below are made and deleted at each showing.
    EnsureTopListForm()->ShowModal();
    platform::returnFocus();
}

void TForm1::Pomoc2Click()
{
    if (GameRunning)
        PauzaClick();
    PomocForm = new TPomocForm(this);
    PomocForm->ShowModal();
    delete PomocForm;
    PomocForm = nullptr;
    platform::returnFocus();
}

void TForm1::Info1Click()
{
    if (GameRunning)
        PauzaClick();
    AboutForm = new TAboutForm(this);
    AboutForm->ShowModal();
    delete AboutForm;
    AboutForm = nullptr;
    platform::returnFocus();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising counts as looking away, just as losing activity does.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        HracOdisiel();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    const int key = platform::virtualKey(event->key());
    // Keys that map to code 0 skip the game's handler; every key still goes on to the base class.
    if (key != 0)
        FormKeyDown(key);
    QMainWindow::keyPressEvent(event);
}
