// A picture for looking at the art the way the game shows it: water tiles with sprites mixed in through their masks.
#pragma once

#include "Sprite.h"

#include <QImage>
#include <QRect>
#include <QString>

class PreviewSheet
{
public:
    PreviewSheet(int width, int height);

    // Lays `tile` over `area` from its top-left corner, clipped at the area's edges.
    void tile(const QImage& tile, const QRect& area);
    // Mixes the sprite in with its top-left corner at (x, y), by the game's own masked drawing rule.
    void draw(int x, int y, const Sprite& sprite);

    // Writes the sheet as a PNG, and a copy enlarged `zoom` times without smoothing next to it.
    bool save(const QString& path, const QString& zoomedPath, int zoom) const;

private:
    QImage m_canvas; // Format_BGR888
};
