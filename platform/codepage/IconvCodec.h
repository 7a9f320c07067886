#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The Windows code pages other than 1252, through glibc iconv.
namespace platform::codepage::iconvcodec {

// The iconv name of a Windows code page, or nullopt when we do not know it.
std::optional<QByteArray> charsetName(int codePage);

// A UTF-16 unit that does not convert becomes "?"; nullopt when iconv lacks the charset.
std::optional<QByteArray> encode(QStringView text, const QByteArray& charset);
// A byte sequence that does not decode becomes U+FFFD.
std::optional<QString> decode(QByteArrayView bytes, const QByteArray& charset);

} // namespace platform::codepage::iconvcodec
