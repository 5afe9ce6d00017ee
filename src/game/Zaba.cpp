// The frog: two half steps per jump with a 100 ms wait between them, then the landing rules by the cell's code.
#include "game/Zaba.h"

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "platform/Events.h"
#include "platform/Sleep.h"

TZaba* Zaba = nullptr;

TZaba::TZaba()
{
    Lives = 5;
    Score = 0;
    Reset(false);
}

void TZaba::Kresli()
{
    if (Direction >= 0 && Direction < 4 && Frame >= 0 && Frame < 2)
        Form1->Kresli(X, Y, Form1->Plocha->Picture(), ZabaImages[Direction][Frame].get(), ZabaMasks[Direction][Frame].get());
    platform::processMessages();
}

void TZaba::Zmaz() { Form1->PlochaRepaint(QRect(X, Y, 64, 64)); }

void TZaba::HalfStep(int sign)
{
    switch (Direction) {
    case 0: Y -= 32 * sign; break;
    case 1: Y += 32 * sign; break;
    case 2: X -= 32 * sign; break;
    case 3: X += 32 * sign; break;
    default: break;
    }
}

void TZaba::Pohyb(int direction)
{
    if (Busy)
        return;
    Busy = true;
    // Drawing lets events run, and a new game among them puts the frog back on the start cell: the move then ends
    // there, rather than going on from the start cell (and off the grid) or scoring in the new game.
    const std::uint32_t resets = PocetResetov;
    const auto overtaken = [&] { return PocetResetov != resets; };
    // After the landing the frog's cell is marked, so a tick inside a drawing may kill it there, and the landing
    // still pays; only a new game cancels what the landing has not yet paid.
    const std::uint32_t game = Form1->PocetHier;
    const auto newGame = [&] { return Form1->PocetHier != game; };
    if (TList* here = PadAt(X, Y))
        here->Content = 0;
    Direction = direction;
    Zmaz();
    Kresli();
    if (overtaken())
        return;
    Zmaz();
    HalfStep(1);
    if (X < 0 || Y < 0 || X > 512 || Y > 512) {
        // Over the edge: the frog only turns, and marks its cell again.
        HalfStep(-1);
        Kresli();
        if (overtaken())
            return;
        if (TList* here = PadAt(X, Y))
            here->Content = 1;
        Busy = false;
        return;
    }
    Form1->Zahraj(platform::Effect::Jump);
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
        Form1->Zahraj(platform::Effect::Splash);
        Reset(true);
    } else {
        PridajBody(1);
        switch (pad->Content) {
        case 0: pad->Content = 1; break;
        case 2:
            Form1->Zahraj(platform::Effect::Cake);
            pad->Content = 1;
            pad->Draw();
            Form1->PlochaRepaint(QRect(X, Y, 64, 64));
            Kresli();
            if (newGame())
                return;
            PridajBody(50);
            break;
        case 4:
            Form1->Zahraj(platform::Effect::Heart);
            pad->Content = 1;
            pad->Draw();
            Form1->PlochaRepaint(QRect(X, Y, 64, 64));
            Kresli();
            if (newGame())
                return;
            PridajZivot();
            break;
        case 6:
            Form1->Zahraj(platform::Effect::Gold);
            Zmaz();
            Reset(false);
            if (newGame())
                return;
            PridajBody(100);
            return;
        case 3:
        case 5:
        case 7:
        case 9:
            Form1->Zahraj(platform::Effect::Caught);
            Reset(true);
            break;
        default: break; // 1, 8 and codes no writer stores on purpose stay as they are
        }
    }
    Busy = false;
}

void TZaba::Reset(bool died)
{
    if (TList* here = PadAt(X, Y); here && here->Content == 1)
        here->Content = 0;
    Zmaz();
    X = 0;
    Y = 512;
    Direction = 0;
    Frame = 0;
    Busy = false;
    ++PocetResetov;
    if (died) {
        PridajBody(-5);
        if (Lives == 0) {
            Form1->KoniecHry();
        } else {
            --Lives;
            Form1->lblZivoty->setCaption(QString::number(Lives));
        }
    }
    Kresli();
}

void TZaba::PridajBody(std::int32_t n)
{
    Score += n;
    Form1->lblBody->setCaption(QString::number(Score));
    if (Form1->Timer1->interval() > 500) {
        if (n == 100)
            Form1->Timer1->setInterval(Form1->Timer1->interval() - 10);
        else if (n == 50)
            Form1->Timer1->setInterval(Form1->Timer1->interval() - 5);
    }
}

void TZaba::PridajZivot()
{
    ++Lives;
    Form1->lblZivoty->setCaption(QString::number(Lives));
}
