#pragma once

#include "platform/registry/Registry.h"

#include <QString>

// Read-only registry look-ups of the application functions. A missing key or value reads
// as empty.

QString ReadRegistryValue(platform::registry::RootKey ARootKey, const QString& AKey, const QString& AName);
bool RegistryValueExists(const QString& AKey, const QString& AName);

// The open command registered for the type of the file's extension.
QString GetShellOpenCommand(const QString& AFileName);
// The program registered as local server of a class ID, without the quotes around it.
QString GetLocalServerPath(const QString& AClassID);
// A registered command without the quotes around the program it begins with, and without
// what follows them; a command that begins without a quote stays whole.
QString UnquotedCommand(const QString& ACommand);
