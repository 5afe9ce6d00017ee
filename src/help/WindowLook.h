// The look both static windows share: title bar, border, background, font and their own place on screen.
#pragma once

#include <QRect>
#include <QString>

class QDialog;

namespace help {

// The frame we assume around the client area when turning a window's outer size into a client size:
// a 4-pixel sizing border on every side and a 19-pixel title bar (the classic desktop look).
constexpr int kFrameSide = 4;
constexpr int kTitleBar = 19;

// Captions the window, gives it a resizable border with system menu, minimise and maximise buttons,
// the button-face background and the window font "MS Sans Serif" 8 pt, and puts its frame at
// `outer.topLeft()` with a client area that makes the frame `outer.size()`.
void setUpWindow(QDialog* window, const QString& caption, const QRect& outer);

} // namespace help
