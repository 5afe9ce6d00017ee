// A look at every text written on a drawing surface, as it is written: the tests check with it that the board's
// captions stay inside the board and apart in every language. Nothing watches in the game.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

namespace platform {

using TextWatcher = std::function<void(const QImage& target, int x, int y, const QString& text, const QFont& font)>;

// Installs `watcher` (an empty one removes it).
void setTextWatcher(TextWatcher watcher);
// Called by drawText for every text it writes. (Both live beside drawText, in Canvas.cpp.)
void textWritten(const QImage& target, int x, int y, const QString& text, const QFont& font);

} // namespace platform
