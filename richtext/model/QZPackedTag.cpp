#include "richtext/model/QZPackedTag.h"

#include "richtext/model/RVItem.h"

namespace {

const QChar Esc(0x1B);
const QString DataName = QStringLiteral("DATA");

QString LinesToTag(QString value)
{
    return value.replace(QStringLiteral("\r\n"), QString(Esc));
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
    const QString pair = Name + QLatin1Char('=') + Value;
    return packed.isEmpty() ? pair : pair + Esc + packed;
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
        return packed.mid(valueStart).replace(Esc, QStringLiteral("\r\n"));
    const int valueEnd = packed.indexOf(Esc, valueStart);
    return packed.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
}

QString SetPackedTagValue(const QString& Tag, const QString& Name, const QString& Value)
{
    if (Tag.isEmpty())
        return Name + QLatin1Char('=') + (Name == DataName ? LinesToTag(Value) : Value);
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
