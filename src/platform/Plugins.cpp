// Keeping Qt's plug-ins out of the way of work that needs none of them.
#include "platform/Plugins.h"

#include <QCoreApplication>

namespace platform {

WithoutPlugins::WithoutPlugins() : paths_(QCoreApplication::libraryPaths())
{
    QCoreApplication::setLibraryPaths({});
}

// The paths come back, and with them every plug-in for whoever asks next.
WithoutPlugins::~WithoutPlugins() { QCoreApplication::setLibraryPaths(paths_); }

} // namespace platform
