#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Windows-1252 by a table of our own: the program's 8-bit text needs it often and must not
// depend on what the C library happens to offer.
namespace platform::codepage::windows1252 {

char16_t toUnicode(uchar byte);
std::optional<uchar> fromUnicode(char16_t unit);

// One byte per UTF-16 unit; a unit without a byte becomes "?".
QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

uchar upper(uchar byte);
uchar lower(uchar byte);

} // namespace platform::codepage::windows1252
