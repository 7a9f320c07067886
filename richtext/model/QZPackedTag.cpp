#include "richtext/model/QZPackedTag.h"

#include "richtext/model/RVItem.h"

namespace {

const QChar Esc(0x1B);
const QString DataName = QStringLiteral("DATA");
const QString LineBreak = QStringLiteral("\r\n");

QString WithoutEsc(QString value)
{
    return value.remove(Esc);
}

QString LinesToTag(const QString& value)
{
    return WithoutEsc(value).replace(LineBreak, QString(Esc));
}

QString WithoutLeadingEsc(const QString& text)
{
    return text.startsWith(Esc) ? text.mid(1) : text;
}

QString SetDataValue(QString packed, const QString& Value)
{
    const int dataAt = packed.indexOf(Esc + DataName + QLatin1Char('='));
    if (dataAt >= 0)
        packed.truncate(dataAt);
    packed = WithoutLeadingEsc(packed);
    if (!packed.isEmpty() && !packed.endsWith(Esc))
        packed += Esc;
    return packed + DataName + QLatin1Char('=') + LinesToTag(Value);
}

QString SetPairValue(QString packed, const QString& Name, const QString& Value)
{
    const int pairAt = packed.indexOf(Esc + Name + QLatin1Char('='));
    if (pairAt >= 0) {
        const int nameStart = pairAt + 1;
        const int nextEsc = packed.indexOf(Esc, nameStart);
        packed.remove(nameStart, nextEsc < 0 ? packed.size() - nameStart : nextEsc - nameStart + 1);
    }
    packed = WithoutLeadingEsc(packed);
    if (Value.isEmpty())
        return packed;
    const QString pair = Name + QLatin1Char('=') + WithoutEsc(Value);
    return packed.isEmpty() ? pair : pair + Esc + packed;
}

// Where the line that begins with Name= starts in the DATA text; -1 when none does.
qsizetype DataLineStart(const QString& data, const QString& Name)
{
    const QString key = Name + QLatin1Char('=');
    for (qsizetype at = data.indexOf(key); at >= 0; at = data.indexOf(key, at + 1))
        if (at == 0 || data.at(at - 1) == QLatin1Char('\n'))
            return at;
    return -1;
}

QString OneLine(QString value)
{
    value.replace(LineBreak, QStringLiteral("\t"));
    value.replace(QLatin1Char('\r'), QLatin1Char('\t'));
    return value.replace(QLatin1Char('\n'), QLatin1Char('\t'));
}

} // namespace

QString GetPackedTagValue(const QString& Tag, const QString& Name)
{
    const QString packed = Esc + Tag;
    const QString key = Esc + Name + QLatin1Char('=');
    const int pairAt = packed.indexOf(key);
    if (pairAt < 0)
        return QString();
    const int valueStart = pairAt + key.size();
    if (Name == DataName)
        return packed.mid(valueStart).replace(Esc, LineBreak);
    const int valueEnd = packed.indexOf(Esc, valueStart);
    return packed.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
}

QString SetPackedTagValue(const QString& Tag, const QString& Name, const QString& Value)
{
    if (Tag.isEmpty())
        return Name + QLatin1Char('=') + (Name == DataName ? LinesToTag(Value) : WithoutEsc(Value));
    if (Name == DataName)
        return SetDataValue(Esc + Tag, Value);
    return SetPairValue(Esc + Tag, Name, Value);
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
    const QString data = GetPackedTagValue(Tag, DataName);
    if (Name.isEmpty())
        return data;
    const qsizetype lineStart = DataLineStart(data, Name);
    if (lineStart < 0)
        return QString();
    const qsizetype valueStart = lineStart + Name.size() + 1;
    const qsizetype lineEnd = data.indexOf(LineBreak, valueStart);
    return data.mid(valueStart, lineEnd < 0 ? -1 : lineEnd - valueStart);
}

QString SetPackedDataValue(const QString& Tag, const QString& Name, const QString& Value)
{
    QString data = GetPackedTagValue(Tag, DataName);
    const QString line = Name + QLatin1Char('=') + OneLine(Value);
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
        data = line + (data.isEmpty() ? QString() : LineBreak + data);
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
