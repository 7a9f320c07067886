#include "richtext/model/QZPackedTag.h"

#include "richtext/model/RVItem.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

const QChar Esc(0x1B);
const QString DataName = QStringLiteral("DATA");
const QString LineBreak = QStringLiteral("\r\n");

// The parts in one string, allocated once.
QString Joined(std::initializer_list<QStringView> Parts)
{
    qsizetype size = 0;
    for (const QStringView part : Parts)
        size += part.size();
    // Copied into place: an append of Qt's costs more than the copy itself for such parts.
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QStringView part : Parts)
        out = std::copy(part.begin(), part.end(), out);
    return result;
}

QString WithoutEsc(QString value)
{
    return value.remove(Esc);
}

// Most values are one line: the search for the line break is then left out.
QString LinesToTag(const QString& value)
{
    QString text = WithoutEsc(value);
    return text.contains(u'\r') ? text.replace(LineBreak, QString(Esc)) : text;
}

// Most names differ from DATA in length already, found without a comparison; the
// others are mostly Latin-1 literals, compared here as bytes.
bool IsDataName(QAnyStringView Name)
{
    if (Name.size() != DataName.size())
        return false;
    return Name.visit([](auto name) {
        if constexpr (std::is_same_v<decltype(name), QLatin1StringView>)
            return std::memcmp(name.data(), "DATA", 4) == 0;
        else
            return QAnyStringView::equal(name, DataName);
    });
}

// Text begins at At with Name=. The names asked for are mostly Latin-1, compared here
// unit by unit: a tag is looked through for several names per item written.
bool PairAt(QStringView Text, qsizetype At, QAnyStringView Name)
{
    const qsizetype nameEnd = At + Name.size();
    if (nameEnd >= Text.size() || Text[nameEnd] != QLatin1Char('='))
        return false;
    const QStringView candidate = Text.sliced(At, Name.size());
    return Name.visit([candidate](auto name) {
        if constexpr (std::is_same_v<decltype(name), QLatin1StringView>) {
            for (qsizetype at = 0; at < name.size(); ++at) {
                if (candidate[at].unicode() != uchar(name.data()[at]))
                    return false;
            }
            return true;
        } else if constexpr (std::is_same_v<decltype(name), QStringView>) {
            return candidate == name;
        } else {
            return QAnyStringView::equal(candidate, name);
        }
    });
}

// Where the line that begins with Name= starts in Text, lines ending at Separator;
// -1 when none does.
qsizetype LineStart(QStringView Text, QChar Separator, QAnyStringView Name)
{
    for (qsizetype at = 0;;) {
        if (PairAt(Text, at, Name))
            return at;
        const QChar* end = std::find(Text.begin() + at, Text.end(), Separator);
        if (end == Text.end())
            return -1;
        at = end - Text.begin() + 1;
    }
}

// Where the line that begins with Name= starts in the DATA text; -1 when none does.
qsizetype DataLineStart(const QString& data, QAnyStringView Name)
{
    return LineStart(data, QLatin1Char('\n'), Name);
}

// Where the first pair of that name begins in the tag; -1 when none does.
qsizetype PairStart(const QString& Tag, QAnyStringView Name)
{
    return LineStart(Tag, Esc, Name);
}

// The value of the first pair of that name, which is not DATA, as it stands in the tag.
QStringView PlainPairValue(const QString& Tag, QAnyStringView Name)
{
    const qsizetype pairAt = PairStart(Tag, Name);
    if (pairAt < 0)
        return QStringView();
    const qsizetype valueStart = pairAt + Name.size() + 1;
    const qsizetype valueEnd = Tag.indexOf(Esc, valueStart);
    return QStringView(Tag).sliced(valueStart, (valueEnd < 0 ? Tag.size() : valueEnd) - valueStart);
}

// The value of the first pair of that name; the DATA pair's value runs to the end.
QString PairValue(const QString& Tag, QAnyStringView Name)
{
    if (!IsDataName(Name))
        return PlainPairValue(Tag, Name).toString();
    const qsizetype pairAt = PairStart(Tag, Name);
    if (pairAt < 0)
        return QString();
    return Tag.mid(pairAt + Name.size() + 1).replace(Esc, LineBreak);
}

// The pairs before the DATA pair, an ESC after the last, and the new DATA pair.
QString SetDataValue(const QString& Tag, const QString& Value)
{
    const qsizetype dataAt = PairStart(Tag, DataName);
    const QStringView pairs =
        dataAt < 0 ? QStringView(Tag) : QStringView(Tag).first(std::max<qsizetype>(dataAt - 1, 0));
    const bool separated = pairs.isEmpty() || pairs.endsWith(Esc);
    return Joined(
        {pairs, separated ? QStringView() : QStringView(&Esc, 1), DataName, u"=", LinesToTag(Value)});
}

// The new pair first, the tag without its old pair after it.
QString SetPairValue(const QString& Tag, const QString& Name, const QString& Value)
{
    QString rest = Tag;
    const qsizetype pairAt = PairStart(Tag, Name);
    if (pairAt >= 0) {
        const qsizetype pairEnd = Tag.indexOf(Esc, pairAt);
        rest = Tag.first(pairAt);
        if (pairEnd >= 0)
            rest += QStringView(Tag).sliced(pairEnd + 1);
    }
    if (Value.isEmpty())
        return rest;
    const QString value = WithoutEsc(Value);
    return rest.isEmpty() ? Joined({Name, u"=", value})
                          : Joined({Name, u"=", value, QStringView(&Esc, 1), rest});
}

QString OneLine(QString value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    value.replace(LineBreak, QStringLiteral("\t"));
    value.replace(QLatin1Char('\r'), QLatin1Char('\t'));
    return value.replace(QLatin1Char('\n'), QLatin1Char('\t'));
}

QChar* CopyWithoutEsc(QStringView Value, QChar* Out)
{
    return std::remove_copy(Value.begin(), Value.end(), Out, Esc);
}

// Latin-1 values, such as attribute bytes as they stand, are widened on the way.
QChar* CopyWithoutEsc(QAnyStringView Value, QChar* Out)
{
    return Value.visit([Out](auto value) {
        using View = decltype(value);
        if constexpr (std::is_same_v<View, QStringView>) {
            return CopyWithoutEsc(value, Out);
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            // Every unit is written, and the place kept for the next where it was an ESC.
            QChar* out = Out;
            for (const char c : value) {
                *out = QLatin1Char(c);
                out += c != '\x1B';
            }
            return out;
        } else {
            return CopyWithoutEsc(QStringView(value.toString()), Out);
        }
    });
}

QChar* CopyName(QLatin1String Name, QChar* Out)
{
    for (const char c : Name)
        *Out++ = QLatin1Char(c);
    *Out++ = QLatin1Char('=');
    return Out;
}

// Never longer than the line as given.
QChar* CopyDataLine(const TQZPackedPair& Line, QChar* Out)
{
    if (Line.Name.isEmpty()) {
        const QString text = LinesToTag(Line.Value.toString());
        return std::copy(text.begin(), text.end(), Out);
    }
    Out = CopyName(Line.Name, Out);
    // One look at each unit: nearly every line is one already.
    const bool oneLine = Line.Value.visit([](auto value) {
        return std::none_of(value.begin(), value.end(), [](auto c) { return c == u'\r' || c == u'\n'; });
    });
    if (oneLine)
        return CopyWithoutEsc(Line.Value, Out);
    return CopyWithoutEsc(QStringView(OneLine(Line.Value.toString())), Out);
}

// The lowest bit of lane N's byte set where unit N of the eight at Units is an ESC.
quint64 EscLanes(const char16_t* Units)
{
    using UnitBlock = quint16 __attribute__((vector_size(16)));
    using ByteBlock = quint8 __attribute__((vector_size(8)));
    UnitBlock block;
    std::memcpy(&block, Units, sizeof block);
    const ByteBlock marks = __builtin_convertvector(UnitBlock(block == 0x1B), ByteBlock);
    quint64 lanes;
    std::memcpy(&lanes, &marks, sizeof lanes);
    return qFromLittleEndian(lanes) & 0x0101010101010101ull;
}

} // namespace

QString PackedTag(std::span<const TQZPackedPair> Pairs, std::span<const TQZPackedPair> DataLines)
{
    // Each part with its "=" and an ESC after it, but the last; the size of the tag
    // unless a value loses units on the way.
    qsizetype size = DataLines.empty() ? 0 : DataName.size() + 1;
    for (const TQZPackedPair& part : Pairs)
        size += part.Value.isEmpty() ? 0 : part.Name.size() + part.Value.size() + 2;
    for (const TQZPackedPair& part : DataLines)
        size += part.Name.size() + part.Value.size() + 2;
    size = std::max<qsizetype>(size - 1, 0);
    // Written in place and cut to size: appends cost more than the copies themselves.
    QString tag(size, Qt::Uninitialized);
    QChar* const begin = tag.data();
    QChar* out = begin;
    for (const TQZPackedPair& pair : Pairs) {
        if (pair.Value.isEmpty())
            continue;
        if (out != begin)
            *out++ = Esc;
        out = CopyWithoutEsc(pair.Value, CopyName(pair.Name, out));
    }
    if (!DataLines.empty()) {
        if (out != begin)
            *out++ = Esc;
        out = CopyName(QLatin1String("DATA"), out);
        for (const TQZPackedPair& line : DataLines) {
            if (&line != &DataLines.front())
                *out++ = Esc;
            out = CopyDataLine(line, out);
        }
    }
    // Values with an ESC or a line break, or of UTF-8, come out shorter than their room.
    if (out - begin < size)
        tag.truncate(out - begin);
    return tag;
}

QString GetPackedTagValue(const QString& Tag, const QString& Name)
{
    return PairValue(Tag, Name);
}

QString SetPackedTagValue(const QString& Tag, const QString& Name, const QString& Value)
{
    if (Tag.isEmpty())
        return Joined({Name, u"=", Name == DataName ? LinesToTag(Value) : WithoutEsc(Value)});
    if (Name == DataName)
        return SetDataValue(Tag, Value);
    return SetPairValue(Tag, Name, Value);
}

QString GetPackedTagValue(const rv::TCustomRVItemInfo& Item, const QString& Name)
{
    return GetPackedTagValue(Item.Tag, Name);
}

void SetPackedTagValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value)
{
    Item.Tag = SetPackedTagValue(Item.Tag, Name, Value);
}

QString GetPackedDataValue(const QString& Tag, const QString& Name)
{
    return TQZPackedTag(Tag).DataValue(Name);
}

QString SetPackedDataValue(const QString& Tag, const QString& Name, const QString& Value)
{
    QString data = GetPackedTagValue(Tag, DataName);
    const QString line = Joined({Name, u"=", OneLine(Value)});
    if (Name.isEmpty()) {
        data = Value;
    } else if (data.isEmpty()) {
        data = line;
    } else {
        const qsizetype lineStart = DataLineStart(data, Name);
        if (lineStart >= 0) {
            const qsizetype lineEnd = data.indexOf(LineBreak, lineStart);
            data.remove(lineStart,
                        lineEnd < 0 ? data.size() - lineStart : lineEnd - lineStart + LineBreak.size());
        }
        data = data.isEmpty() ? line : Joined({line, LineBreak, data});
    }
    return SetPackedTagValue(Tag, DataName, data);
}

QString GetPackedDataValue(const rv::TCustomRVItemInfo& Item, const QString& Name)
{
    return GetPackedDataValue(Item.Tag, Name);
}

void SetPackedDataValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value)
{
    Item.Tag = SetPackedDataValue(Item.Tag, Name, Value);
}

TQZPackedTag::TQZPackedTag(const QString& Tag) : FTag(Tag)
{
    // ESCs are looked for eight units at a time: a link's tag runs to a few dozen units.
    const char16_t* const units = QStringView(FTag).utf16();
    const qsizetype size = FTag.size();
    qsizetype start = 0;
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        for (quint64 escs = EscLanes(units + at); escs; escs &= escs - 1) {
            const qsizetype partEnd = at + std::countr_zero(escs) / 8;
            FParts.push_back({start, partEnd});
            start = partEnd + 1;
        }
    }
    for (; at < size; ++at) {
        if (units[at] == Esc) {
            FParts.push_back({start, at});
            start = at + 1;
        }
    }
    FParts.push_back({start, size});
    FDataAt = ValueStart(QLatin1String("DATA"));
    // DATA in the last part has a single line.
    if (FDataAt >= 0 && FDataAt < FParts.back().Start)
        FDataLines = FTag.mid(FDataAt).replace(Esc, LineBreak);
}

qsizetype TQZPackedTag::ValueStart(QAnyStringView Name) const
{
    for (const TPart& part : FParts) {
        if (part.End - part.Start > Name.size() && PairAt(FTag, part.Start, Name))
            return part.Start + Name.size() + 1;
    }
    return -1;
}

QStringView TQZPackedTag::Data() const
{
    if (!FDataLines.isNull())
        return FDataLines;
    return FDataAt < 0 ? QStringView() : QStringView(FTag).sliced(FDataAt);
}

QString TQZPackedTag::Value(QAnyStringView Name) const
{
    return IsDataName(Name) ? Data().toString() : ValueView(Name).toString();
}

QStringView TQZPackedTag::ValueView(QAnyStringView Name) const
{
    if (IsDataName(Name))
        return Data();
    // A pair's value runs to the end of its part: the first ESC after it.
    for (const TPart& part : FParts) {
        if (part.End - part.Start > Name.size() && PairAt(FTag, part.Start, Name)) {
            const qsizetype valueStart = part.Start + Name.size() + 1;
            return QStringView(FTag).sliced(valueStart, part.End - valueStart);
        }
    }
    return QStringView();
}

QString TQZPackedTag::DataValue(QAnyStringView Name) const
{
    return DataValueView(Name).toString();
}

QStringView TQZPackedTag::DataValueView(QAnyStringView Name) const
{
    const QStringView data = Data();
    if (Name.isEmpty())
        return data;
    const qsizetype lineStart = LineStart(data, QLatin1Char('\n'), Name);
    if (lineStart < 0)
        return QStringView();
    // The value ends at the first CR LF.
    const qsizetype valueStart = lineStart + Name.size() + 1;
    qsizetype lineEnd = data.indexOf(u'\r', valueStart);
    while (lineEnd >= 0 && (lineEnd + 1 == data.size() || data[lineEnd + 1] != u'\n'))
        lineEnd = data.indexOf(u'\r', lineEnd + 1);
    return data.sliced(valueStart, (lineEnd < 0 ? data.size() : lineEnd) - valueStart);
}
