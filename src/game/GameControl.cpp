// Game control: a new game, the timer tick, the arrow keys, pause and resume, and the game over.
#include <QScopeGuard>

#include "app/Unit1.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Events.h"
#include "platform/VirtualKeys.h"
#include "toplist/Toplist.h"

namespace {
const QRect kWholeBoard(0, 0, 576, 576);
}

void TForm1::NovahraClick()
{
    // A new game chosen while one is being set up (F2 pressed twice) is that same new game: starting another inside
    // it would create a second frog or fly before the first is stored, and turn the game on before the outer one
    // has finished.
    if (ZacinaHra)
        return;
    ZacinaHra = true;
    OdisielPriPriprave = false;
    const auto done = qScopeGuard([this] { ZacinaHra = false; });
    ++PocetHier;
    // Stopped first: ticks and keys that arrive while the pieces draw themselves do nothing until the end.
    GameRunning = false;
    Timer1->setEnabled(false);
    Timer1->setInterval(1300);
    ResetujListy();
    RestoreBackground(0, 0, 576, 576);
    VykresliListy();
    PlochaRepaint(kWholeBoard);
    if (!Zaba) {
        Zaba = new TZaba();
    } else {
        Zaba->Lives = 5;
        Zaba->Score = 0;
        Zaba->PridajBody(0);
        Zaba->Reset(false);
    }
    lblZivoty->setCaption(QString::number(Zaba->Lives));
    if (!Mucha)
        Mucha = new TMucha();
    else
        Mucha->Reset();
    GameRunning = true;
    Timer1->setEnabled(true);
    Pauza->setEnabled(true);
    Pauza2->setEnabled(true);
    Pauza->setChecked(false);
    // The player looked away while the game was being set up: it starts paused, as F3 leaves it.
    if (OdisielPriPriprave) {
        OdisielPriPriprave = false;
        PauzaClick();
    }
}

void TForm1::Timer1Timer()
{
    ZmensiListy();
    PlochaRepaint(kWholeBoard);
    platform::processMessages();
    Zaba->Kresli();
    Mucha->RobNieco();
    platform::processMessages();
    platform::processMessages();
    platform::processMessages();
}

void TForm1::FormKeyDown(int Key)
{
    if (!GameRunning)
        return;
    switch (Key) {
    case platform::VK_UP_KEY: Zaba->Pohyb(0); break;
    case platform::VK_DOWN_KEY: Zaba->Pohyb(1); break;
    case platform::VK_LEFT_KEY: Zaba->Pohyb(2); break;
    case platform::VK_RIGHT_KEY: Zaba->Pohyb(3); break;
    default: break;
    }
}

void TForm1::PauzaClick()
{
    if (Pauza->Checked()) {
        Pauza->setChecked(false);
        Timer1->setEnabled(true);
        GameRunning = true;
        PlochaRepaint(kWholeBoard);
        Zaba->Kresli();
    } else {
        Pauza->setChecked(true);
        Timer1->setEnabled(false);
        GameRunning = false;
        DrawPauseCaption();
    }
}

void TForm1::HracOdisiel()
{
    if (ZacinaHra)
        OdisielPriPriprave = true; // kept until the new game is ready
    else if (GameRunning)
        PauzaClick();
}

void TForm1::KoniecHry()
{
    Timer1->setEnabled(false);
    GameRunning = false;
    Pauza->setEnabled(false);
    Pauza2->setEnabled(false);
    DrawGameOverCaption();
    Zahraj(platform::Effect::GameOver);
    const QString name = lblMeno->Caption();
    EnsureTopListForm()->Pridaj(name, Zaba->Score);
}
