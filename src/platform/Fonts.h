// Fonts by the names the game uses, with their sizes in pixels, and substitutes where a name is missing.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// "MS Sans Serif" and "Arial" fall back to Liberation Sans, "Verdana" to DejaVu Sans.
void installFontSubstitutions();

// A font of the family with characters `pixels` high (72 pt = 96 px, 20 pt = 27 px, 12 pt = 16 px, 8 pt = 11 px).
QFont pixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);

} // namespace platform
