/*
 * Searches the session's compare tree for the next node whose data matches a find request.
 * FindNextNode picks the starting node and may wrap once to the top. FindNodeFrom walks the tree
 * in Next order from that node and tests each searched side with Matches.
 */
#include "session/SessionFind.h"

#include "session/SessionModel.h"

namespace {

// A text search looks only at the caption of the given side; the other two kinds ignore the text
// and the match-case option.
bool Matches(const TTreeData& AData, const TFindRequest& ARequest, int ASide)
{
    switch (ARequest.What) {
    case fwText:
        return AData.Caption[size_t(ASide)].contains(
            ARequest.Text, ARequest.Options.Contains(frMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive);
    case fwTranslate:
        return AData.Translate[size_t(ASide)];
    case fwNotEqual:
        return !AData.IsEqual;
    }
    return false;
}

TCompareNode* FindNodeFrom(const TSessionModel& ASession, const TFindRequest& ARequest, TCompareNode* AFrom)
{
    if (ARequest.What == fwText && ARequest.Text.isEmpty())
        return nullptr;
    // Only a text search honours AllColumns = false; flag and difference searches scan every
    // column, e.g. sides 0 to 2 with three columns.
    const bool allSides = ARequest.AllColumns || ARequest.What != fwText;
    const int firstSide = allSides ? 0 : ARequest.CurrentSide;
    const int lastSide = allSides ? ASession.ColumnCount() - 1 : ARequest.CurrentSide;
    const TCompareTree& tree = ASession.Tree();
    for (TCompareNode* node = AFrom; node; node = tree.Next(node)) {
        for (int side = firstSide; side <= lastSide; ++side) {
            if (Matches(node->Data, ARequest, side))
                return node;
        }
    }
    return nullptr;
}

} // namespace

TCompareNode* FindNextNode(const TSessionModel& ASession, const TFindRequest& ARequest,
                           const TCompareNode* AFocused, bool ARepeat)
{
    const TCompareTree& tree = ASession.Tree();
    TCompareNode* start = ARepeat && AFocused ? tree.Next(AFocused) : tree.First();
    if (TCompareNode* found = FindNodeFrom(ASession, ARequest, start))
        return found;
    // A second pass from the top runs only for a repeated downward search, and it can land on the
    // focused node itself.
    if (ARepeat && ARequest.Options.Contains(frDown))
        return FindNodeFrom(ASession, ARequest, tree.First());
    return nullptr;
}
