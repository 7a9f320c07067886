#pragma once

#include <QString>

// The API key of a machine-translation plug-in lives in the secret store under this name,
// never in the registry.
inline QString PluginApiKeySecret(const QString& APluginName)
{
    return APluginName + QStringLiteral(".apikey");
}
