// The look both static windows share: title bar, border, background, font and their own place on screen.
#include "help/WindowLook.h"

#include <QDialog>
#include <QPalette>

#include "platform/Fonts.h"

namespace help {

void setUpWindow(QDialog* window, const QString& caption, const QRect& outer)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    window->setSizeGripEnabled(false);
    window->setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    window->setPalette(colours);
    window->setAutoFillBackground(true);
    // A top-level move() places the frame, resize() sizes the client area; moving first also keeps
    // the dialog from centring itself over the main window.
    window->move(outer.topLeft());
    window->resize(outer.width() - 2 * kFrameSide, outer.height() - 2 * kFrameSide - kTitleBar);
}

} // namespace help
