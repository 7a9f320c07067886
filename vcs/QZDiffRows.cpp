/*
 * Builds the row model of the diff window. Compare hashes both line lists, runs TDiff over the
 * hashes and turns each compare record into one row holding both texts and 1-based line numbers, 0
 * on a placeholder side. Marking, selection and block navigation work on row indexes. CopyToLeft
 * edits the left column, drops rows that become empty on both sides and renumbers. The character
 * runs of a changed row come from a second TDiff on first request and stay cached per row until
 * Renumber resets the cache.
 */
#include "vcs/QZDiffRows.h"

namespace {

std::vector<quint32> HashLines(const QStringList& ALines)
{
    // Both case and blanks are ignored, so lines that differ only in those become equal rows.
    const TLineHasher hashLine(true, true);
    std::vector<quint32> hashes;
    hashes.reserve(std::size_t(ALines.size()));
    for (const QString& line : ALines)
        hashes.push_back(hashLine(line));
    return hashes;
}

// Runs of one side: records without an element on that side start no run.
std::vector<TQZDiffRun> SideRuns(const TDiff& ALineDiff, bool ALeft, int ALength)
{
    std::vector<TQZDiffRun> runs;
    int runStart = -1;
    const int count = ALineDiff.Count();
    for (int i = 0; i < count; ++i) {
        const TCompareRec record = ALineDiff.Compares(i);
        const int index = ALeft ? record.oldIndex1 : record.oldIndex2;
        if (record.Kind != TChangeKind::ckNone) {
            // A left run starts only at a delete or modify, a right run only at an add or modify;
            // the other side's index on such a record is only the position reached so far.
            const bool onThisSide = record.Kind != (ALeft ? TChangeKind::ckAdd : TChangeKind::ckDelete);
            if (runStart < 0 && onThisSide)
                runStart = index;
            continue;
        }
        // A run ends only at an equal record followed by another equal record, or by nothing. For
        // left "aXbY" against "aZbW" the lone equal "b" at index 2 is followed by a modify, so the
        // left run stays open and becomes {1, 3}, covering "XbY".
        const bool lastOrEqualNext = i + 1 == count || ALineDiff.Compares(i + 1).Kind == TChangeKind::ckNone;
        if (runStart >= 0 && lastOrEqualNext) {
            // The length stops before this equal record's own index, so the first of the two equal
            // characters is not part of the run.
            runs.push_back({runStart, index - runStart});
            runStart = -1;
        }
    }
    // A run still open after the last record reaches to the end of that side's text.
    if (runStart >= 0)
        runs.push_back({runStart, ALength - runStart});
    return runs;
}

} // namespace

bool TQZDiffRows::Compare(const QStringList& ASource1, const QStringList& ASource2)
{
    // Clearing first means a refused or failed comparison leaves no rows of an earlier one behind.
    Clear();
    if (ASource1.isEmpty() || ASource2.isEmpty())
        return false;
    const std::vector<quint32> hashes1 = HashLines(ASource1);
    const std::vector<quint32> hashes2 = HashLines(ASource2);
    // When the engine refuses, the rows stay empty and Compared stays false.
    if (!FDiff.Execute(hashes1.data(), hashes2.data(), int(hashes1.size()), int(hashes2.size())))
        return false;
    const int count = FDiff.Count();
    FCompares.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const TCompareRec record = FDiff.Compares(i);
        FCompares.push_back({record.Kind, record.oldIndex1, record.oldIndex2});
        // An add has no left line and a delete no right line; equal and modified rows have both.
        const bool left = record.Kind != TChangeKind::ckAdd;
        const bool right = record.Kind != TChangeKind::ckDelete;
        FLeftText.append(left ? ASource1[record.oldIndex1] : QString());
        // Line numbers are the 0-based index plus one, with 0 marking the placeholder side.
        FLeftLine.push_back(left ? record.oldIndex1 + 1 : 0);
        FRightText.append(right ? ASource2[record.oldIndex2] : QString());
        FRightLine.push_back(right ? record.oldIndex2 + 1 : 0);
    }
    FStats = FDiff.DiffStats();
    // One empty cache slot per row, filled on demand by RowRuns.
    FRunsCache.resize(std::size_t(count));
    FCompared = true;
    return true;
}

void TQZDiffRows::Clear()
{
    // Per TDiff, clearing during a running execution cancels it and empties the result when it
    // ends.
    FDiff.Clear();
    FCompares.clear();
    FLeftText.clear();
    FRightText.clear();
    FLeftLine.clear();
    FRightLine.clear();
    FRunsCache.clear();
    FStats = {};
    ClearRange();
    FCompared = false;
    FAnyChanged = false;
}

QStringList TQZDiffRows::ResultLines() const
{
    QStringList lines;
    for (int row = 0; row < RowCount(); ++row)
        if (FLeftLine[std::size_t(row)] != 0)
            lines.append(FLeftText[row]);
    return lines;
}

void TQZDiffRows::SelectRange(int AFirst, int ALast)
{
    // Stored in order so IsMarked tests a plain interval: SelectRange(7, 3) keeps 3 to 7.
    FSelStartLine = std::min(AFirst, ALast);
    FSelEndLine = std::max(AFirst, ALast);
}

void TQZDiffRows::ClearRange()
{
    FSelStartLine = -1;
    FSelEndLine = -1;
}

std::optional<std::pair<int, int>> TQZDiffRows::SelectedRange() const
{
    if (FSelStartLine < 0)
        return std::nullopt;
    return std::pair{FSelStartLine, FSelEndLine};
}

bool TQZDiffRows::IsMarked(int ARow) const
{
    // Rows outside the table are never marked, which stops BlockStart and BlockEnd at the table's
    // edges.
    if (ARow < 0 || ARow >= RowCount())
        return false;
    // While a selection exists only its rows are marked; changed rows outside it are not.
    if (FSelStartLine >= 0)
        return ARow >= FSelStartLine && ARow <= FSelEndLine;
    return Kind(ARow) != TChangeKind::ckNone;
}

int TQZDiffRows::BlockStart(int ARow) const
{
    while (IsMarked(ARow - 1))
        --ARow;
    return ARow;
}

int TQZDiffRows::BlockEnd(int ARow) const
{
    while (IsMarked(ARow + 1))
        ++ARow;
    return ARow;
}

int TQZDiffRows::NextBlock(int ARow) const
{
    // From inside a block the search starts just past its end. With rows 2 to 4 and 8 marked,
    // NextBlock(3) starts at 5 and returns 8.
    int row = IsMarked(ARow) ? BlockEnd(ARow) + 1 : ARow + 1;
    while (row < RowCount() && !IsMarked(row))
        ++row;
    return row < RowCount() ? row : -1;
}

int TQZDiffRows::PrevBlock(int ARow) const
{
    int row = IsMarked(ARow) ? BlockStart(ARow) - 1 : ARow - 1;
    while (row >= 0 && !IsMarked(row))
        --row;
    // The block's first row is returned: with rows 2 to 4 marked, PrevBlock(8) scans down to 4 and
    // returns BlockStart(4) = 2.
    return row >= 0 ? BlockStart(row) : -1;
}

void TQZDiffRows::CopyToLeft(int AFirst, int ALast)
{
    AFirst = std::max(AFirst, 0);
    ALast = std::min(ALast, RowCount() - 1);
    // Walking from the last row back means erasing a row never shifts a row still to be visited.
    for (int row = ALast; row >= AFirst; --row) {
        const auto at = std::size_t(row);
        // Filling a left placeholder counts as a change even when both texts are equal, since the
        // merged result gains a line.
        if (FLeftText[row] != FRightText[row] || FLeftLine[at] == 0)
            FAnyChanged = true;
        FLeftText[row] = FRightText[row];
        FLeftLine[at] = FRightLine[at];
        FCompares[at].Kind = TChangeKind::ckNone;
        // Only a row whose right side was also a placeholder, a deleted line, is dropped; it is
        // erased from every parallel list.
        if (FLeftLine[at] != 0)
            continue;
        FCompares.erase(FCompares.begin() + row);
        FLeftText.removeAt(row);
        FRightText.removeAt(row);
        FLeftLine.erase(FLeftLine.begin() + row);
        FRightLine.erase(FRightLine.begin() + row);
    }
    // Row indexes have shifted, so the selection is dropped; Renumber then resizes the run cache
    // to the new row count.
    ClearRange();
    Renumber();
}

void TQZDiffRows::Renumber()
{
    int left = 0;
    int right = 0;
    // Each side counts its non-zero entries in row order, so left numbers 1, 0, 3 become 1, 0, 2
    // once a row is gone.
    for (std::size_t row = 0; row < FCompares.size(); ++row) {
        if (FLeftLine[row] != 0)
            FLeftLine[row] = ++left;
        if (FRightLine[row] != 0)
            FRightLine[row] = ++right;
    }
    FRunsCache.assign(FCompares.size(), std::nullopt);
}

const TQZRowRuns& TQZDiffRows::RowRuns(int ARow)
{
    std::optional<TQZRowRuns>& cached = FRunsCache[std::size_t(ARow)];
    // Equal rows get empty runs without running the engine.
    if (!cached)
        cached = Kind(ARow) == TChangeKind::ckNone ? TQZRowRuns{}
                                                   : LineRuns(FLineDiff, FLeftText[ARow], FRightText[ARow]);
    return *cached;
}

TQZRowRuns TQZDiffRows::LineRuns(TDiff& ALineDiff, const QString& ALeft, const QString& ARight)
{
    // Lines over MaxRunLineLength get no runs at all.
    if (ALeft.size() > MaxRunLineLength || ARight.size() > MaxRunLineLength)
        return {};
    // QString's UTF-16 code units are handed over directly as the characters to compare.
    if (!ALineDiff.Execute(reinterpret_cast<const char16_t*>(ALeft.utf16()),
                           reinterpret_cast<const char16_t*>(ARight.utf16()), int(ALeft.size()),
                           int(ARight.size())))
        return {};
    TQZRowRuns runs{SideRuns(ALineDiff, true, int(ALeft.size())),
                    SideRuns(ALineDiff, false, int(ARight.size()))};
    // Only the runs are kept, so the engine's records are freed before returning.
    ALineDiff.Clear();
    return runs;
}
