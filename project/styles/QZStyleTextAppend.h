#pragma once

#include <QByteArray>
#include <QString>

#include <charconv>

// Style text is built by appending to one string; numbers go in as QString::number
// writes them, without a string of their own.

inline void AppendInt(QByteArray& AText, int AValue)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, AValue);
    AText.append(digits, end.ptr - digits);
}

inline void AppendInt(QString& AText, int AValue)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, AValue);
    AText.append(QLatin1StringView(digits, end.ptr - digits));
}
