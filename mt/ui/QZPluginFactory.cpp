/*
 * Keeps plug-in form classes in one function-local static map keyed by case-folded name.
 * Registration inserts into it, lookup folds the requested name the same way, and ToJson walks it
 * in key order.
 */
#include "mt/ui/QZPluginFactory.h"

#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

#include <QMap>

namespace {

struct RegisteredPlugin
{
    QString Name;
    TCustomPluginFormClass Class;
};

// Keyed by the case-folded name; the entry keeps the name as last registered.
QMap<QString, RegisteredPlugin>& registeredPlugins()
{
    // The map is built on first use, so registration works whenever the first call happens.
    static QMap<QString, RegisteredPlugin> plugins;
    return plugins;
}

} // namespace

void TPluginFactory::RegisterPluginClass(const QString& AName, const TCustomPluginFormClass& AClass)
{
    registeredPlugins().insert(AName.toCaseFolded(), RegisteredPlugin{AName, AClass});
}

TCustomPluginFormClass TPluginFactory::FindPluginByName(const QString& AName)
{
    // For a missing name, value() yields a default entry whose Create is null, so the class
    // converts to false.
    return registeredPlugins().value(AName.toCaseFolded()).Class;
}

IJSONObject TPluginFactory::ToJson()
{
    IJSONObject json = NewJSONObject();
    // std::as_const keeps the range-for from detaching the shared QMap.
    for (const RegisteredPlugin& plugin : std::as_const(registeredPlugins())) {
        IJSONObject scopes = NewJSONArray();
        if (plugin.Class.PluginScopes.Contains(cpsProject))
            scopes->AsArray()->Add(QStringLiteral("cpsProject"));
        if (plugin.Class.PluginScopes.Contains(cpsSystem))
            scopes->AsArray()->Add(QStringLiteral("cpsSystem"));
        // Names that differ only in letter case share one entry, so they give one key here.
        json->PutO(plugin.Name, scopes);
    }
    return json;
}
