/*
 * Gives one set of accessors over any rich-text item. An object item (a non-text link) keeps each
 * property in its own fields. Any other item keeps them as name=value pairs packed into its tag,
 * and they are read and written there. The constructor picks the path once by storing either the
 * cast object pointer or null, and every getter and setter branches on that pointer. Reads of the
 * tag go through a cached parse that is rebuilt only when the tag text no longer matches it.
 * Writes go straight into the item's tag, so the next read sees the change.
 */
#include "topic/QZLinkRef.h"

#include "richtext/model/QZPackedTag.h"
#include "topic/QZLink.h"

#include <algorithm>

// The three pairs (display, validity, kind) are joined by the character 0x1B, which separates
// pairs within one packed tag.
QString VariableTextTag()
{
    return QStringLiteral("DISPLAY=0") + QChar(0x1B) + QStringLiteral("VALID=1") + QChar(0x1B) +
           QStringLiteral("TYPE=8");
}

bool IsLinkItem(const rv::TCustomRVItemInfo& Item)
{
    // A text item counts only when its tag is non-empty; a non-text link counts whatever its tag
    // holds.
    return TQZLink::IsNonTextLink(Item) || (Item.IsText() && !Item.Tag.isEmpty());
}

// The cast happens only after IsNonTextLink has accepted the item; every other item gets a null
// FLink and goes through the packed tag.
TQZLinkRef::TQZLinkRef(rv::TCustomRVItemInfo& Item)
    : FItem(Item), FLink(TQZLink::IsNonTextLink(Item) ? static_cast<TQZLink*>(&Item) : nullptr)
{}

const TQZPackedTag& TQZLinkRef::Packed() const
{
    // The cache is rebuilt when it is empty or no longer holds the current tag text, so a write to
    // FItem.Tag needs no separate invalidation. A rebuild replaces the previous parse, and views
    // into it end with it.
    if (!FPacked || !FPacked->Holds(FItem.Tag))
        FPacked.emplace(FItem.Tag);
    return *FPacked;
}

QString TQZLinkRef::Pair(QLatin1String Name) const
{
    return Packed().Value(Name);
}

void TQZLinkRef::SetPair(QLatin1String Name, const QString& Value)
{
    SetPackedTagValue(FItem, Name, Value);
}

// Field is the TQZLink getter to call for an object item; for example ID() passes &TQZLink::ID
// together with the pair name "ID".
QString TQZLinkRef::Text(QString (TQZLink::*Field)() const, QLatin1String Name) const
{
    return FLink ? (FLink->*Field)() : Pair(Name);
}

void TQZLinkRef::SetText(void (TQZLink::*SetField)(const QString&), QLatin1String Name, const QString& Value)
{
    if (FLink)
        (FLink->*SetField)(Value);
    else
        SetPair(Name, Value);
}

int TQZLinkRef::NumberPair(QLatin1String Name, int Default) const
{
    const QStringView text = Packed().ValueView(Name);
    // Kinds and flags are a digit or two, read here without the general parser, which
    // also takes blanks, signs and overflow into account.
    if (!text.isEmpty() && text.size() <= 4 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int value = 0;
        for (const QChar digit : text)
            value = 10 * value + (digit.unicode() - u'0');
        return value;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : Default;
}

TQZObjectType TQZLinkRef::ObjectType() const
{
    // The quint8 cast keeps only the low byte, so a stored 300 reads as 44; an absent TYPE reads
    // as otTopicLink.
    return FLink ? FLink->ObjectType()
                 : TQZObjectType(quint8(NumberPair(QLatin1String("TYPE"), otTopicLink)));
}

void TQZLinkRef::SetObjectType(TQZObjectType Value)
{
    if (FLink)
        FLink->SetObjectType(Value);
    else
        SetPair(QLatin1String("TYPE"), QString::number(Value));
}

TQZObjectDisplay TQZLinkRef::ObjectDisplay() const
{
    return FLink ? FLink->ObjectDisplay()
                 : TQZObjectDisplay(quint8(NumberPair(QLatin1String("DISPLAY"), odText)));
}

void TQZLinkRef::SetObjectDisplay(TQZObjectDisplay Value)
{
    if (FLink)
        FLink->SetObjectDisplay(Value);
    else
        SetPair(QLatin1String("DISPLAY"), QString::number(Value));
}

bool TQZLinkRef::IsValidLink() const
{
    // An absent or non-numeric VALID reads as 1, so a tag without the pair counts as valid, and so
    // does any nonzero number.
    return FLink ? FLink->IsValidLink() : NumberPair(QLatin1String("VALID"), 1) != 0;
}

void TQZLinkRef::SetIsValidLink(bool Value)
{
    if (FLink)
        FLink->SetIsValidLink(Value);
    else
        SetPair(QLatin1String("VALID"), Value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TQZLinkRef::ID() const
{
    return Text(&TQZLink::ID, QLatin1String("ID"));
}

void TQZLinkRef::SetID(const QString& Value)
{
    SetText(&TQZLink::SetID, QLatin1String("ID"), Value);
}

QString TQZLinkRef::HtmlClass() const
{
    return Text(&TQZLink::HtmlClass, QLatin1String("HTMLCLASS"));
}

void TQZLinkRef::SetHtmlClass(const QString& Value)
{
    SetText(&TQZLink::SetHtmlClass, QLatin1String("HTMLCLASS"), Value);
}

QString TQZLinkRef::Title() const
{
    return Text(&TQZLink::Title, QLatin1String("TITLE"));
}

void TQZLinkRef::SetTitle(const QString& Value)
{
    SetText(&TQZLink::SetTitle, QLatin1String("TITLE"), Value);
}

int TQZLinkRef::TextStyleNo() const
{
    // For an item that is neither an object item nor text, such as a table, the item's StyleNo is
    // returned as well.
    return FLink ? FLink->TextStyleNo() : FItem.StyleNo;
}

void TQZLinkRef::SetTextStyleNo(int Value)
{
    // Only text items take the new style number; on any other non-object item the call is ignored.
    if (FLink)
        FLink->SetTextStyleNo(Value);
    else if (FItem.IsText())
        FItem.StyleNo = Value;
}

QString TQZLinkRef::DataString() const
{
    // The whole DATA pair is returned unsplit.
    return FLink ? FLink->DataString() : Pair(QLatin1String("DATA"));
}

QString TQZLinkRef::DataValue(const QString& Name) const
{
    return FLink ? FLink->DataValue(Name) : Packed().DataValue(Name);
}

// For a non-object item the view points into the cached packed tag and lasts until the tag is
// parsed again. For an object item the value is copied into the caller's Storage and the view
// points there.
QStringView TQZLinkRef::DataValueView(QLatin1String Name, QString& Storage) const
{
    if (!FLink)
        return Packed().DataValueView(Name);
    Storage = FLink->DataValue(Name);
    return Storage;
}

void TQZLinkRef::SetDataValue(const QString& Name, const QString& Value)
{
    // For a non-object item the named value is written inside the DATA pair of the item's tag.
    if (FLink)
        FLink->SetDataValue(Name, Value);
    else
        SetPackedDataValue(FItem, Name, Value);
}
