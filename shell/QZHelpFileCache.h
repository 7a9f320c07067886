#pragma once

#include <QString>

// A help file on a network share is read from a copy in the user's cache folder: the copy
// is made when missing and made again when the original's size or last-write time differs
// from it. Answers the copy's path, or empty when no copy could be made (the caller then
// keeps the original).
QString LocalHelpFileCopy(const QString& AHelpFile, const QString& ACacheFolder);

// "$XDG_CACHE_HOME/lingrove/help", by default "~/.cache/lingrove/help".
QString HelpFileCacheFolder();
