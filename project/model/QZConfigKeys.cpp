/*
 * Builds property keys and keeps one process-wide table of property defaults, created on first use
 * with the built-in entry. The other functions add to, search and list that same table.
 */
#include "project/model/QZConfigKeys.h"

#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "project/model/QZPropertyDefaults.h"

#include <memory>

QString MakeConfigKey(const QString& AGroup, const QString& AName)
{
    // Both parts are lower-cased, so "Project" and "Title" give "project.title".
    return ConcatWithSeparator(AGroup.toLower(), AName.toLower(), QStringLiteral("."));
}

namespace {

void registerDefaults(TQZPropertyDefaultCollection& ADefaults)
{
    TQZPropertyDefaultItem* item =
        ADefaults.Add(QStringLiteral("project.imageshortcuts_includebaggage"), QStringLiteral("1"));
    // This default is stored untranslated.
    item->Translate = false;
}

} // namespace

TQZPropertyDefaultCollection& PropertyDefaults()
{
    // The lambda runs only on the first call; the static keeps the table until the program ends.
    static const std::unique_ptr<TQZPropertyDefaultCollection> defaults = [] {
        auto created = std::make_unique<TQZPropertyDefaultCollection>();
        registerDefaults(*created);
        return created;
    }();
    return *defaults;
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
    // The list is emptied first, then gets the names in the table's order.
    AList.Clear();
    const TQZPropertyDefaultCollection& defaults = PropertyDefaults();
    for (int i = 0; i < defaults.Count(); ++i)
        AList.Add(defaults.GetItem(i)->Name);
}

void RegisterDefaultProperties()
{
    registerDefaults(PropertyDefaults());
}
