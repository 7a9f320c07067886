#include "topic/QZXMLFormat.h"

#include "core/delphi/DateTime.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/XmlByteScan.h"
#include "project/xml/XmlDateTime.h"
#include "project/xml/XmlTokenizer.h"
#include "topic/QZRVUnits.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cstring>

namespace {

// The entity of a character that must be escaped, or null.
const char* XMLEntity(char16_t C)
{
    switch (C) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'\'':
        return "&apos;";
    case u'"':
        return "&quot;";
    default:
        return nullptr;
    }
}

// Eight units of ASCII that needs no escaping narrowed to bytes at Out; false, with
// nothing written, when any of them is another character.
bool NarrowPlainUnits(const QChar* Units, char* Out)
{
    using UnitBlock = quint16 __attribute__((vector_size(16)));
    using ByteBlock = quint8 __attribute__((vector_size(8)));
    UnitBlock units;
    std::memcpy(&units, Units, sizeof units);
    const UnitBlock other = UnitBlock(units >= 0x80) | UnitBlock(units == u'&') | UnitBlock(units == u'<') |
                            UnitBlock(units == u'>') | UnitBlock(units == u'\'') | UnitBlock(units == u'"');
    quint64 halves[2];
    std::memcpy(halves, &other, sizeof halves);
    if (halves[0] | halves[1])
        return false;
    const ByteBlock bytes = __builtin_convertvector(units, ByteBlock);
    std::memcpy(Out, &bytes, sizeof bytes);
    return true;
}

} // namespace

QString EncodeXMLText(const QString& Text)
{
    QString result;
    result.reserve(Text.size());
    for (const QChar c : Text) {
        const char* entity = XMLEntity(c.unicode());
        if (entity)
            result += QLatin1String(entity);
        else
            result += c;
    }
    return result;
}

QByteArray EncodeXMLTextUTF8(const QString& Text)
{
    QByteArray result;
    if (Text.isEmpty())
        return result;
    result.resize(kXMLTextUTF8PerUnit * Text.size());
    result.truncate(WriteXMLTextUTF8(result.data(), Text) - result.constData());
    return result;
}

char* WriteXMLTextUTF8(char* Out, QStringView Text)
{
    const qsizetype size = Text.size();
    for (qsizetype at = 0; at < size;) {
        if (at + 8 <= size && NarrowPlainUnits(Text.data() + at, Out)) {
            at += 8;
            Out += 8;
            continue;
        }
        const char16_t c = Text[at].unicode();
        if (c < 0x80) {
            const char* entity = XMLEntity(c);
            if (entity)
                Out = std::copy(entity, entity + std::strlen(entity), Out);
            else
                *Out++ = char(c);
            ++at;
            continue;
        }
        // A run of other characters goes through the encoder in one piece.
        qsizetype end = at;
        while (end < size && Text[end].unicode() >= 0x80)
            ++end;
        const QByteArray bytes = Text.sliced(at, end - at).toUtf8();
        Out = std::copy(bytes.begin(), bytes.end(), Out);
        at = end;
    }
    return Out;
}

QByteArray EncodeXMLTextA(const QByteArray& Text)
{
    QByteArray result;
    result.reserve(Text.size());
    for (const char c : Text) {
        if (const char* entity = XMLEntity(quint8(c)))
            result += entity;
        else
            result += c;
    }
    return result;
}

QByteArray EncodeRawXMLValue(const QString& Text)
{
    QString result = Text;
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return result.toUtf8();
}

QString EscapeCDataEnd(const QString& Text)
{
    QString result = Text;
    return result.replace(QLatin1String("]]>"), QLatin1String("]]&gt;"));
}

QString UnescapeCDataEnd(const QString& Text)
{
    QString result = Text;
    return result.replace(QLatin1String("]]&gt;"), QLatin1String("]]>"));
}

namespace {

bool Collapses(char16_t Code, char16_t Previous)
{
    return Code == 0 || Code == u'\t' || Code == u'\r' || Code == u'\n' || Code == 0xA0 ||
           (Code == u' ' && Previous == u' ');
}

// Collapses() for eight units at once; the unit before them must be readable.
bool BlockCollapses(const QChar* Units)
{
    using UnitBlock = quint16 __attribute__((vector_size(16)));
    UnitBlock units;
    UnitBlock previous;
    std::memcpy(&units, Units, sizeof units);
    std::memcpy(&previous, Units - 1, sizeof previous);
    const UnitBlock marked = UnitBlock(units == 0) | UnitBlock(units == u'\t') | UnitBlock(units == u'\r') |
                             UnitBlock(units == u'\n') | UnitBlock(units == 0xA0) |
                             (UnitBlock(units == u' ') & UnitBlock(previous == u' '));
    quint64 halves[2];
    std::memcpy(halves, &marked, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Collapsing changes nothing: no NUL, tab, line end or no-break space, no two blanks together.
bool IsCollapsed(QStringView Text)
{
    const QChar* units = Text.data();
    const qsizetype size = Text.size();
    if (size == 0)
        return true;
    if (Collapses(units[0].unicode(), 0))
        return false;
    // Blocks begin after the first unit, so that each has the unit before it.
    qsizetype at = 1;
    for (; at + 8 <= size; at += 8) {
        if (BlockCollapses(units + at))
            return false;
    }
    for (; at < size; ++at) {
        if (Collapses(units[at].unicode(), units[at - 1].unicode()))
            return false;
    }
    return true;
}

} // namespace

QString CollapseWhiteSpace(const QString& Text, bool BlankIfEmpty)
{
    if (Text.isEmpty())
        return BlankIfEmpty ? QStringLiteral(" ") : QString();
    // Most runs need no change and keep their string.
    if (IsCollapsed(Text))
        return Text;
    enum Previous
    {
        None,
        Blank,
        NoBreak
    };
    QString result(Text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    Previous previous = None;
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case 0:
            previous = None;
            break;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            if (previous != Blank && c == QLatin1Char(' '))
                *out++ = c;
            previous = Blank;
            break;
        case 0xA0:
            *out++ = previous == None ? c : QChar(u' ');
            previous = NoBreak;
            break;
        default:
            *out++ = c;
            previous = None;
        }
    }
    result.truncate(out - result.constData());
    if (result.isEmpty() && BlankIfEmpty)
        result = QStringLiteral(" ");
    return result;
}

bool IsPlainASCII(QByteArrayView Bytes)
{
    using namespace xml::bytescan;
    qsizetype at = 0;
    for (; at + kBlockSize <= Bytes.size(); at += kBlockSize) {
        const Block block = loadBlock(Bytes.data() + at);
        if (anyMarked(nonAscii(block) | equalTo(block, '&')))
            return false;
    }
    return std::all_of(Bytes.begin() + at, Bytes.end(), [](char C) { return quint8(C) < 0x80 && C != '&'; });
}

namespace {

int Utf16UnitsOfByte(char Byte)
{
    const quint8 value = quint8(Byte);
    if ((value & 0xC0) == 0x80)
        return 0;
    return value >= 0xF0 ? 2 : 1;
}

int LaneSum(xml::bytescan::Block Counts)
{
    int sum = 0;
    for (int lane = 0; lane < int(xml::bytescan::kBlockSize); ++lane)
        sum += Counts[lane];
    return sum;
}

} // namespace

int Utf16Length(QByteArrayView Bytes)
{
    using namespace xml::bytescan;
    // A selection counts the whole output before it: a block at a time, each lane counting
    // its continuation bytes and four-byte leads for as many blocks as a byte can count.
    // Runs of ASCII, the most of it, count as their length four blocks at a time.
    const char* bytes = Bytes.data();
    const qsizetype size = Bytes.size();
    int units = 0;
    qsizetype at = 0;
    while (at + kBlockSize <= size) {
        Block continuations = {};
        Block fourByteLeads = {};
        for (int round = 0; round < 255 && at + kBlockSize <= size; ++round) {
            if (at + 4 * kBlockSize <= size &&
                !anyMarked(nonAscii(loadBlock(bytes + at) | loadBlock(bytes + at + kBlockSize) |
                                    loadBlock(bytes + at + 2 * kBlockSize) |
                                    loadBlock(bytes + at + 3 * kBlockSize)))) {
                at += 4 * kBlockSize;
                continue;
            }
            const Block block = loadBlock(bytes + at);
            // Marked lanes are all ones: subtracting them adds one.
            continuations -= Block((block & 0xC0) == 0x80);
            fourByteLeads -= Block(block >= 0xF0);
            at += kBlockSize;
        }
        units += LaneSum(fourByteLeads) - LaneSum(continuations);
    }
    units += int(at);
    for (; at < size; ++at)
        units += Utf16UnitsOfByte(bytes[at]);
    return units;
}

QByteArray FormatFloatDot(int Digits, double Value)
{
    return QByteArray::number(Value, 'f', Digits).rightJustified(2, ' ');
}

QByteArray XMLScale(double Value)
{
    return FormatFloatDot(2, Value) + '%';
}

QByteArray XMLBool(bool Value)
{
    return Value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

QByteArray XMLDataFlag(const QString& Value)
{
    return XMLBool(Value == QLatin1String("1"));
}

QByteArray XMLColor(rv::TColor Color)
{
    const rv::TColor rgb = rv::ColorToRGB(Color);
    return QString::asprintf("#%.2x%.2x%.2x", rv::GetRValue(rgb), rv::GetGValue(rgb), rv::GetBValue(rgb))
        .toLatin1();
}

QByteArray XMLPadding(const QMargins& Padding)
{
    const int top = RVUnitsToPixels(Padding.top());
    const int right = RVUnitsToPixels(Padding.right());
    const int bottom = RVUnitsToPixels(Padding.bottom());
    const int left = RVUnitsToPixels(Padding.left());
    if (top == 0 && right == 0 && bottom == 0 && left == 0)
        return {};
    if (top == right && top == bottom && top == left)
        return QByteArray::number(top);
    return QString::asprintf("%d %d %d %d", top, right, bottom, left).toLatin1();
}

QString XMLDateTime(double Value)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;
    delphi::DecodeDateTime(Value, year, month, day, hour, minute, second, milli);
    const QString datePart = QString::asprintf("%.4d-%.2d-%.2d", year, month, day);
    if (hour == 0 && minute == 0 && second == 0 && milli == 0)
        return datePart;
    const QString timePart = QString::asprintf("T%.2d:%.2d:%.2d.%.3d", hour, minute, second, milli);
    const int offset = delphi::ToQDateTime(Value).offsetFromUtc() / 60;
    if (offset == 0)
        return datePart + timePart + QLatin1Char('Z');
    const int distance = std::abs(offset);
    return datePart + timePart +
           QString::asprintf("%c%.2d:%.2d", offset > 0 ? '+' : '-', distance / 60, distance % 60);
}

double ReadXMLDateTimeDef(QStringView Text, double ADefault)
{
    const std::optional<double> fields = xml::parseXmlDateTime(Text);
    if (!fields)
        return ADefault;
    // The zone follows the milliseconds: "Z", or a sign with hours and minutes.
    int offsetSeconds = 0;
    if (Text.size() >= 29 && (Text[23] == u'+' || Text[23] == u'-')) {
        bool hoursOk = false;
        bool minutesOk = false;
        const int hours = Text.mid(24, 2).toInt(&hoursOk);
        const int minutes = Text.mid(27, 2).toInt(&minutesOk);
        if (hoursOk && minutesOk)
            offsetSeconds = (Text[23] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    QDateTime moment = delphi::ToQDateTime(*fields);
    moment.setTimeZone(QTimeZone(offsetSeconds));
    return delphi::FromQDateTime(moment.toLocalTime());
}

bool XMLHasAttr(const xml::Tokenizer& Parser, quint32 Attribute)
{
    return Parser.findAttribute(Attribute) >= 0;
}

QString XMLAttr(const xml::Tokenizer& Parser, quint32 Attribute)
{
    const int index = Parser.findAttribute(Attribute);
    return index < 0 ? QString() : Parser.attributeValue(index);
}

QStringView XMLAttrView(const xml::Tokenizer& Parser, quint32 Attribute)
{
    const int index = Parser.findAttribute(Attribute);
    return index < 0 ? QStringView() : Parser.attributeValueView(index);
}

QByteArray XMLAttrA(const xml::Tokenizer& Parser, quint32 Attribute)
{
    const int index = Parser.findAttribute(Attribute);
    if (index < 0)
        return QByteArray();
    // Plain values are their own UTF-8, without a way through UTF-16.
    const xml::Attribute& attribute = Parser.attributes()[size_t(index)];
    if (attribute.changedValue < 0 && !attribute.rawValue.isEmpty() && IsPlainASCII(attribute.rawValue))
        return attribute.rawValue.toByteArray();
    return Parser.attributeValue(index).toUtf8();
}

namespace {

// XMLAttrA for a look at once: plain values are not copied.
QByteArray XMLAttrBytes(const xml::Tokenizer& Parser, quint32 Attribute)
{
    const int index = Parser.findAttribute(Attribute);
    if (index < 0)
        return QByteArray();
    const xml::Attribute& attribute = Parser.attributes()[size_t(index)];
    if (attribute.changedValue < 0 && !attribute.rawValue.isEmpty() && IsPlainASCII(attribute.rawValue))
        return QByteArray::fromRawData(attribute.rawValue.data(), attribute.rawValue.size());
    return Parser.attributeValue(index).toUtf8();
}

} // namespace

bool XMLBoolAttr(const xml::Tokenizer& Parser, quint32 Attribute, bool ADefault)
{
    return StrToBoolDefXml(XMLAttrBytes(Parser, Attribute), ADefault);
}

int XMLIntAttr(const xml::Tokenizer& Parser, quint32 Attribute, int ADefault)
{
    return ParseIntDef(XMLAttrBytes(Parser, Attribute), ADefault);
}
