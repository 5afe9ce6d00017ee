// Fonts by name and pixel size, with metric-compatible substitutes.
#include "platform/Fonts.h"

#include <QStringList>

namespace platform {

void installFontSubstitutions()
{
    // One list serves both names, tried in its order: Liberation Sans first, then Arimo, then
    // DejaVu Sans.
    const QStringList sans = QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo")
                                           << QStringLiteral("DejaVu Sans");
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    // Verdana tries DejaVu Sans before Liberation Sans, the reverse of the order above.
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               QStringList() << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans"));
}

QFont pixelFont(const QString& family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    // If neither the family nor any of its substitutes is installed, the matcher still picks a
    // sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace platform
