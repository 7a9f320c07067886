#pragma once

#include "project/styles/QZStyleTypes.h"
#include "project/xml/QZCustomCollection.h"

#include <QString>

// Style text of a style class for one medium ("screen", "print")
// and kind (paragraph, text, table, picture).
class TQZStyleSetItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZStyleSetItem"); }
    // Copies media type, text, overloaded flag and kind.
    void Assign(const delphi::TPersistent& Source) override;

    const QString& MediaType() const { return FMediaType; }
    void SetMediaType(const QString& Value);
    TQZStyleSetCSSType CSSType() const { return FCSSType; }
    void SetCSSType(TQZStyleSetCSSType Value);
    const QString& Style() const { return FStyle; }
    void SetStyle(const QString& Value);
    // The set was defined again by a later element while reading.
    bool Overloaded() const { return FOverloaded; }
    void SetOverloaded(bool Value);

private:
    QString FMediaType;
    QString FStyle;
    bool FOverloaded = false;
    TQZStyleSetCSSType FCSSType = cstUnknown;
};

// The sets of one style class: at most one per media type (letter case
// ignored) and kind.
class TQZStyleSetCollection : public TQZCustomCollection
{
public:
    TQZStyleSetCollection();
    QString ClassName() const override { return QStringLiteral("TQZStyleSetCollection"); }

    TQZStyleSetItem* GetItem(int Index) const { return ItemsAs<TQZStyleSetItem>(Index); }
    void SetItem(int Index, const TQZStyleSetItem& Value) { GetItem(Index)->Assign(Value); }
    TQZStyleSetItem* Insert(int Index);

    // The set of that media type and kind, created with the collection's source when missing.
    TQZStyleSetItem* Add(const QString& AMediaType, TQZStyleSetCSSType AType);
    int FindItemIndex(const QString& AMediaType, TQZStyleSetCSSType AType) const;
    TQZStyleSetItem* FindItem(const QString& AMediaType, TQZStyleSetCSSType AType) const;
    TQZStyleSetItem* FindItemID(int ID) const { return FindItemIDAs<TQZStyleSetItem>(ID); }
    void RemoveItem(const QString& AMediaType, TQZStyleSetCSSType AType);
    TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) override;

    // The sets of a paragraph/text class, of a table class and of a picture class.
    void FillXmlNode(TQZXMLSource* ACurrentXMLSource);
    void FillXmlNode2(TQZXMLSource* ACurrentXMLSource);
    void FillXmlNode3(TQZXMLSource* ACurrentXMLSource);

private:
    void WriteSets(TQZXMLSource* ACurrentXMLSource, quint32 AParentTagID, bool AWithType);
};
