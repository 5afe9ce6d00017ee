// Windows-1250, the one-byte character set of the score file's names.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// One byte per character; characters the set cannot hold become "?". The text is put in composed form
// first, so a letter typed as a base letter and a combining accent still finds its byte.
QByteArray encodeCp1250(const QString& text);

// Every byte decodes to one character. The five bytes the set leaves unassigned (0x81, 0x83, 0x88, 0x90,
// 0x98) decode to the control characters of the same number, so any bytes read come back unchanged
// when encoded again.
QString decodeCp1250(const QByteArray& bytes);

} // namespace platform
