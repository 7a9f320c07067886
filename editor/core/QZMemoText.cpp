/*
 * Keeps a memo's text as one string with CR LF breaks, a 1-based list of line starts and a count
 * of rows per screen width. It converts between character indexes, row and column cells, and
 * screen columns, where a tab advances to the next multiple of the tab size. Replace is the single
 * edit path. It normalizes the new text's breaks, withdraws the touched rows' widths, rewrites the
 * line starts, splices the string, recounts widths and moves the tracked ranges.
 */
#include "editor/core/QZMemoText.h"

#include <algorithm>

TQZMemoText::TQZMemoText()
    : FTrackedRanges(std::make_unique<TMCRanges>(this)), FWholeText(std::make_unique<TWholeTextRange>()),
      FLines(std::make_unique<TQZMemoStrings>(*this))
{
    // The text starts as one empty row at index 1, and its width 0 is counted, so FRowWidths is
    // never empty and rbegin in Replace and MeasureAllRows has an entry.
    FLineStarts.Add(1);
    FWholeText->SetEditor(this);
    CountRowWidth(0, 1);
}

TQZMemoText::~TQZMemoText() = default;

void TQZMemoText::SetText(const QString& Value)
{
    ReplaceRange(*FWholeText, Value);
}

void TQZMemoText::SetTabSize(int Value)
{
    FTabSize = Value <= 0 ? 1 : Value;
    // Tab stops change every row's width, so the whole width map is rebuilt.
    MeasureAllRows();
}

int TQZMemoText::CellToCharIdx(const TTextCell& Cell) const
{
    if (Cell.Row <= 0)
        return Cell.Col;
    // A row past the end acts as if one more row began after a CR LF at the text's end;
    // GetLineLength relies on this for the last row.
    if (Cell.Row > LineCount())
        return TextLength() + Cell.Col + 2;
    return FLineStarts[Cell.Row - 1] + Cell.Col - 1;
}

TTextCell TQZMemoText::CharIdxToCell(int CharIdx) const
{
    // Start at the row the index would be on if all rows were equally long.
    const int lineCount = LineCount();
    int line = 0;
    if (TextLength() > 0)
        line = int(qint64(CharIdx) * lineCount / TextLength() - 1);
    line = std::clamp(line, 0, lineCount - 1);
    while (line < lineCount - 1 && FLineStarts[line] < CharIdx)
        ++line;
    while (line > 0 && CharIdx < FLineStarts[line])
        --line;
    return {line + 1, CharIdx - FLineStarts[line] + 1};
}

int TQZMemoText::GetLineLength(int LineIndex) const
{
    // Example: in "ab", CR LF, "cd" the starts are 1 and 5. Row 1 gives 4 - 0 - 2 = 2, and row 2,
    // the last, gives (6 + 2) - 4 - 2 = 2.
    return CellToCharIdx({LineIndex + 1, 0}) - CellToCharIdx({LineIndex, 0}) - 2;
}

int TQZMemoText::GetVisualLineLength(int LineIndex) const
{
    return CellToScrCol({LineIndex, GetLineLength(LineIndex) + 1}) - 1;
}

int TQZMemoText::CellToScrCol(const TTextCell& Cell) const
{
    const int rowStart = CellToCharIdx({Cell.Row, 1});
    int column = 0;
    for (int index = rowStart; index < rowStart + Cell.Col - 1; ++index) {
        if (index >= 1 && index <= TextLength() && FText[index - 1] == u'\t')
            column = (column / FTabSize + 1) * FTabSize;
        else
            ++column;
    }
    return column + 1;
}

void TQZMemoText::CellFromScrCol(TTextCell& Cell) const
{
    CellFromScrColToScrCol(Cell);
}

int TQZMemoText::CellFromScrColToScrCol(TTextCell& Cell) const
{
    Cell.Row = std::clamp(Cell.Row, 1, LineCount());
    const int rowStart = FLineStarts[Cell.Row - 1];
    const int length = GetLineLength(Cell.Row);
    int column = 0;
    int passed = 0;
    // A character is passed when the wanted column lies beyond it, so a column inside a
    // tab's span chooses the tab.
    while (passed < length) {
        const bool tab = FText[rowStart + passed - 1] == u'\t';
        const int next = tab ? (column / FTabSize + 1) * FTabSize : column + 1;
        // Example with tab size 4 and "a", tab, "b": wanted column 3 stops at the tab, giving Col
        // 2 and screen column 2.
        if (next >= Cell.Col)
            break;
        column = next;
        ++passed;
    }
    Cell.Col = passed + 1;
    return column + 1;
}

int TQZMemoText::TabSpacesAtPos(int P) const
{
    if (FTabSize < 2)
        return FTabSize;
    // Gives the spaces from P's screen column to the next tab stop: at column 2 with size 4, 4 - 1
    // = 3.
    return FTabSize - (CellToScrCol(CharIdxToCell(P)) - 1) % FTabSize;
}

void TQZMemoText::ReplaceRange(TCustomRange& Range, const QString& Text)
{
    Replace(Range, Text);
}

TQZMemoReplacement TQZMemoText::Replace(TCustomRange& Range, const QString& Text)
{
    const QString newText = NormalizeLineBreaks(Text);
    TQZMemoReplacement result;
    result.Index = Range.RStart();
    const int oldEnd = Range.REnd();
    result.OldLength = Range.RLength();
    result.NewLength = int(newText.size());
    const int oldLongest = FLongestLineLength;

    result.Row = CharIdxToCell(result.Index).Row;
    result.EndRow = CharIdxToCell(oldEnd + 1).Row;
    // An edit of a row that may have been the widest makes the widest unknown.
    bool measureAll = false;
    // Widths are read before the line starts and the string change, since RowWidth measures
    // through both. Each touched row's width is withdrawn from the map.
    for (int row = result.EndRow; row >= result.Row; --row) {
        const int width = RowWidth(row);
        if (row > result.Row || row == result.EndRow)
            measureAll = measureAll || width >= FLongestLineLength;
        CountRowWidth(width, -1);
    }

    // Replacing everything resets the line starts and the width map outright instead of deleting
    // row by row.
    if (result.Index == 1 && oldEnd == TextLength()) {
        result.LineDelta = -(LineCount() - 1);
        FLineStarts.Clear();
        FLineStarts.Add(1);
        FLongestLineLength = 0;
        FRowWidths.clear();
    } else {
        // Rows after the first touched one merge into it, so their starts are removed.
        for (int row = result.EndRow; row > result.Row; --row) {
            FLineStarts.Delete(row - 1);
            --result.LineDelta;
        }
    }

    FText.replace(result.Index - 1, result.OldLength, newText);

    int inserted = 0;
    // After normalizing, each CR is followed by LF, so the next row starts two characters later.
    // At Index 5, "x", CR LF, "y" puts a start at 8.
    for (int position = 1; position < result.NewLength; ++position) {
        if (newText[position - 1] != u'\r')
            continue;
        FLineStarts.Insert(result.Row + inserted, result.Index + position + 1);
        ++inserted;
        ++result.LineDelta;
    }
    // Starts behind the inserted ones still hold old positions, so they take the length change.
    FLineStarts.Offset(result.Row + inserted, result.NewLength - result.OldLength);
    for (int row = result.Row; row <= result.Row + inserted; ++row)
        CountRowWidth(RowWidth(row), 1);

    if (measureAll) {
        // The map's largest key is the widest row left.
        FLongestLineLength = FRowWidths.rbegin()->first;
    } else {
        const int lastRow = std::min(result.Row + inserted + 1, LineCount());
        for (int row = result.Row; row <= lastRow; ++row)
            FLongestLineLength = std::max(FLongestLineLength, RowWidth(row));
    }
    result.LongestLineChanged = FLongestLineLength != oldLongest;

    FTrackedRanges->AdjustToReplace(result.Index, oldEnd, result.NewLength - result.OldLength, &Range);
    Range.SetRLength(result.NewLength);
    return result;
}

QString TQZMemoText::NormalizeLineBreaks(const QString& Text)
{
    QString result;
    result.reserve(Text.size());
    for (qsizetype index = 0; index < Text.size(); ++index) {
        const QChar character = Text[index];
        if (character != u'\r' && character != u'\n') {
            result += character;
            continue;
        }
        // CR LF and LF CR are one break each.
        const QChar partner = character == u'\r' ? u'\n' : u'\r';
        if (index + 1 < Text.size() && Text[index + 1] == partner)
            ++index;
        result += QStringLiteral("\r\n");
    }
    return result;
}

void TQZMemoText::CountRowWidth(int Width, int Rows)
{
    int& count = FRowWidths[Width];
    count += Rows;
    if (count == 0)
        FRowWidths.erase(Width);
}

void TQZMemoText::MeasureAllRows()
{
    FRowWidths.clear();
    for (int row = 1; row <= LineCount(); ++row)
        CountRowWidth(RowWidth(row), 1);
    FLongestLineLength = FRowWidths.rbegin()->first;
}
