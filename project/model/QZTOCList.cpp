#include "project/model/QZTOCList.h"

#include "core/uQZCommonText.h"

namespace {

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
    return FindEntry(AList,
                     [&ATitle](const TQZTopicRef& ARoot) { return IsSameText(ARoot.Title(), ATitle); });
}
