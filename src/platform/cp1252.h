// Windows-1252: the code page of every file the program reads and writes.
//
// Our own table rather than QStringConverter, so that the five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) survive a round trip
// as the C1 control characters of the same value, the way Windows maps them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace platform {

// Characters outside the code page become '?'; a surrogate pair is one
// character and gives one '?'.
QByteArray toCp1252(const QString& text);
QString fromCp1252(QByteArrayView bytes);

char toCp1252Char(QChar c);
QChar fromCp1252Char(unsigned char byte);

}  // namespace platform
