#include "project/model/QZConfigKeys.h"

#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "project/model/QZPropertyDefaults.h"

QString MakeConfigKey(const QString& AGroup, const QString& AName)
{
    return ConcatWithSeparator(AGroup.toLower(), AName.toLower(), QStringLiteral("."));
}

namespace {

void registerDefaults(TQZPropertyDefaultCollection& ADefaults)
{
    TQZPropertyDefaultItem* item =
        ADefaults.Add(QStringLiteral("project.imageshortcuts_includebaggage"), QStringLiteral("1"));
    item->Translate = false;
}

TQZPropertyDefaultCollection createDefaults()
{
    TQZPropertyDefaultCollection defaults;
    registerDefaults(defaults);
    return defaults;
}

} // namespace

TQZPropertyDefaultCollection& PropertyDefaults()
{
    static TQZPropertyDefaultCollection defaults = createDefaults();
    return defaults;
}

TQZPropertyDefaultItem* AddPropertyDefault(const QString& AName, const QString& ADefaultValue,
                                           bool ATranslate)
{
    TQZPropertyDefaultItem* item = PropertyDefaults().Add(AName, ADefaultValue);
    item->Translate = ATranslate;
    return item;
}

TQZPropertyDefaultItem* FindPropertyDefault(const QString& AName)
{
    return PropertyDefaults().FindItem(AName);
}

void ListPropertyDefaultNames(delphi::TStrings& AList)
{
    AList.Clear();
    const TQZPropertyDefaultCollection& defaults = PropertyDefaults();
    for (int i = 0; i < defaults.Count(); ++i)
        AList.Add(defaults.GetItem(i)->Name);
}

void RegisterDefaultProperties()
{
    registerDefaults(PropertyDefaults());
}
