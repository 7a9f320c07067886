#pragma once

#include "project/xml/QZNamedCollection.h"

#include <QString>

// Whose variables a collection holds: the project's or an export action's.
enum TQZVariableOwner
{
    qzvoConfig,
    qzvoTask
};

// A named text that topics insert and the export replaces.
class TQZVariableItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZVariableItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    QString GetSortKey() const override { return FName; }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    const QString& Value() const { return FValue; }
    void SetValue(const QString& Value);
    const QString& Lang() const { return FLang; }
    void SetLang(const QString& Value);
    bool Translate() const { return FTranslate; }
    void SetTranslate(bool Value);
    const QString& VarType() const { return FVarType; }
    void SetVarType(const QString& Value);
    bool IsCDATA() const { return FIsCDATA; }
    void SetIsCDATA(bool Value);
    const QString& Category() const { return FCategory; }
    void SetCategory(const QString& Value);

    // Writes the element of the owner's kind into the item's source, else ACurSource.
    void FillXmlNode(TQZXMLSource* ACurSource, TQZVariableOwner AOwner);

private:
    QString FName;
    QString FValue;
    QString FLang;
    bool FTranslate = true;
    QString FVarType;
    bool FIsCDATA = false;
    QString FCategory;
};

// The variables of a project ("variables") or of an export action ("task-variables");
// names are unique without regard to case.
class TQZVariableCollection
    : public TQZNamedCollection<TQZVariableItem, &TQZVariableItem::Name, &TQZVariableItem::SetName>
{
public:
    explicit TQZVariableCollection(TQZVariableOwner AOwner = qzvoConfig) : FVariableOwner(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TQZVariableCollection"); }
    void Assign(const delphi::TPersistent& Source) override;

    // Empty when there is no variable of that name.
    QString ValueOf(const QString& AName) const;
    // Appends a variable without looking for one of that name, for a reader that knows
    // the name is new to the collection.
    TQZVariableItem* AppendNew(const QString& AName) { return AppendNamed(AName); }

    TQZVariableOwner VariableOwner() const { return FVariableOwner; }
    void SetVariableOwner(TQZVariableOwner Value) { FVariableOwner = Value; }

    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    TQZVariableOwner FVariableOwner;
};
