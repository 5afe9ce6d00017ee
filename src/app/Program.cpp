// The program's start: the application title and the main window; the high-score window waits for its first use.
#include "app/Program.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "app/Unit1.h"
#include "platform/Dialogs.h"
#include "platform/RawIcon.h"
#include "platform/Sound.h"
#include "toplist/Toplist.h"

namespace program {

void CreateWindows()
{
    platform::setApplicationTitle(QStringLiteral("Kvakovisko"));
    // Raw pixels: reading a PNG, even one named as such, asks every image plug-in (SVG, JPEG, GIF, ICO) whether
    // it can, loading them all at start-up.
    // The 128-pixel one serves a desktop at 2 x.
    QIcon icon(QPixmap::fromImage(platform::readRawIcon(QStringLiteral(":/icon.bgra"))));
    icon.addPixmap(QPixmap::fromImage(platform::readRawIcon(QStringLiteral(":/icon@2x.bgra"))));
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.kvakovisko.Kvakovisko"));
    new TForm1();
}

void DestroyWindows()
{
    delete TopListForm;
    TopListForm = nullptr;
    delete Form1;
    platform::releaseSound();
}

} // namespace program
