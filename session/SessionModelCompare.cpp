/*
 * Decides when an entry counts as equal between sides 0 and 1, how siblings sort, and which side's
 * text stands out. IsEqual picks the fields to compare by node kind; DoCompareTree stores the
 * result in each node's IsEqual, and CompareBy switches the method and then recompares.
 * CompareNodes orders siblings for SortTree, which runs inside one tree-update bracket.
 */
#include "session/SessionModel.h"

#include "core/delphi/Rounding.h"
#include "core/delphi/SameText.h"
#include "core/delphi/StringList.h"
#include "project/model/QZTopicRef.h"
#include "project/styles/QZStyleClass.h"

namespace {

int CompareText(const QString& A, const QString& B)
{
    return delphi::TUnicodeStringTraits::Compare(A, B, false);
}

// The kinds whose siblings the sort orders; all others keep the order they were built in.
bool IsSortable(TNodeType AType)
{
    switch (AType) {
    case ntTocFile:
    case ntTopicFolder:
    case ntTopicFile:
    case ntBaggageFile:
    case ntStyleItem:
    case ntBuildItem:
    case ntStatusItem:
    case ntVariableItem:
    case ntHelpContext:
        return true;
    default:
        return false;
    }
}

} // namespace

// An unchanged method gives false without recomparing.
bool TSessionModel::CompareBy(TCompareFunc AMethod)
{
    if (AMethod == FCompareFunc)
        return false;
    FCompareFunc = AMethod;
    DoCompareTree(nullptr);
    return true;
}

void TSessionModel::DoCompareTree(TCompareNode* ANode)
{
    if (ANode) {
        ANode->Data.IsEqual = IsEqual(ANode->Data);
        return;
    }
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node))
        node->Data.IsEqual = IsEqual(node->Data);
}

bool TSessionModel::IsEqual(const TTreeData& AData) const
{
    // With side 0 or 1 closed, every entry counts as equal, so no difference is shown.
    if (!FDAL[0] || !FDAL[1])
        return true;
    const bool both = AData.Present(0) && AData.Present(1);
    // Under cfContent the time stamps are ignored. For example, two files with the same size and
    // build but different times are equal by content and unequal by time stamp.
    const bool sameTime = FCompareFunc == cfContent || AData.FileTime[0] == AData.FileTime[1];
    switch (AData.NodeType) {
    case ntTocItem: {
        if (!both)
            return false;
        const TQZTopicRef* left = AData.DataInfoAs<TQZTopicRef>(0);
        const TQZTopicRef* right = AData.DataInfoAs<TQZTopicRef>(1);
        return left && right && left->HRef() == right->HRef() &&
               delphi::SameText(AData.Build[0], AData.Build[1]) && AData.Caption[0] == AData.Caption[1] &&
               sameTime;
    }
    // Files compare size, build and, under time stamps, time. An entry missing on either side is
    // unequal.
    case ntTopicFile:
    case ntBaggageFile:
    case ntPathFile:
        return both && AData.FileSize[0] == AData.FileSize[1] &&
               delphi::SameText(AData.Build[0], AData.Build[1]) && sameTime;
    // Style classes compare their Datastring, shortcut and parent class; time plays no part.
    case ntStyleItem: {
        if (!both)
            return false;
        const TQZStyleClassItem* left = AData.DataInfoAs<TQZStyleClassItem>(0);
        const TQZStyleClassItem* right = AData.DataInfoAs<TQZStyleClassItem>(1);
        return left && right && delphi::SameText(AData.Datastring[0], AData.Datastring[1]) &&
               left->ShortCut() == right->ShortCut() &&
               delphi::SameText(left->ParentClass(), right->ParentClass());
    }
    // Value-only kinds compare just their Datastring, ignoring letter case.
    case ntBuildItem:
    case ntStatusItem:
    case ntPathItem:
    case ntVariableItem:
    case ntHelpContext:
    case ntStringItem:
        return both && delphi::SameText(AData.Datastring[0], AData.Datastring[1]);
    // Other kinds, such as section roots and folders, always count as equal.
    default:
        return true;
    }
}

// There are six columns per side: column / 6 gives the side and column % 6 the field (0 caption, 1
// size, 2 time, 3 build, 4 translate flag). For example, column 7 sorts side 1 by size, and column
// 11 compares nothing.
int TSessionModel::CompareNodes(const TCompareNode& A, const TCompareNode& B) const
{
    const TTreeData& a = A.Data;
    const TTreeData& b = B.Data;
    if (!IsSortable(a.NodeType))
        return 0;
    if (!ColumnsSortable)
        return CompareText(a.ID, b.ID);
    int column = SortColumn;
    if (column < 0)
        column = FDAL[0] ? 0 : FDAL[1] ? 6 : -1;
    if (column < 0)
        return 0;
    const int side = column / 6;
    const int byCaption = CompareText(a.Caption[side], b.Caption[side]);
    int result = 0;
    switch (column % 6) {
    case 0:
        result = byCaption;
        break;
    case 1:
        result =
            a.FileSize[side] != b.FileSize[side] ? (a.FileSize[side] < b.FileSize[side] ? -1 : 1) : byCaption;
        break;
    case 2: {
        // Files of the same day count as equally old.
        const qint64 days = delphi::Round(a.FileTime[side] - b.FileTime[side]);
        result = days != 0 ? (days < 0 ? -1 : 1) : byCaption;
        break;
    }
    case 3: {
        const int byBuild = CompareText(a.Build[side], b.Build[side]);
        result = byBuild != 0 ? byBuild : byCaption;
        break;
    }
    case 4:
        // In ascending order, nodes marked "Translation required" come before unmarked ones.
        result = a.Translate[side] != b.Translate[side] ? (a.Translate[side] ? -1 : 1) : byCaption;
        break;
    default:
        break;
    }
    // Descending negates every result, caption ties included.
    return SortDescending ? -result : result;
}

TSideMark TSessionModel::SideMark(const TTreeData& AData, int ASide) const
{
    const int partner = PartnerSide(ASide);
    if (!GetDAL(ASide) || !GetDAL(partner))
        return smNone;
    switch (AData.NodeType) {
    case ntTocFile:
    case ntTocItem:
    case ntTopicFile:
    case ntBaggageFile:
    case ntPathFile:
        // A file kind is marked only when it is strictly newer. A partner time of 0 means the
        // partner has none: for example, 5 against 0 gives smOnlyHere.
        if (AData.FileTime[size_t(ASide)] <= AData.FileTime[size_t(partner)])
            return smNone;
        return AData.FileTime[size_t(partner)] != 0 ? smNewer : smOnlyHere;
    case ntStyleItem:
    case ntBuildItem:
    case ntStatusItem:
    case ntPathItem:
    case ntVariableItem:
    case ntHelpContext:
        // Value kinds carry no time; only presence on this side alone is marked.
        return AData.Present(ASide) && !AData.Present(partner) ? smOnlyHere : smNone;
    default:
        return smNone;
    }
}

void TSessionModel::SortTree()
{
    // The bracket makes the item model reset once for the whole sort.
    BeginTreeUpdate();
    FTree.SortAll([this](const TCompareNode& A, const TCompareNode& B) { return CompareNodes(A, B) < 0; });
    EndTreeUpdate();
}
