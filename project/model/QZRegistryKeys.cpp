/*
 * Defines the two registry key paths under the help-authoring product's key.
 */
#include "project/model/QZRegistryKeys.h"

const QString RepositoriesRegistryKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 9\\Repositories");
const QString RescueCopiesRegistryKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 9\\RescueCopies");
