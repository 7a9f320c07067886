#pragma once

#include "project/xml/XmlCharset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace xml {

class Tokenizer;

// Collects markup as UTF-8 and hands it out in any of the tokenizer's
// character sets. Values it is given are escaped; pieces copied from a
// tokenizer keep their raw bytes unless the piece was changed.
class Writer
{
public:
    // The apostrophe is escaped only when asked; the other four always are.
    void setEscapeApostrophe(bool on) { FEscapeApostrophe = on; }

    void writeRaw(QByteArrayView utf8) { FData.append(utf8); }
    void writeText(QStringView text);
    void writeCData(QStringView text);
    void writeLineBreak() { FData.append("\r\n"); }

    void openTag(QByteArrayView name);
    // Names given as text are written as their UTF-8, unescaped, as the byte forms are.
    void openTag(QStringView name);
    void writeAttribute(QByteArrayView name, QStringView value);
    void writeAttribute(QStringView name, QStringView value);
    void closeTag(bool empty) { FData.append(empty ? "/>" : ">"); }
    void writeEndTag(QByteArrayView name);
    void writeEndTag(QStringView name);

    // The tokenizer's current piece as it now stands.
    void writePiece(const Tokenizer& tokenizer);

    const QByteArray& utf8() const { return FData; }
    QByteArray encoded(Charset charset) const { return fromUtf8(FData, charset); }
    void clear() { FData.clear(); }

private:
    void writeChangedTag(const Tokenizer& tokenizer);
    void appendEscaped(QStringView text);
    void appendUtf8(QStringView text);
    // Writes the leading ASCII of [in, end), up to any markup character where asked, and
    // returns where it stopped.
    const char16_t* appendAscii(const char16_t* in, const char16_t* end, bool stopAtMarkup);

    QByteArray FData;
    bool FEscapeApostrophe = false;
};

} // namespace xml
