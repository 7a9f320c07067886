#pragma once

#include <QString>

// The item tag of a hyperlink read from an imported document (HTML): web and mail
// addresses become internet links, "#..." topic links and names of existing local files
// or folders file links, each opened in a new window with the target as its T entry.
// Any other target leaves ItemTag as it is. Network (UNC) names and names with a scheme
// are never looked up.
void DefaultReadHyperlink(const QString& Target, QString& ItemTag);
