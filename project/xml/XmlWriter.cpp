/*
 * Builds markup as UTF-8 in one byte array. Strings pass through appendAscii, which copies plain
 * ASCII eight units at a time and stops at non-ASCII or, where asked, markup characters;
 * appendEscaped and appendUtf8 then handle whatever stopped it. writePiece copies a tokenizer's
 * piece byte for byte unless its tag was modified, and then rebuilds the tag from its attributes.
 */
#include "project/xml/XmlWriter.h"

#include "project/xml/XmlEntities.h"
#include "project/xml/XmlTokenizer.h"

#include <cstring>

namespace xml {

namespace {

using WriterUnits = quint16 __attribute__((vector_size(16)));
using WriterBytes = quint8 __attribute__((vector_size(8)));

// Each true lane of a comparison is all ones, so a block holds a special unit exactly when either
// 64-bit half is nonzero.
bool anyWriterLane(WriterUnits lanes)
{
    quint64 halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

} // namespace

// ASCII, most of a topic, goes over eight units at a time without a string between;
// text beyond it goes through Qt's encoder up to the next markup character, which gives
// the bytes the whole text would give there.
const char16_t* Writer::appendAscii(const char16_t* in, const char16_t* end, bool stopAtMarkup)
{
    const qsizetype start = FData.size();
    // Reserves one byte per unit, the most ASCII can need. The truncate below cuts it back to what
    // was written: 20 units that stop after 11 leave 11 bytes.
    FData.resize(start + (end - in));
    char* out = FData.data() + start;
    const char16_t* const from = in;
    // All-ones masks switch the markup and apostrophe tests on, and zero masks switch them off.
    const WriterUnits markup = stopAtMarkup ? WriterUnits{} + 0xFFFF : WriterUnits{};
    const WriterUnits apostrophe = stopAtMarkup && FEscapeApostrophe ? markup : WriterUnits{};
    for (; end - in >= 8; in += 8, out += 8) {
        WriterUnits units;
        std::memcpy(&units, in, sizeof units);
        const WriterUnits special =
            WriterUnits(units >= 0x80) |
            (markup & WriterUnits((units == quint16(u'&')) | (units == quint16(u'<')) |
                                  (units == quint16(u'>')) | (units == quint16(u'"')))) |
            (apostrophe & WriterUnits(units == quint16(u'\'')));
        // A block with any special unit is left whole to the loop below, which writes its ASCII up
        // to the first special unit.
        if (anyWriterLane(special))
            break;
        // Every lane is below 0x80 here, so narrowing each unit to a byte gives its UTF-8.
        const WriterBytes bytes = __builtin_convertvector(units, WriterBytes);
        std::memcpy(out, &bytes, sizeof bytes);
    }
    for (; in < end && *in < 0x80 && !(stopAtMarkup && EntityOf(*in, FEscapeApostrophe)); ++in)
        *out++ = char(*in);
    FData.truncate(start + (in - from));
    return in;
}

void Writer::appendUtf8(QStringView text)
{
    const char16_t* const end = text.utf16() + text.size();
    const char16_t* const rest = appendAscii(text.utf16(), end, false);
    if (rest != end)
        FData.append(QStringView(rest, end).toUtf8());
}

void Writer::appendEscaped(QStringView text)
{
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    // Each pass writes an ASCII run. What stopped it is either a markup character, replaced by its
    // entity, or non-ASCII text.
    while ((in = appendAscii(in, end, true)) != end) {
        if (const char* entity = EntityOf(*in, FEscapeApostrophe)) {
            FData.append(entity);
            ++in;
            continue;
        }
        // Non-ASCII text is encoded as one run up to the next markup character, so surrogate pairs
        // are never split.
        const char16_t* stop = in;
        while (stop != end && !EntityOf(*stop, FEscapeApostrophe))
            ++stop;
        FData.append(QStringView(in, stop).toUtf8());
        in = stop;
    }
}

void Writer::writeText(QStringView text)
{
    appendEscaped(text);
}

// "]]>" cannot stand inside a section; it is split over two sections.
void Writer::writeCData(QStringView text)
{
    QByteArray utf8 = text.toUtf8();
    // For example, a]]>b becomes <![CDATA[a]]]]><![CDATA[>b]]>: the first section ends with a]]
    // and the second starts with >.
    utf8.replace("]]>", "]]]]><![CDATA[>");
    FData.append("<![CDATA[");
    FData.append(utf8);
    FData.append("]]>");
}

void Writer::openTag(QByteArrayView name)
{
    FData.append('<');
    FData.append(name);
}

void Writer::openTag(QStringView name)
{
    FData.append('<');
    appendUtf8(name);
}

void Writer::writeAttribute(QByteArrayView name, QStringView value)
{
    FData.append(' ');
    FData.append(name);
    FData.append("=\"");
    appendEscaped(value);
    FData.append('"');
}

void Writer::writeAttribute(QStringView name, QStringView value)
{
    FData.append(' ');
    appendUtf8(name);
    FData.append("=\"");
    appendEscaped(value);
    FData.append('"');
}

void Writer::writeEndTag(QByteArrayView name)
{
    FData.append("</");
    FData.append(name);
    FData.append('>');
}

void Writer::writeEndTag(QStringView name)
{
    FData.append("</");
    appendUtf8(name);
    FData.append('>');
}

void Writer::writePiece(const Tokenizer& tokenizer)
{
    if (tokenizer.isElement() && tokenizer.tagModified()) {
        writeChangedTag(tokenizer);
        return;
    }
    FData.append(tokenizer.raw());
}

// Unchanged attributes keep their raw value and quote.
void Writer::writeChangedTag(const Tokenizer& tokenizer)
{
    openTag(tokenizer.name());
    for (const Attribute& attribute : tokenizer.attributes()) {
        if (attribute.removed)
            continue;
        if (attribute.changedValue >= 0) {
            writeAttribute(attribute.name, tokenizer.changedValue(attribute));
            continue;
        }
        FData.append(' ');
        FData.append(attribute.name);
        // A quote of 0 marks an attribute read without a value, which is written here with double
        // quotes around its raw value.
        const char quote = attribute.quote ? attribute.quote : '"';
        FData.append('=');
        FData.append(quote);
        FData.append(attribute.rawValue);
        FData.append(quote);
    }
    closeTag(tokenizer.kind() == PieceKind::EmptyTag);
}

} // namespace xml
