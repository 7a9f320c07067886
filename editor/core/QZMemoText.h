#pragma once

#include "editor/core/QZMemoRange.h"
#include "editor/core/QZMemoRanges.h"
#include "editor/core/QZMemoStrings.h"
#include "editor/core/QZMemoTextCell.h"
#include "editor/core/SyntaxQZIntegerList.h"

#include <QString>
#include <map>

// What one replacement did, for the memo's undo, scrolling and painting.
struct TQZMemoReplacement
{
    // 1-based start of the replaced text, and its length before and after.
    int Index = 1;
    int OldLength = 0;
    int NewLength = 0;
    // The row of Index, and the row after the replaced text's last character, both before
    // the replacement.
    int Row = 1;
    int EndRow = 1;
    // Rows gained (lost when negative).
    int LineDelta = 0;
    bool LongestLineChanged = false;
};

// The memo's text: one UTF-16 string with CR LF line breaks, its line starts, its tracked
// ranges and the conversions between character indexes, text cells and screen columns.
// The memo control owns one and forwards to it.
class TQZMemoText
{
public:
    TQZMemoText();
    TQZMemoText(const TQZMemoText&) = delete;
    TQZMemoText& operator=(const TQZMemoText&) = delete;
    virtual ~TQZMemoText();

    const QString& Text() const { return FText; }
    // One replacement of the whole text.
    void SetText(const QString& Value);
    int TextLength() const { return int(FText.size()); }

    // The index of each line's first character; entry 0 is always 1.
    const TIntegerList& LineStarts() const { return FLineStarts; }
    int LineCount() const { return FLineStarts.Count(); }
    // The widest row in screen columns.
    int LongestLineLength() const { return FLongestLineLength; }

    int TabSize() const { return FTabSize; }
    // A value of 0 or less is stored as 1.
    void SetTabSize(int Value);

    TMCRanges& TrackedRanges() { return *FTrackedRanges; }
    TWholeTextRange& WholeText() { return *FWholeText; }
    TQZMemoStrings& Lines() { return *FLines; }

    // Conversions; out-of-range positions are clamped, never refused.
    int CellToCharIdx(const TTextCell& Cell) const;
    TTextCell CharIdxToCell(int CharIdx) const;
    int GetLineLength(int LineIndex) const;
    int GetVisualLineLength(int LineIndex) const;
    int CellToScrCol(const TTextCell& Cell) const;
    // Cell.Col comes as a screen column and leaves as a character column.
    void CellFromScrCol(TTextCell& Cell) const;
    // As CellFromScrCol; returns the screen column where the chosen character begins.
    int CellFromScrColToScrCol(TTextCell& Cell) const;
    int TabSpacesAtPos(int P) const;

    // Replaces the text of a range; setting a range's Text comes here. The memo control
    // overrides it to record undo and repaint around Replace.
    virtual void ReplaceRange(TCustomRange& Range, const QString& Text);
    // The edit itself: the new text with its line breaks made CR LF replaces the range's
    // characters; the line starts and the tracked ranges (but Range) follow, and Range
    // then covers the new text.
    TQZMemoReplacement Replace(TCustomRange& Range, const QString& Text);

    // Every line break (CR, LF, LF CR or CR LF) as CR LF.
    static QString NormalizeLineBreaks(const QString& Text);

private:
    int RowWidth(int Row) const { return GetVisualLineLength(Row); }
    void CountRowWidth(int Width, int Rows);
    // Measures every row again; the widest is then known without walking the text.
    void MeasureAllRows();

    QString FText;
    TIntegerList FLineStarts;
    int FLongestLineLength = 0;
    int FTabSize = 2;
    // How many rows have each width, so a full measurement after an edit of the widest row
    // costs no walk over the text.
    std::map<int, int> FRowWidths;
    std::unique_ptr<TMCRanges> FTrackedRanges;
    std::unique_ptr<TWholeTextRange> FWholeText;
    std::unique_ptr<TQZMemoStrings> FLines;
};
