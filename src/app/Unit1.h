// The main window: board, score panel, menu and commands; members of each subsystem live in its own folder.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>

#include <cstdint>
#include <memory>

#include "app/Controls.h"
#include "platform/MenuItem.h"
#include "platform/Sound.h"
#include "platform/Timer.h"

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up.
    void FormCreate();
    void Init();
    void AppException(const std::exception& E);
    // What the player chose last time: the name, the score panel's layout, the sound switch.
    void NacitajNastavenia();
    // Remembers the player's choices for the next run (once start-up is over).
    void UlozNastavenia();

    // Commands of the menu.
    void KoniecClick();
    void ZvukClick();
    // Plays a sound effect when the "&Zvuk" mark is set; returns at once.
    void Zahraj(platform::Effect effect);
    void ToplistClick();
    void Pomoc2Click();
    void Info1Click();

    // Score panel and player name.
    void BocpanelClick();
    void ZadatmenoClick();
    void lblNadpisMenoClick();
    void EditMenoDblClick();
    void EditMenoKeyDown(int Key);

    // Board buffers, sprites and the masked drawing.
    void Kresli(int x, int y, QImage& target, const QImage* image, const QImage* mask);
    void NacitajObrazky();
    void Voda();
    void RestoreBackground(int left, int top, int right, int bottom);
    void PlochaRepaint(const QRect& rect);

    // Captions over the board.
    void Uvod();
    void DrawPauseCaption();
    void DrawGameOverCaption();

    // The pad grid.
    void InicializujListy();
    void ResetujListy();
    void VykresliListy();
    void ZmensiListy();

    // Game control.
    void NovahraClick();
    void PauzaClick();
    void Timer1Timer();
    void FormKeyDown(int Key);
    void KoniecHry();
    // New games started so far: a move that let events run can tell that a new game overtook it.
    std::uint32_t PocetHier = 0;
    // The player looked away (another program became active, or the window was minimised): a running game
    // pauses as with the pause command.
    void HracOdisiel();

    // Controls, as the game's code names them.
    TImage* Plocha = nullptr;
    TLabel* lblNadpisMeno = nullptr;
    TLabel* lblNadpisBody = nullptr;
    TLabel* lblNadpisZivoty = nullptr;
    TLabel* lblMeno = nullptr;
    TLabel* lblBody = nullptr;
    TLabel* lblZivoty = nullptr;
    // The name editor and its button are made when the name is first edited.
    MadeOnFirstUse<TEdit> EditMeno{[this] { return MakeEditMeno(); }};
    MadeOnFirstUse<QPushButton> btnMeno{[this] { return MakeBtnMeno(); }};
    platform::Timer* Timer1 = nullptr;

    // The menu.
    std::unique_ptr<platform::MenuItem> Novahra, Pauza, Toplist, Koniec, Novahra2, Pauza2, Koniec2;
    std::unique_ptr<platform::MenuItem> Zvuk, Bocpanel, Zadatmeno, Pomoc2, Info1;
    QMenu* Hra = nullptr;
    QMenu* Moznosti = nullptr;
    QMenu* Pomoc = nullptr;

    // The client area: the bounding box of the visible controls.
    QSize ClientSize() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    // Sizes the window to the bounding box of its visible controls.
    void FitToControls();
    // Gives the name editor's button its OK mark and its look, once, before it is first shown.
    void PrepareNameButton();
    TEdit* MakeEditMeno();
    QPushButton* MakeBtnMeno();
    // Hides the name editor and gives the keyboard back to the window.
    void HideEditor(bool showName);
    QWidget* client_ = nullptr;
    // A new game is being set up (its pieces draw themselves and let events run).
    bool ZacinaHra = false;
    // The player looked away while a new game was being set up: it is paused once ready.
    bool OdisielPriPriprave = false;
    // Start-up lays the panel out before the remembered choices are restored; only later changes are saved.
    bool remember_ = false;
};

extern TForm1* Form1;
extern bool GameRunning;
extern int ResurfaceThreshold;
