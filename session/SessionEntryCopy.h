#pragma once

#include "session/QZSessionNode.h"

#include <QString>

class TCompareNode;
class TSessionModel;

// Copies one node's entry from side ASourceSide into side ATargetSide, each kind by its own
// rule; an entry absent on the source is deleted on the target. Of the options only
// coOverwrite (translatable content may be replaced) and coApplyTranslateOnCopy are read.
// True after a table of contents, an item of one or a search-path entry was copied. A file
// that cannot be written is shown as a warning, gets no "Translation required" mark and its
// reason goes to AFailure; an error raised while writing passes on.
bool DoCopySide(TSessionModel& ASession, TCompareNode* ANode, int ASourceSide, int ATargetSide,
                TSessionOptions AOptions, QString* AFailure = nullptr);
// Removes one node's entry from a side; false when the side has no project, a file or a
// child could not be deleted, or the kind holds nothing deletable. The node may be gone
// from the tree afterwards.
bool DoDeleteSide(TSessionModel& ASession, TCompareNode* ANode, int ASide);

// The part of a config string's ID after its first ".", at most 255 characters.
QString StringItemName(const QString& AID);
// The part before the first ".", the whole ID without one.
QString StringItemGroup(const QString& AID);
