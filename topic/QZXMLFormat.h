#pragma once

#include "richtext/model/RVColor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMargins>
#include <QString>
#include <QStringView>

namespace xml {
class Tokenizer;
}

// Value forms of topic XML shared by its reader and writer.

// "&", "<", ">", "'" and the double quote as entities, "&" first.
QString EncodeXMLText(const QString& Text);
QByteArray EncodeXMLTextUTF8(const QString& Text);
// The same written at Out, which has room for kXMLTextUTF8PerUnit bytes per unit of
// Text (an entity or UTF-8 takes at most that many); returns the end.
constexpr qsizetype kXMLTextUTF8PerUnit = 6;
char* WriteXMLTextUTF8(char* Out, QStringView Text);
// The same for 8-bit text in the program's code page, whose entity characters are ASCII.
QByteArray EncodeXMLTextA(const QByteArray& Text);
// Values written without their own escaping still must not end an attribute or open
// markup: "&", "<" and the double quote become entities.
QByteArray EncodeRawXMLValue(const QString& Text);
// Every "]]>" as "]]&gt;", so that CDATA content cannot end its section early.
QString EscapeCDataEnd(const QString& Text);
QString UnescapeCDataEnd(const QString& Text);

// The white space of text runs, link texts, titles and variables: NUL goes, runs of
// blanks, tabs and line ends become one blank, a no-break space after a blank or
// no-break space becomes a blank. Nothing is trimmed. A text of its own is changed in
// place.
QString CollapseWhiteSpace(QString Text, bool BlankIfEmpty);
// The same for the tokenizer's current text piece.
QString CollapsedText(const xml::Tokenizer& Parser, bool BlankIfEmpty);

// Text or attribute bytes that read as they stand: ASCII without references.
bool IsPlainASCII(QByteArrayView Bytes);

// UTF-16 units of UTF-8 bytes: one per lead byte, two for four-byte sequences.
int Utf16Length(QByteArrayView Bytes);

// At least two characters wide, Digits decimals, a point whatever the locale.
QByteArray FormatFloatDot(int Digits, double Value);
// "100.00%".
QByteArray XMLScale(double Value);
// "true" or "false".
QByteArray XMLBool(bool Value);
// A DATA flag written as a boolean: "1" is true.
QByteArray XMLDataFlag(const QString& Value);
// "#rrggbb" in lower case; callers write no attribute for no colour.
QByteArray XMLColor(rv::TColor Color);
// Pixels: one number when all sides agree, else top, right, bottom, left; empty when
// all are 0. The margins are document units.
QByteArray XMLPadding(const QMargins& Padding);

// Local time with the zone's offset at that moment ("Z" for none); a whole day as
// its date alone.
QString XMLDateTime(double Value);
// A time with an offset is local time at that offset, one without or with "Z" UTC;
// the result is local time. ADefault when the text gives no date.
double ReadXMLDateTimeDef(QStringView Text, double ADefault);

// Attributes of the tokenizer's current element by vocabulary number; a missing one
// reads empty.
bool XMLHasAttr(const xml::Tokenizer& Parser, quint32 Attribute);
QString XMLAttr(const xml::Tokenizer& Parser, quint32 Attribute);
// The same without a string of its own: valid until the tokenizer moves on.
QStringView XMLAttrView(const xml::Tokenizer& Parser, quint32 Attribute);
QByteArray XMLAttrA(const xml::Tokenizer& Parser, quint32 Attribute);
// The boolean forms "true", "yes", "1", "false", "no", "0"; else ADefault.
bool XMLBoolAttr(const xml::Tokenizer& Parser, quint32 Attribute, bool ADefault);
// The leading integer, text after it ignored; ADefault when there is none.
int XMLIntAttr(const xml::Tokenizer& Parser, quint32 Attribute, int ADefault);
