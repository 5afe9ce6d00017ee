// Renders the whole picture set from the SVG sources into the build folder, and the preview sheet.
#pragma once

#include "Sprite.h"

#include <QDir>
#include <QImage>
#include <QString>

class ArtBuild
{
public:
    ArtBuild(const QString& sourceDir, const QString& buildDir);

    // Writes everything; on the first failure tells why on standard error and returns false.
    bool run();

private:
    bool preview(const QImage& aboutPicture);
    bool save(const Sprite& sprite, const QString& image, const QString& mask);
    bool saveBitmap(const QImage& picture, const QString& path);
    bool saveRawIcon(const QImage& picture, const QString& relative);
    static QImage opaque(const QImage& premultiplied);
    static bool fail(const QString& message);

    QDir m_source;
    QDir m_build;
    Sprite m_frog[4][2];
    Sprite m_fly[4][2];
    Sprite m_pad[9];
    Sprite m_cake;
    Sprite m_heart;
    Sprite m_gold;
    QImage m_water;
};
