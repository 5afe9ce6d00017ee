// The pad grid: renewing, drawing, shrinking, sinking and resurfacing of the lily pads.
#include "game/List.h"

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Random.h"

TList* Listy[81] = {};

// Rows count from the bottom: (512, 0) gives c 8, j 8, index 80, the goal; (0, 512) gives index 0,
// the start. The explicit x < 0 and y < 0 checks matter because division rounds toward zero: x =
// -10 alone would give column 0.
TList* PadAt(int x, int y)
{
    const int c = x / 64;
    const int j = 8 - y / 64;
    if (x < 0 || y < 0 || c > 8 || j < 0)
        return nullptr;
    return Listy[9 * c + j];
}

TList::TList(std::int8_t c, std::int8_t j) : X(64 * c), Y(64 * (8 - j)) { Renew(); }

void TList::Renew()
{
    Form1->RestoreBackground(X, Y, X + 64, Y + 64);
    const int c = X / 64;
    const int j = 8 - Y / 64;
    const bool goal = c == 8 && j == 8;
    const bool start = c == 0 && j == 0;
    Content = goal ? 6 : 0;
    Stage = (start || goal) ? 1 : std::int8_t(platform::draw(7));
}

void TList::Draw()
{
    Form1->RestoreBackground(X, Y, X + 64, Y + 64);
    if (Stage < 1 || Stage > 8)
        return;
    const int s = Stage;
    // Each later stage is drawn 3 pixels further in, so stage 8 sits at +21, +21.
    Form1->Kresli(X + 3 * (s - 1), Y + 3 * (s - 1), *BoardBuffer, ListImages[s].get(), ListMasks[s].get());
    switch (Content) {
    // 5 and 7 are a cake or heart with the fly (+3) on it, so the item still shows.
    case 2:
    case 5: Form1->Kresli(X, Y, *BoardBuffer, KolacImage.get(), KolacMask.get()); break;
    case 4:
    case 7: Form1->Kresli(X, Y, *BoardBuffer, ZivotImage.get(), ZivotMask.get()); break;
    default: break;
    }
}

void TList::Shrink()
{
    if (Stage >= 1) {
        // Stage 8 wraps to 0 here: the pad sinks, and its occupant goes at the next tick.
        Stage = std::int8_t((Stage + 1) % 9);
    } else {
        // The pad sank at an earlier tick: whoever is still on it goes now.
        switch (Content) {
        case 1:
            if (Zaba) {
                Form1->Zahraj(platform::Effect::Splash);
                Zaba->Reset(true);
            }
            break;
        case 3:
        case 5:
        case 7:
            if (Mucha)
                Mucha->Reset();
            break;
        default: break;
        }
        Content = 0;
        if (platform::draw(9) > ResurfaceThreshold) {
            Stage = 1;
            // When both draws hit, the cake overwrites the heart.
            if (platform::draw(99) > 97)
                Content = 4;
            if (platform::draw(99) < 5)
                Content = 2;
        }
    }
    Draw();
}

void TForm1::InicializujListy()
{
    for (int c = 0; c <= 8; ++c)
        for (int j = 0; j <= 8; ++j) {
            delete Listy[9 * c + j];
            Listy[9 * c + j] = new TList(std::int8_t(c), std::int8_t(j));
        }
}

void TForm1::ResetujListy()
{
    for (TList* pad : Listy)
        pad->Renew();
}

void TForm1::VykresliListy()
{
    for (TList* pad : Listy)
        pad->Draw();
    Kresli(512, 0, *BoardBuffer, ZlatoImage.get(), ZlatoMask.get());
}

void TForm1::ZmensiListy()
{
    // Indexes 0 and 80, the start and goal cells, are skipped, so they never shrink or sink.
    for (int i = 1; i <= 79; ++i)
        Listy[i]->Shrink();
}
