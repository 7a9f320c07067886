#pragma once

#include "richtext/model/QZPackedTag.h"
#include "topic/QZObjectTypes.h"

#include <QString>
#include <optional>

namespace rv {
class TCustomRVItemInfo;
}
class TQZLink;

// The packed tag of a text variable.
QString VariableTextTag();

// A link item is an object item or a text item with a tag (a text hyperlink).
bool IsLinkItem(const rv::TCustomRVItemInfo& Item);

// Any item seen through the object item's accessors: an object item's own fields, or the
// packed tag of any other item (a text hyperlink, whose text style is its style number;
// a table, whose tag holds its ID).
class TQZLinkRef
{
public:
    explicit TQZLinkRef(rv::TCustomRVItemInfo& Item);

    // Null for an item that is no object item.
    TQZLink* Link() const { return FLink; }

    // Kind and look read as 0 when absent or no number, validity as true.
    TQZObjectType ObjectType() const;
    void SetObjectType(TQZObjectType Value);
    TQZObjectDisplay ObjectDisplay() const;
    void SetObjectDisplay(TQZObjectDisplay Value);
    bool IsValidLink() const;
    void SetIsValidLink(bool Value);
    QString ID() const;
    void SetID(const QString& Value);
    QString HtmlClass() const;
    void SetHtmlClass(const QString& Value);
    QString Title() const;
    void SetTitle(const QString& Value);
    int TextStyleNo() const;
    void SetTextStyleNo(int Value);
    QString DataString() const;
    // An empty name stands for the whole DATA text. Reading never fails.
    QString DataValue(const QString& Name) const;
    void SetDataValue(const QString& Name, const QString& Value);
    // The same as a view: into the tag of a text hyperlink, else into Storage.
    QStringView DataValueView(QLatin1String Name, QString& Storage) const;

private:
    // The item's tag, read again only after it changed.
    const TQZPackedTag& Packed() const;
    // Names are literals, their lengths known where they are written.
    QString Pair(QLatin1String Name) const;
    void SetPair(QLatin1String Name, const QString& Value);
    int NumberPair(QLatin1String Name, int Default) const;
    // A text property: the object's field, else the pair.
    QString Text(QString (TQZLink::*Field)() const, QLatin1String Name) const;
    void SetText(void (TQZLink::*SetField)(const QString&), QLatin1String Name, const QString& Value);

    rv::TCustomRVItemInfo& FItem;
    TQZLink* FLink;
    mutable std::optional<TQZPackedTag> FPacked;
};
