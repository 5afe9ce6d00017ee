// One SVG source drawn as a sheet of cells: renders a rectangle of it into a picture of any size.
#include "SvgSheet.h"

#include <QPainter>

SvgSheet::SvgSheet(const QString& path)
    : m_path(path)
    , m_renderer(path)
{
}

bool SvgSheet::isValid() const
{
    return m_renderer.isValid();
}

QImage SvgSheet::render(const QRectF& area, const QSize& size, int quarterTurns) const
{
    // 16 bits per channel keep the colour of faint edge pixels exact enough to take the alpha back out.
    QImage picture(size, QImage::Format_RGBA64_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(90.0 * quarterTurns);
    painter.translate(-size.width() / 2.0, -size.height() / 2.0);
    const double sx = size.width() / area.width();
    const double sy = size.height() / area.height();
    const QRectF view = m_renderer.viewBoxF();
    const QRectF whole(-(area.left() - view.left()) * sx, -(area.top() - view.top()) * sy, view.width() * sx,
                       view.height() * sy);
    m_renderer.render(&painter, whole);
    return picture;
}

QImage SvgSheet::renderTile(const QSize& size) const
{
    QImage picture(size, QImage::Format_RGBA64_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int w = size.width();
    const int h = size.height();
    // The tile itself first: the neighbours' own backgrounds then lie wholly outside, and only the
    // ripples that reach over the edge come in on top.
    m_renderer.render(&painter, QRectF(0, 0, w, h));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0)
                m_renderer.render(&painter, QRectF(dx * w, dy * h, w, h));
        }
    }
    return picture;
}
