#pragma once

#include <QString>

// A generated topic ID keeps this many characters; a collision number replaces its tail.
constexpr int QZNewTopicIDLength = 30;

// Drops what a topic ID may not hold. A reserved device name gets an "x" with
// MakeValid and becomes empty otherwise; an empty result means no valid ID.
QString ValidateTopicID(const QString& Value, bool MakeValid, bool ForceCamelCase, bool IsTFSVersioned);
// A title as topic ID, before collision numbering: Western letters spelled in ASCII, never empty.
QString TopicIDFromTitle(const QString& ATitle);
// ABase cut so that the decimal ANumber keeps the result at QZNewTopicIDLength characters.
QString NumberedTopicID(const QString& ABase, int ANumber);
