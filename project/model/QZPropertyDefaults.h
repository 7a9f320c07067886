#pragma once

#include "project/xml/QZNamedCollection.h"

#include <QString>

// The initial value and translate flag of a configuration value created in memory.
class TQZPropertyDefaultItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZPropertyDefaultItem"); }
    // Copies name, default and translate flag.
    void Assign(const delphi::TPersistent& Source) override;

    // The full dotted name, such as "project.imageshortcuts_includebaggage".
    QString Name;
    QString DefaultValue;
    bool Translate = false;
};

class TQZPropertyDefaultCollection
    : public TQZNamedCollection<TQZPropertyDefaultItem, &TQZPropertyDefaultItem::Name>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZPropertyDefaultCollection"); }
    // The existing default of that name, else a new one (translate off).
    TQZPropertyDefaultItem* Add(const QString& AName, const QString& ADefaultValue);
    using TQZNamedCollection::Add;
};
