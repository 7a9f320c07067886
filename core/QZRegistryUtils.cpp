/*
 * Reads, writes and deletes string values under the current user's registry hive, and adds small
 * tests on file names and comma-separated lists. The forms that take a caller's TRegistry first
 * close any open key and reset the root, then open, act and close, and report failure only through
 * their result. The self-contained forms build their own TRegistry, and within this code the only
 * throw is in ReadUserRegistryStringDef. The comma-list helpers compare upper-cased items bounded
 * by commas, and MatchesIncludeOptions builds its ALL, NONE and "*" filters on them.
 */
#include "core/QZRegistryUtils.h"

#include "core/QZStrUtils.h"
#include "core/QZTextCase.h"
#include "platform/registry/Registry.h"

#include <algorithm>

using platform::registry::RootKey;
using platform::registry::TRegistry;

namespace {

// Key paths of these helpers count from the hive, not from a key the caller left open.
void startAtUserHive(TRegistry& registry)
{
    registry.CloseKey();
    registry.setRootKey(RootKey::CurrentUser);
}

} // namespace

QString ReadUserRegistryString(TRegistry& ARegistry, const QString& AKey, const QString& AName)
{
    startAtUserHive(ARegistry);
    // Passing false means the key is not created, so a missing key simply reads as empty.
    if (!ARegistry.OpenKey(AKey, false))
        return QString();
    const std::optional<QString> value = ARegistry.ReadString(AName);
    ARegistry.CloseKey();
    return value.value_or(QString());
}

bool WriteUserRegistryString(TRegistry& ARegistry, const QString& AKey, const QString& AName,
                             const QString& AValue)
{
    startAtUserHive(ARegistry);
    // Passing true lets OpenKey create missing keys along the path before the write.
    if (!ARegistry.OpenKey(AKey, true))
        return false;
    const bool written = ARegistry.WriteString(AName, AValue);
    ARegistry.CloseKey();
    return written;
}

void DeleteUserRegistryValue(TRegistry& ARegistry, const QString& AKey, const QString& AName)
{
    startAtUserHive(ARegistry);
    if (!ARegistry.OpenKey(AKey, false))
        return;
    ARegistry.DeleteValue(AName);
    ARegistry.CloseKey();
}

QString ReadUserRegistryString(const QString& AKey, const QString& AName)
{
    return ReadUserRegistryStringDef(AKey, AName, QString());
}

QString ReadUserRegistryStringDef(const QString& AKey, const QString& AName, const QString& ADefault)
{
    TRegistry registry(false);
    registry.setRootKey(RootKey::CurrentUser);
    if (!registry.OpenKeyReadOnly(AKey))
        return ADefault;
    const std::optional<QString> value = registry.ReadString(AName);
    // A missing value reads as empty; one that exists but cannot be read as text is an error.
    if (!value && registry.ValueExists(AName))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(AName));
    registry.CloseKey();
    // An empty stored value also yields ADefault, so writing an empty string cannot override the
    // default.
    if (!value || value->isEmpty())
        return ADefault;
    return *value;
}

bool WriteUserRegistryString(const QString& AKey, const QString& AName, const QString& AValue)
{
    TRegistry registry(true);
    return WriteUserRegistryString(registry, AKey, AName, AValue);
}

void DeleteUserRegistryValue(const QString& AKey, const QString& AName)
{
    TRegistry registry(true);
    DeleteUserRegistryValue(registry, AKey, AName);
}

bool OpenRegistryKeyWithFallback(TRegistry& ARegistry, const QString& AKey, const QString& AFallbackKey,
                                 QString& AOpenedKey)
{
    AOpenedKey.clear();
    // AKey is tried first and the fallback only when AKey fails to open. If both fail, AOpenedKey
    // stays empty.
    for (const QString& key : {AKey, AFallbackKey}) {
        if (ARegistry.OpenKeyReadOnly(key)) {
            AOpenedKey = key;
            return true;
        }
    }
    return false;
}

bool IsProjectFileName(const QString& AFileName)
{
    const QString extension = ExtractFileExtEx(AFileName);
    return extension.compare(QStringLiteral(".qzxz"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QStringLiteral(".qzxp"), Qt::CaseInsensitive) == 0;
}

bool IsInCommaList(const QString& AName, const QString& AList)
{
    // Commas on both sides make only whole items match. "ab" is in "AB,cd" because ",AB,CD,"
    // contains ",AB,", but it is not in "ABC,D".
    const QString item = u',' + UpperCaseAscii(AName) + u',';
    return (u',' + UpperCaseAscii(AList) + u',').contains(item);
}

bool AnyInCommaList(const QString& AItems, const QString& AList)
{
    if (AItems.isEmpty())
        return false;
    // Each item is tested alone and spaces are not trimmed, so " ab" matches only a list item "
    // AB".
    const QStringList items = AItems.split(u',');
    return std::any_of(items.cbegin(), items.cend(),
                       [&AList](const QString& item) { return IsInCommaList(item, AList); });
}

QString CustomBuildNamesFromText(const QString& AText)
{
    QStringList names;
    // Only CRLF splits lines, and each line gives its text before the first '='. For example
    // "Debug=1\r\nRelease" gives "DEBUG,RELEASE". Empty lines and lines starting with '=' are
    // skipped.
    for (const QString& line : AText.split(QStringLiteral("\r\n"))) {
        const QString name = line.section(u'=', 0, 0);
        if (!name.isEmpty())
            names.append(name);
    }
    return UpperCaseAscii(names.join(u','));
}

bool MatchesIncludeOptions(const QString& AOptions, const QString& AFilter)
{
    // The filter "NONE", compared case-sensitively, matches only empty options. Otherwise "ALL" on
    // either side, or a "*" filter, matches everything; failing that, some filter item must appear
    // in the option list.
    if (AFilter == QStringLiteral("NONE"))
        return AOptions.isEmpty();
    return AOptions == QStringLiteral("ALL") || AFilter == QStringLiteral("ALL") ||
           AFilter == QStringLiteral("*") || AnyInCommaList(AFilter, AOptions);
}
