// The fly: one random direction a tick; it takes its +3 mark off before a jump and puts it on after landing.
#include "game/Mucha.h"

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "game/Zaba.h"
#include "platform/Events.h"
#include "platform/Random.h"
#include "platform/Sleep.h"

TMucha* Mucha = nullptr;

TMucha::TMucha() { Reset(); }

void TMucha::Kresli()
{
    if (Direction >= 0 && Direction < 4 && Frame >= 0 && Frame < 2)
        Form1->Kresli(X, Y, Form1->Plocha->Picture(), MuchaImages[Direction][Frame].get(),
                      MuchaMasks[Direction][Frame].get());
    platform::processMessages();
}

void TMucha::Zmaz() { Form1->PlochaRepaint(QRect(X, Y, 64, 64)); }

void TMucha::HalfStep(int sign)
{
    switch (Direction) {
    case 0: Y -= 32 * sign; break;
    case 1: Y += 32 * sign; break;
    case 2: X -= 32 * sign; break;
    case 3: X += 32 * sign; break;
    default: break;
    }
}

void TMucha::Reset()
{
    Zmaz();
    X = 512;
    Y = 0;
    Direction = 1;
    Frame = 0;
    ++PocetResetov;
    Kresli();
    Listy[80]->Content = 9;
}

void TMucha::RobNieco()
{
    const int d = platform::draw(3);
    int c = X / 64;
    int j = 8 - Y / 64;
    switch (d) {
    case 0: ++j; break;
    case 1: --j; break;
    case 2: --c; break;
    default: ++c; break;
    }
    const bool CanMove = c >= 0 && c <= 8 && j >= 0 && j <= 8 && Listy[9 * c + j]->IsAfloat();
    Pohyb(d, CanMove);
}

void TMucha::Pohyb(int direction, bool CanMove)
{
    Direction = direction;
    Zmaz();
    Kresli();
    if (!CanMove)
        return;
    // Once the mark is off, only a new game can reset the fly while its drawing lets events run; the jump then ends
    // on the goal cell as the reset left it, rather than going on from there off the grid with a stray mark.
    const std::uint32_t resets = PocetResetov;
    const auto overtaken = [&] { return PocetResetov != resets; };
    if (TList* here = PadAt(X, Y))
        here->Content -= 3;
    Zmaz();
    HalfStep(1);
    if (X < 0 || Y < 0 || X > 512 || Y > 512) {
        HalfStep(-1);
        Kresli();
        if (overtaken())
            return;
        if (TList* left = PadAt(X, Y))
            left->Content += 3;
        return;
    }
    Frame = 1;
    Kresli();
    if (overtaken())
        return;
    platform::sleepMs(100);
    if (overtaken())
        return;
    Zmaz();
    HalfStep(1);
    Frame = 0;
    Kresli();
    if (overtaken())
        return;

    TList* pad = PadAt(X, Y);
    if (!pad || !pad->IsAfloat()) {
        Zmaz();
        Reset();
        return;
    }
    if (pad->Content == 1) {
        Form1->Zahraj(platform::Effect::Caught);
        Zaba->Reset(true);
        if (overtaken())
            return;
        pad->Content = 0;
        pad->Draw();
        Form1->PlochaRepaint(QRect(X, Y, 64, 64));
        // An arrow key handled while the frog's death drew it can have brought the frog back onto this cell, and
        // the repaint has just wiped it: it is drawn again, under the fly.
        if (QRect(Zaba->X, Zaba->Y, 64, 64).intersects(QRect(X, Y, 64, 64))) {
            Zaba->Kresli();
            if (overtaken())
                return;
        }
        Kresli();
        if (overtaken())
            return;
    }
    pad->Content += 3;
}
