#pragma once

#include <QString>
#include <QStringList>

// The providers registered on this machine, read from the machine root of the registry.

// One value name per installed provider; empty when the key cannot be opened.
QStringList ReadSCCProviderNames();
bool AnySCCProviderInstalled();
// The library of the named provider: its value names the provider's own key, whose value
// "SccServerPath" is the path. Empty when either is missing.
QString ReadSCCProviderServerPath(const QString& AProviderName);
