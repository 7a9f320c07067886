#pragma once

#include <QString>

// The user's keys of the project store: they stay under the help-authoring product's
// key, whatever key the program keeps its own settings under.
extern const QString RepositoriesRegistryKey;
extern const QString RescueCopiesRegistryKey;
