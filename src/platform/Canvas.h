// Drawing surfaces: opaque 32-bit images with rectangle copies, picture drawing and text output.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace platform {

// A new opaque surface of the given size, plain white (one made ahead at start-up when there is one).
QImage makeSurface(int width, int height);
// The same, always newly made.
QImage makeNewSurface(int width, int height);

// Copies `rect` (left, top, right exclusive, bottom exclusive) of `source` to the same place in `target`,
// pixel for pixel, clipped to both images.
void copyRect(QImage& target, const QImage& source, int left, int top, int right, int bottom);

// Draws `picture` unscaled with its top-left corner at (x, y), replacing the pixels there (clipped).
void drawPicture(QImage& target, int x, int y, const QImage& picture);

// Writes `text` with a clear brush: only the glyphs are painted, the top-left of the text cell at (x, y).
void drawText(QImage& target, int x, int y, const QString& text, const QFont& font, const QColor& colour);

} // namespace platform
