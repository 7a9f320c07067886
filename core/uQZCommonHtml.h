#pragma once

#include <QByteArray>
#include <QString>

// Plain text from HTML text: line breaks become blanks, named and numeric entities
// become their characters; an unknown or unterminated entity stays as written.
QString HTMLToText(const QString& text);
// 8-bit text as 8-bit HTML: tab, CR, LF, "<", ">" and the Latin-1 entities.
QByteArray TextToHTML(const QByteArray& text);
QByteArray CharToHTMLEntity(uchar c, bool dropMiddot, bool keepOthers);
// A colour with red in the low byte as "#RRGGBB".
QByteArray ColorToHTMLColor(quint32 color);
QByteArray URLDecodeA(const QByteArray& text);
QString URLDecode(const QString& text);
