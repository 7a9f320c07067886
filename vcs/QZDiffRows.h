#pragma once

#include "vcs/QZDiff.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One displayed row: its change kind and the indexes of the lines it pairs.
struct TQZCompare
{
    TChangeKind Kind = TChangeKind::ckNone;
    int Index1 = -1;
    int Index2 = -1;
};
using TQZCompares = std::vector<TQZCompare>;

// Characters of one row's text that differ from the other side's row.
struct TQZDiffRun
{
    int Start = 0;
    int Length = 0;
    bool operator==(const TQZDiffRun&) const = default;
};
struct TQZRowRuns
{
    std::vector<TQZDiffRun> Left;
    std::vector<TQZDiffRun> Right;
};

// The rows of the diffing window: both sides line against line, one row per compare record.
// A row's line number is the 1-based number of the line it shows (renumbered after a copy),
// 0 for an empty placeholder where only the other side has a line. Rows count from 0 here.
class TQZDiffRows
{
public:
    // Longer line pairs get no character runs: the character comparison would cost too much.
    static constexpr int MaxRunLineLength = 100000;

    // Compares the lines by HashLine, ignoring letter case and blanks. With an empty side
    // nothing is compared and there are no rows; false then, and when the engine refuses.
    bool Compare(const QStringList& ASource1, const QStringList& ASource2);
    void Clear();
    // Both sides had lines and the comparison ran.
    bool Compared() const { return FCompared; }

    int RowCount() const { return int(FCompares.size()); }
    const TQZCompares& Compares() const { return FCompares; }
    const TDiffStats& Stats() const { return FStats; }
    const QString& LeftText(int ARow) const { return FLeftText[ARow]; }
    const QString& RightText(int ARow) const { return FRightText[ARow]; }
    int LeftLine(int ARow) const { return FLeftLine[std::size_t(ARow)]; }
    int RightLine(int ARow) const { return FRightLine[std::size_t(ARow)]; }
    TChangeKind Kind(int ARow) const { return FCompares[std::size_t(ARow)].Kind; }
    // The left side's lines without placeholders: the merged result.
    QStringList ResultLines() const;
    // A copy replaced the text of a left row.
    bool AnyChanged() const { return FAnyChanged; }

    // A selected row range marks its rows instead of the changed ones.
    void SelectRange(int AFirst, int ALast);
    void ClearRange();
    std::optional<std::pair<int, int>> SelectedRange() const;
    bool IsMarked(int ARow) const;
    int BlockStart(int ARow) const;
    int BlockEnd(int ARow) const;
    // The first row of the block after, or before, the one holding ARow; -1 when there is none.
    int NextBlock(int ARow) const;
    int PrevBlock(int ARow) const;

    // Copies rows ALast down to AFirst from the right side to the left; a row whose right
    // side is a placeholder disappears from both sides. Line numbers are renumbered.
    void CopyToLeft(int AFirst, int ALast);

    // The differing characters of a changed row, compared once and kept until the rows change.
    const TQZRowRuns& RowRuns(int ARow);
    // The runs of two texts: a run starts at a difference and ends before two equal characters
    // in a row, so one equal character between two differences stays inside it.
    static TQZRowRuns LineRuns(TDiff& ALineDiff, const QString& ALeft, const QString& ARight);

private:
    void Renumber();

    TDiff FDiff;
    TDiff FLineDiff;
    TQZCompares FCompares;
    QStringList FLeftText;
    QStringList FRightText;
    std::vector<int> FLeftLine;
    std::vector<int> FRightLine;
    std::vector<std::optional<TQZRowRuns>> FRunsCache;
    TDiffStats FStats;
    int FSelStartLine = -1;
    int FSelEndLine = -1;
    bool FCompared = false;
    bool FAnyChanged = false;
};
