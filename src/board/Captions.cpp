// The large captions written over the board: the intro screen, the pause and the game over.
#include "app/Unit1.h"
#include "board/Board.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGold(255, 216, 4);
const QColor kGreen(103, 186, 0);
const QColor kNavy(0, 0, 128);

QFont captionFont(int pixels) { return platform::pixelFont(QStringLiteral("Arial"), pixels, true); }

// Black one pixel down-right, white one pixel up-left, then the face: a raised look.
void shadowed(QImage& target, int x, int y, const QString& text, const QFont& font, const QColor& face)
{
    platform::drawText(target, x + 1, y + 1, text, font, kBlack);
    platform::drawText(target, x - 1, y - 1, text, font, kWhite);
    platform::drawText(target, x, y, text, font, face);
}

} // namespace

// Starts from the bare water over the whole 576 x 576 board, so pads and pieces left from a game
// vanish, then writes the title, the credits and the key list; Changed() comes last so the screen
// is only shown once complete.
void TForm1::Uvod()
{
    QImage& screen = Plocha->Picture();
    platform::copyRect(screen, *WaterBuffer, 0, 0, 576, 576);
    shadowed(screen, 30, 30, QStringLiteral("Kvakovisko"), captionFont(96), kGold);
    const QFont small = captionFont(27);
    shadowed(screen, 150, 150, TForm1::tr("© 2026 Tím Kvakovisko"), small, kGreen);
    platform::drawText(screen, 200, 250, TForm1::tr("F1   Nápoveda"), small, kNavy);
    platform::drawText(screen, 200, 280, TForm1::tr("F2   Nová hra"), small, kNavy);
    platform::drawText(screen, 200, 310, TForm1::tr("F9   Toplist"), small, kNavy);
    platform::drawText(screen, 200, 340, TForm1::tr("F10 Koniec"), small, kNavy);
    Plocha->Changed();
}

// Nothing is cleared first: the frozen board stays visible under the caption until PauzaClick
// resumes and repaints the whole board over it.
void TForm1::DrawPauseCaption()
{
    QImage& screen = Plocha->Picture();
    shadowed(screen, 130, 130, TForm1::tr("PAUZA"), captionFont(96), kGold);
    platform::drawText(screen, 15, 220, TForm1::tr("Pokračovanie stlačením F3 alebo CTRL+P"), captionFont(27), kNavy);
    Plocha->Changed();
}

// Also drawn over the board as it stood when the game ended, with no clearing.
void TForm1::DrawGameOverCaption()
{
    QImage& screen = Plocha->Picture();
    shadowed(screen, 30, 130, TForm1::tr("Koniec hry"), captionFont(96), kGold);
    Plocha->Changed();
}
