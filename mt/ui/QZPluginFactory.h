#pragma once

#include "core/json/JSONTypes.h"
#include "mt/ui/QZPluginForm.h"

// The process-wide registry of plug-in form classes by name; names compare without regard
// to letter case. Main thread only.
class TPluginFactory
{
public:
    // Adds the class, or replaces the one registered under that name.
    static void RegisterPluginClass(const QString& AName, const TCustomPluginFormClass& AClass);
    // The class registered under the name; a null class when there is none.
    static TCustomPluginFormClass FindPluginByName(const QString& AName);
    // The registered names with their configuration scopes, for debugging.
    static IJSONObject ToJson();
};
