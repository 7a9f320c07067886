#pragma once

#include <QByteArrayView>

// The searches of the HTML mini parser over 8-bit bytes. Offsets are 0-based; a search
// that finds nothing, or starts outside the data, gives -1. No search reads past the end of
// the data, and a NUL byte is an ordinary byte. Whitespace is tab, line feed, carriage
// return and blank; a quoted section runs from a double quote or an apostrophe to the next
// identical byte.
namespace formats {

bool isHtmlWhitespace(char AByte);

// The first offset at or after AStart where APattern occurs, letters compared without
// regard to ASCII case. APattern begins with a byte that has no case.
qsizetype findText(QByteArrayView AData, qsizetype AStart, QByteArrayView APattern);

qsizetype findByte(QByteArrayView AData, qsizetype AStart, char AByte);

// As findByte, skipping quoted sections; an unterminated quote gives -1.
qsizetype findByteOutsideQuotes(QByteArrayView AData, qsizetype AStart, char AByte);

// The first whitespace outside quoted sections; an unterminated quote gives -1.
qsizetype findWhitespaceOutsideQuotes(QByteArrayView AData, qsizetype AStart);

// The first non-whitespace offset at or after AStart.
qsizetype skipWhitespaceForward(QByteArrayView AData, qsizetype AStart);

// The last non-whitespace offset at or before AStart.
qsizetype skipWhitespaceBackward(QByteArrayView AData, qsizetype AStart);

// Whether two byte runs are equal, letters compared without regard to ASCII case.
bool sameTextIgnoringCase(QByteArrayView ALeft, QByteArrayView ARight);

} // namespace formats
