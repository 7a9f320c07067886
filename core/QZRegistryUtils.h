#pragma once

// Registry value helpers under the current user's hive, the project-file name test and
// the comma-list tests with which export settings and build filters pick their items.

#include "core/delphi/Exceptions.h"

#include <QString>

namespace platform::registry {
class TRegistry;
}

// A registry failure that the self-contained read passes on to its caller.
class ERegistryException : public EQZException
{
public:
    using EQZException::EQZException;
};

// Forms with the caller's registry object: every error is swallowed and reported by the result.
QString ReadUserRegistryString(platform::registry::TRegistry& ARegistry, const QString& AKey,
                               const QString& AName);
bool WriteUserRegistryString(platform::registry::TRegistry& ARegistry, const QString& AKey,
                             const QString& AName, const QString& AValue);
void DeleteUserRegistryValue(platform::registry::TRegistry& ARegistry, const QString& AKey,
                             const QString& AName);

// Self-contained forms; the reads raise ERegistryException for errors other than a missing key.
QString ReadUserRegistryString(const QString& AKey, const QString& AName);
QString ReadUserRegistryStringDef(const QString& AKey, const QString& AName, const QString& ADefault);
bool WriteUserRegistryString(const QString& AKey, const QString& AName, const QString& AValue);
void DeleteUserRegistryValue(const QString& AKey, const QString& AName);

// Opens AKey read-only in the object's current root, else AFallbackKey; AOpenedKey names
// the one that opened, or is emptied.
bool OpenRegistryKeyWithFallback(platform::registry::TRegistry& ARegistry, const QString& AKey,
                                 const QString& AFallbackKey, QString& AOpenedKey);

bool IsProjectFileName(const QString& AFileName);

bool IsInCommaList(const QString& AName, const QString& AList);
bool AnyInCommaList(const QString& AItems, const QString& AList);
QString CustomBuildNamesFromText(const QString& AText);
bool MatchesIncludeOptions(const QString& AOptions, const QString& AFilter);
