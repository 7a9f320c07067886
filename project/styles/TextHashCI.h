#pragma once

#include <QByteArrayView>
#include <QStringView>

// The case-insensitive keyword hash: Bob Jenkins' lookup2 over the upper-cased
// Windows-1252 bytes. Keywords of style text and attributes are matched by it,
// so equal hashes count as equal words.
quint32 TextHashCI(QByteArrayView text, quint32 initialValue = 0);
// The text goes through the 8-bit code page first.
quint32 TextHashCI(QStringView text, quint32 initialValue = 0);
