#pragma once

#include "project/model/QZTopicRef.h"

#include <QString>
#include <memory>
#include <vector>

// The roots of a project's tables of contents; the first is the main one.
using TQZTOCList = std::vector<std::unique_ptr<TQZTopicRef>>;

// Both answer the first root when none matches, so that a lookup always lands
// in some table of contents; null only for an empty list.
TQZTopicRef* FindEntryByID(const TQZTOCList& AList, qint64 AID);
// Titles compare without regard to letter case.
TQZTopicRef* FindEntryByTitle(const TQZTOCList& AList, const QString& ATitle);
// Whether some root's title equals ATitle, letter case ignored.
bool ExistsEntryByTitle(const TQZTOCList& AList, const QString& ATitle);
// The main table of contents (the first root) never moves, and nothing moves in front of it.
bool CanMoveUp(const TQZTOCList& AList, const TQZTopicRef* ATOC);
bool CanMoveDown(const TQZTOCList& AList, const TQZTopicRef* ATOC);
