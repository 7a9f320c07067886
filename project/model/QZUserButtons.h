#pragma once

#include "core/QZCaption.h"
#include "project/xml/QZNamedCollection.h"

#include <QString>

// A button a compiled help window adds to its toolbar: a name, a link and a caption.
class TQZUserButtonItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZUserButtonItem"); }
    void Assign(const delphi::TPersistent& Source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    const QString& HRef() const { return FHRef; }
    void SetHRef(const QString& Value);
    // Changing it marks nothing modified.
    TQZCaption& Caption() { return FCaption; }
    const TQZCaption& Caption() const { return FCaption; }

    // Name, link and caption of ASource; nothing for none.
    void AssignData(const TQZUserButtonItem* ASource);
    // "user-button", its caption only when it has text.
    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    QString FName;
    TQZCaption FCaption;
    QString FHRef;
};

// The user buttons of a window's compiled-help options; names are unique
// without regard to case.
class TQZUserButtonCollection
    : public TQZNamedCollection<TQZUserButtonItem, &TQZUserButtonItem::Name, &TQZUserButtonItem::SetName>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZUserButtonCollection"); }
    // A new button is captioned with its name.
    TQZUserButtonItem* Add(const QString& AName) override;
    // Binds every button too.
    void SetXMLSource(TQZXMLSource* Value) override;
    // Empties the collection, then a button of each name of ASource with its data.
    void AssignData(const TQZUserButtonCollection& ASource);
};
