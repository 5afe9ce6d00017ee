// One SVG source drawn as a sheet of cells: renders a rectangle of it into a picture of any size.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

class SvgSheet
{
public:
    explicit SvgSheet(const QString& path);

    bool isValid() const;
    QString path() const { return m_path; }

    // The part `area` of the sheet (in the sheet's own units), scaled to `size` and turned clockwise
    // by `quarterTurns` × 90° about its centre, on a transparent 16-bit premultiplied picture.
    QImage render(const QRectF& area, const QSize& size, int quarterTurns = 0) const;

    // The whole sheet on an opaque picture of `size`, with copies of it laid around so that whatever
    // crosses an edge comes back in at the opposite one: the result tiles without a seam.
    QImage renderTile(const QSize& size) const;

private:
    QString m_path;
    mutable QSvgRenderer m_renderer;
};
