// Drawing surfaces: opaque 32-bit images with rectangle copies, picture drawing and text output.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace platform {

// A new opaque surface of the given logical size, plain white (one made ahead at start-up when there is one).
// At a device pixel ratio other than 1 it holds width × ratio by height × ratio pixels and carries that ratio,
// so that painters draw on it in logical coordinates.
QImage makeSurface(int width, int height, qreal ratio = 1.0);
// The same, always newly made.
QImage makeNewSurface(int width, int height, qreal ratio = 1.0);

// Copies `rect` (left, top, right exclusive, bottom exclusive, logical coordinates at the target's ratio) of
// `source` to the same place in `target`, pixel for pixel, clipped to both images.
void copyRect(QImage& target, const QImage& source, int left, int top, int right, int bottom);

// Draws `picture` unscaled (its own pixels, one to one) with its top-left corner at logical (x, y), replacing the
// pixels there (clipped).
void drawPicture(QImage& target, int x, int y, const QImage& picture);

// Writes `text` with a clear brush: only the glyphs are painted, the top-left of the text cell at (x, y).
void drawText(QImage& target, int x, int y, const QString& text, const QFont& font, const QColor& colour);

} // namespace platform
