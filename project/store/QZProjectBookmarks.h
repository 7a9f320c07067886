#pragma once

#include <QString>

class TQZDataAbstractionLayer;

// Removes every bookmark of that name (letter case ignored) and writes the remaining
// ones back as the project's "project.bookmarks" values.
void DeleteProjectBookmark(TQZDataAbstractionLayer& ADAL, const QString& AName);
