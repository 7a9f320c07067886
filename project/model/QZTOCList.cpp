/*
 * Lookups and move checks over the list of table-of-contents roots. Lookups by ID or title fall
 * back to the first root. The move checks find a root by pointer through IndexOfRoot.
 */
#include "project/model/QZTOCList.h"

#include "core/uQZCommonText.h"

#include <algorithm>

namespace {

bool SameTitle(const TQZTopicRef& ARoot, const QString& ATitle)
{
    return IsSameText(ARoot.Title(), ATitle);
}

// Compares pointers, not IDs or titles, so a root that is not in the list gives -1.
int IndexOfRoot(const TQZTOCList& AList, const TQZTopicRef* ATOC)
{
    for (size_t i = 0; i < AList.size(); ++i) {
        if (AList[i].get() == ATOC)
            return int(i);
    }
    return -1;
}

template <class Match> TQZTopicRef* FindEntry(const TQZTOCList& AList, Match AMatch)
{
    if (AList.empty())
        return nullptr;
    for (const auto& root : AList) {
        if (AMatch(*root))
            return root.get();
    }
    return AList.front().get();
}

} // namespace

TQZTopicRef* FindEntryByID(const TQZTOCList& AList, qint64 AID)
{
    return FindEntry(AList, [AID](const TQZTopicRef& ARoot) { return ARoot.ID() == AID; });
}

TQZTopicRef* FindEntryByTitle(const TQZTOCList& AList, const QString& ATitle)
{
    return FindEntry(AList, [&ATitle](const TQZTopicRef& ARoot) { return SameTitle(ARoot, ATitle); });
}

bool ExistsEntryByTitle(const TQZTOCList& AList, const QString& ATitle)
{
    return std::any_of(AList.begin(), AList.end(),
                       [&ATitle](const auto& ARoot) { return SameTitle(*ARoot, ATitle); });
}

bool CanMoveUp(const TQZTOCList& AList, const TQZTopicRef* ATOC)
{
    // Index 0 is the main root and index 1 would move into its place, so only index 2 or later can
    // move up; a missing root (-1) cannot move either.
    return IndexOfRoot(AList, ATOC) > 1;
}

bool CanMoveDown(const TQZTOCList& AList, const TQZTopicRef* ATOC)
{
    const int index = IndexOfRoot(AList, ATOC);
    // Rules out the main root (0), a root that is not in the list (-1) and the last root; with
    // three roots, only index 1 can move down.
    return index > 0 && index < int(AList.size()) - 1;
}
