// Keeping Qt's plug-ins out of the way of work that needs none of them.
#pragma once

#include <QStringList>

namespace platform {

// While one exists Qt finds no plug-in to load; the plug-ins already loaded (the platform's) stay. Qt reads PNG
// itself, but its image reader first loads every image plug-in (SVG, JPEG, GIF, ICO) to ask each whether it reads
// PNG too: the menu bar's stock PNG icon alone would load them all at start-up.
class WithoutPlugins {
public:
    WithoutPlugins();
    ~WithoutPlugins();
    WithoutPlugins(const WithoutPlugins&) = delete;
    WithoutPlugins& operator=(const WithoutPlugins&) = delete;

private:
    QStringList paths_;
};

} // namespace platform
