// A game sprite as the game reads it: a 24-bit colour picture and a grey 24-bit mask of the same size.
#pragma once

#include <QImage>
#include <QString>

class Sprite
{
public:
    Sprite() = default;

    // Splits a premultiplied rendering into the figure's own colour (alpha taken back out) and its
    // coverage as a grey mask. Pixels the figure does not touch take the colour of the nearest pixel
    // it does touch, so nothing dark or light can creep in at the edges whatever the mask's rounding.
    static Sprite fromRendering(const QImage& premultiplied);

    const QImage& image() const { return m_image; }
    const QImage& mask() const { return m_mask; }

    bool save(const QString& imagePath, const QString& maskPath) const;

private:
    QImage m_image; // Format_BGR888
    QImage m_mask;  // Format_BGR888, red = green = blue = coverage
};
