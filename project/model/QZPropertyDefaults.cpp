/*
 * Keeps one default per name: Add returns an existing entry unchanged, so a second default given
 * for the same name is ignored.
 */
#include "project/model/QZPropertyDefaults.h"

void TQZPropertyDefaultItem::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZPropertyDefaultItem*>(&Source);
    if (!source)
        return;
    Name = source->Name;
    DefaultValue = source->DefaultValue;
    Translate = source->Translate;
}

TQZPropertyDefaultItem* TQZPropertyDefaultCollection::Add(const QString& AName, const QString& ADefaultValue)
{
    if (TQZPropertyDefaultItem* existing = FindItem(AName))
        return existing;
    TQZPropertyDefaultItem* item = AppendNamed(AName);
    item->DefaultValue = ADefaultValue;
    return item;
}
