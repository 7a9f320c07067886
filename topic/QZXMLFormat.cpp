#include "topic/QZXMLFormat.h"

#include "core/delphi/DateTime.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/XmlByteScan.h"
#include "project/xml/XmlDateTime.h"
#include "project/xml/XmlEntities.h"
#include "project/xml/XmlTokenizer.h"
#include "topic/QZRVUnits.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Units that must be escaped or encoded marked with all ones: "&", "<", ">", "'", the double
// quote and all but ASCII. "#" is marked too, as the cheaper test lets it in; it is written
// as it stands.
template <typename Units> Units Marked(Units Block)
{
    return Units(Block > 0x7F) | Units((Block | 2) == quint16(u'>')) |
           Units((Block & quint16(~5)) == quint16(u'"'));
}

// A block of units narrowed to bytes, with a byte of 0xFF for each marked unit.
template <typename Units, typename Bytes, typename Word> struct TNarrowed
{
    explicit TNarrowed(const char16_t* At)
    {
        Units units;
        std::memcpy(&units, At, sizeof units);
        const Bytes bytes = __builtin_convertvector(units, Bytes);
        const Bytes marked = __builtin_convertvector(Marked(units), Bytes);
        std::memcpy(&Text, &bytes, sizeof Text);
        std::memcpy(&Marks, &marked, sizeof Marks);
        // Lane 0 in the lowest byte, where counting the marks begins.
        Marks = qFromLittleEndian(Marks);
    }
    void Store(char* Out) const { std::memcpy(Out, &Text, sizeof Text); }

    Word Text;
    Word Marks;
};

using TBlock =
    TNarrowed<quint16 __attribute__((vector_size(16))), quint8 __attribute__((vector_size(8))), quint64>;
using THalfBlock =
    TNarrowed<quint16 __attribute__((vector_size(8))), quint8 __attribute__((vector_size(4))), quint32>;

// UTF-8 of the non-ASCII units from At up to the next ASCII unit, At moved past them.
// Surrogates go through Qt's encoder from the first one on, which writes "?" for an
// unpaired one.
char* WriteNonASCII(char* Out, const char16_t*& At, const char16_t* End)
{
    for (; At < End && *At >= 0x80; ++At) {
        const char16_t c = *At;
        if (QChar::isSurrogate(c)) {
            const char16_t* runEnd = At;
            while (runEnd < End && *runEnd >= 0x80)
                ++runEnd;
            const QByteArray bytes = QStringView(At, runEnd).toUtf8();
            At = runEnd;
            return std::copy(bytes.begin(), bytes.end(), Out);
        }
        if (c < 0x800) {
            *Out++ = char(0xC0 | c >> 6);
        } else {
            *Out++ = char(0xE0 | c >> 12);
            *Out++ = char(0x80 | (c >> 6 & 0x3F));
        }
        *Out++ = char(0x80 | (c & 0x3F));
    }
    return Out;
}

// The unit at At as it is written, or the run of non-ASCII units it begins; At moved past.
char* WriteUnit(char* Out, const char16_t*& At, const char16_t* End)
{
    const char16_t c = *At;
    if (c >= 0x80)
        return WriteNonASCII(Out, At, End);
    ++At;
    if (const char* entity = xml::EntityOf(c, true))
        return std::copy(entity, entity + std::strlen(entity), Out);
    *Out++ = char(c);
    return Out;
}

char* WriteUnits(char* Out, const char16_t* At, const char16_t* End)
{
    while (At < End)
        Out = WriteUnit(Out, At, End);
    return Out;
}

// A text shorter than a block: two half blocks that overlap in the middle when nothing
// in them needs more than narrowing, else unit by unit.
char* WriteShortText(char* Out, const char16_t* At, qsizetype Size)
{
    if (Size >= 4) {
        const THalfBlock first(At);
        const THalfBlock last(At + Size - 4);
        if (!(first.Marks | last.Marks)) {
            first.Store(Out);
            last.Store(Out + Size - 4);
            return Out + Size;
        }
    }
    return WriteUnits(Out, At, At + Size);
}

} // namespace

QString EncodeXMLText(const QString& Text)
{
    QString result;
    result.reserve(Text.size());
    for (const QChar c : Text) {
        const char* entity = xml::EntityOf(c.unicode(), true);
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
    const char16_t* at = Text.utf16();
    const char16_t* const end = at + Text.size();
    if (Text.size() < 8)
        return WriteShortText(Out, at, Text.size());
    // A block is stored before it is looked at: the room of its units holds it, and the
    // bytes from its first marked unit on are written over.
    while (end - at >= 8) {
        const TBlock block(at);
        block.Store(Out);
        if (!block.Marks) {
            at += 8;
            Out += 8;
            continue;
        }
        const int plain = std::countr_zero(block.Marks) / 8;
        at += plain;
        Out = WriteUnit(Out + plain, at, end);
    }
    if (at == end)
        return Out;
    // The rest as the last block of the text, over units already written: when none of them
    // was marked, each was written as its own byte, so writing them again changes nothing.
    const qsizetype rest = end - at;
    const TBlock last(end - 8);
    if (last.Marks)
        return WriteUnits(Out, at, end);
    last.Store(Out - (8 - rest));
    return Out + rest;
}

QByteArray EncodeXMLTextA(const QByteArray& Text)
{
    QByteArray result;
    result.reserve(Text.size());
    for (const char c : Text) {
        if (const char* entity = xml::EntityOf(quint8(c), true))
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

using UnitBlock = quint16 __attribute__((vector_size(16)));
constexpr qsizetype kBlockUnits = 8;

UnitBlock LoadUnits(const QChar* Units)
{
    UnitBlock block;
    std::memcpy(&block, Units, sizeof block);
    return block;
}

// Collapses() for eight units at once, each with the unit before it.
bool BlockCollapses(UnitBlock Units, UnitBlock Previous)
{
    // The units compared are of the block's own type: clang 14 fails on character literals here.
    const UnitBlock marked = UnitBlock(Units == 0) | UnitBlock(Units == quint16(u'\t')) |
                             UnitBlock(Units == quint16(u'\r')) | UnitBlock(Units == quint16(u'\n')) |
                             UnitBlock(Units == 0xA0) |
                             (UnitBlock(Units == quint16(u' ')) & UnitBlock(Previous == quint16(u' ')));
    quint64 halves[2];
    std::memcpy(halves, &marked, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// How many units at the start collapsing leaves as they are, the whole size when it
// changes nothing; the end may fall short of the first change by less than a block.
qsizetype UnchangedPrefix(QStringView Text)
{
    const QChar* units = Text.data();
    const qsizetype size = Text.size();
    if (Collapses(units[0].unicode(), 0))
        return 0;
    // Blocks begin after the first unit, so that each has the unit before it.
    qsizetype at = 1;
    for (; at + kBlockUnits <= size; at += kBlockUnits) {
        if (BlockCollapses(LoadUnits(units + at), LoadUnits(units + at - 1)))
            return at;
    }
    // The rest as the last block of the text, overlapping blocks already looked at.
    if (at < size && size > kBlockUnits) {
        const qsizetype last = size - kBlockUnits;
        return BlockCollapses(LoadUnits(units + last), LoadUnits(units + last - 1)) ? at : size;
    }
    for (; at < size; ++at) {
        if (Collapses(units[at].unicode(), units[at - 1].unicode()))
            return at;
    }
    return size;
}

} // namespace

QString CollapseWhiteSpace(QString Text, bool BlankIfEmpty)
{
    if (Text.isEmpty())
        return BlankIfEmpty ? QStringLiteral(" ") : QString();
    // Most runs need no change and keep their string.
    const qsizetype from = UnchangedPrefix(Text);
    if (from == Text.size())
        return Text;
    enum Previous
    {
        None,
        Blank,
        NoBreak
    };
    // Rewritten where it stands, as collapsing never lengthens a text; the units ahead
    // of the output are still as read.
    QChar* const units = Text.data();
    const QChar* const end = units + Text.size();
    const QChar* in = units + from;
    QChar* out = units + from;
    Previous previous = from > 0 && units[from - 1] == u' ' ? Blank : None;
    while (in < end) {
        // Blocks without anything to change are moved whole; only the state before the
        // block's first unit must come from the state, as output may lie where it was read.
        if (in > units && end - in >= kBlockUnits) {
            const UnitBlock block = LoadUnits(in);
            UnitBlock before = LoadUnits(in - 1);
            before[0] = previous == Blank ? u' ' : u'x';
            if (!BlockCollapses(block, before)) {
                std::memcpy(static_cast<void*>(out), &block, sizeof block);
                previous = in[kBlockUnits - 1] == u' ' ? Blank : None;
                in += kBlockUnits;
                out += kBlockUnits;
                continue;
            }
        }
        const QChar c = *in++;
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
    Text.truncate(out - units);
    if (Text.isEmpty() && BlankIfEmpty)
        return QStringLiteral(" ");
    return Text;
}

QString CollapsedText(const xml::Tokenizer& Parser, bool BlankIfEmpty)
{
    bool foldable = false;
    QString text = Parser.text(foldable);
    // Decoding tells the most runs, which have nothing to collapse, apart. One string
    // returned on every path is decoded straight into the caller's.
    if (foldable || text.isEmpty())
        text = CollapseWhiteSpace(std::move(text), BlankIfEmpty);
    return text;
}

namespace {

// No byte of the word is above ASCII or an ampersand; a zero byte is neither.
bool PlainWord(quint64 Word)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = ones * 0x80;
    // An ampersand turns into a zero byte, which taking one from it borrows into its high bit.
    const quint64 ampersands = Word ^ (ones * '&');
    return ((Word | ((ampersands - ones) & ~ampersands)) & highs) == 0;
}

template <typename Word> quint64 LoadWord(const char* Bytes)
{
    Word word;
    std::memcpy(&word, Bytes, sizeof word);
    return word;
}

} // namespace

bool IsPlainASCII(QByteArrayView Bytes)
{
    using namespace xml::bytescan;
    const char* const data = Bytes.data();
    qsizetype at = 0;
    for (; at + kBlockSize <= Bytes.size(); at += kBlockSize) {
        const Block block = loadBlock(data + at);
        if (anyMarked(nonAscii(block) | equalTo(block, '&')))
            return false;
    }
    // The rest, mostly a short value whole, in two words that may overlap.
    const qsizetype rest = Bytes.size() - at;
    const char* const tail = data + at;
    if (rest >= 8)
        return PlainWord(LoadWord<quint64>(tail)) && PlainWord(LoadWord<quint64>(tail + rest - 8));
    if (rest >= 4)
        return PlainWord(LoadWord<quint32>(tail) | LoadWord<quint32>(tail + rest - 4) << 32);
    if (rest > 0)
        return PlainWord(quint8(tail[0]) | quint64(quint8(tail[rest / 2])) << 8 |
                         quint64(quint8(tail[rest - 1])) << 16);
    return true;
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
