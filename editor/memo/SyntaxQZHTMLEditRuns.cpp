/*
 * Builds the coloured drawing runs for a row segment from the scanner's syntax ranges.
 * GetFormattedRanges sets FRunNext and FRunEnd, walks the ranges that touch the segment, and fills
 * the gaps with plain runs. Custom text ranges go through AddSplitChunk, which colours listed
 * words, numbers and symbols inside them. Every run passes through AddRun, which clips it to what
 * is not yet covered and splits off the selected part in highlight colours.
 */
#include "editor/core/QZSyntaxChars.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "richtext/render/RVQtColor.h"

#include <algorithm>

namespace {

bool IsDrawnNumber(const QString& Word)
{
    // A number starts with a number start character, or is "$" followed only by hex digits, as in
    // "$1F"; "$" alone is not a number.
    if (syntax_chars::IsNumberStartChar(Word[0]))
        return true;
    if (Word[0] != u'$' || Word.size() < 2)
        return false;
    return std::all_of(Word.begin() + 1, Word.end(), syntax_chars::IsHexDigitChar);
}

} // namespace

QColor TSyntaxHTMLEdit::RunColor(rv::TColor Color) const
{
    // The window text colour follows the palette; other colours are converted directly.
    return Color == rv::clWindowText ? palette().color(QPalette::Text) : rv::QColorOf(Color);
}

void TSyntaxHTMLEdit::GetFormattedRanges(int RStart, int REnd, std::vector<TFormattedRun>& Runs)
{
    if (!FSyntaxColoring->Enabled()) {
        TQZMemo::GetFormattedRanges(RStart, REnd, Runs);
        return;
    }
    const TSyntaxFont plain{font(), rv::clWindowText};
    FRunNext = RStart;
    FRunEnd = REnd;
    // The range found last time serves as the hint and is stored back, so the next row's lookup
    // starts near its own position.
    TSyntaxRange* range = SyntaxRangeAtPosWithHint(RStart, FScanner->SyntaxStartRange());
    FScanner->SetSyntaxStartRange(range);
    for (; range && range->RStart() <= REnd; range = range->NextRange()) {
        if (range->RStart() > FRunNext)
            AddRun(plain, FRunNext, range->RStart() - 1, Runs);
        if (dynamic_cast<const TCustomTextRange*>(range))
            AddSplitChunk(*range, RStart, REnd, Runs);
        else
            AddRun(range->DrawFont(*FSyntaxColoring), range->RStart(), range->REnd(), Runs);
        // A range reaching the segment's end stops the walk.
        if (range->REnd() >= REnd)
            break;
    }
    // Text the scanner has not reached yet draws plain.
    if (FRunNext <= REnd)
        AddRun(plain, FRunNext, REnd, Runs);
}

void TSyntaxHTMLEdit::AddRun(const TSyntaxFont& Font, int RStart, int REnd, std::vector<TFormattedRun>& Runs)
{
    // Only the part inside the segment and after the earlier runs is drawn.
    const int start = std::max(RStart, FRunNext);
    const int end = std::min(REnd, FRunEnd);
    if (start > end)
        return;
    FRunNext = end + 1;
    const QColor color = RunColor(Font.Color);
    const QColor background = palette().color(QPalette::Base);
    TSelectionRange& selection = Selection();
    const int selStart = std::max(start, selection.RStart());
    const int selEnd = std::min(end, selection.REnd());
    if (selection.Hidden() || selection.RLength() <= 0 || selStart > selEnd) {
        Runs.push_back({start, end, Font.Font, color, background});
        return;
    }
    if (start < selStart)
        Runs.push_back({start, selStart - 1, Font.Font, color, background});
    Runs.push_back({selStart, selEnd, Font.Font, palette().color(QPalette::HighlightedText),
                    palette().color(QPalette::Highlight)});
    if (selEnd < end)
        Runs.push_back({selEnd + 1, end, Font.Font, color, background});
}

// The chunk's words, numbers and symbols as the scanner would have split them, except that
// "#", "+" and "-" never join a word.
void TSyntaxHTMLEdit::AddSplitChunk(const TSyntaxRange& Chunk, int RStart, int REnd,
                                    std::vector<TFormattedRun>& Runs)
{
    const QString& text = Store().Text();
    const auto at = [&text](int Index) {
        return text[Index - 1];
    };
    const TSyntaxFont plain{font(), rv::clWindowText};
    const int last = std::min(Chunk.REnd(), REnd);
    int index = std::max(Chunk.RStart(), RStart);
    int plainStart = index;
    while (index <= last) {
        const QChar character = at(index);
        // A full stop followed by a digit starts a number, as in ".5".
        const bool nextIsDigit = index < last && syntax_chars::IsDigitChar(at(index + 1));
        const bool wordStarts = syntax_chars::IsWordChar(character) || (character == u'.' && nextIsDigit);
        if (!wordStarts && !syntax_chars::IsSymbolChar(character)) {
            ++index;
            continue;
        }
        int end = index;
        TSyntaxFont runFont;
        if (wordStarts) {
            // A full stop joins a number; in any other word it ends the word.
            const bool numberStart = syntax_chars::IsNumberStartChar(character);
            while (end < last &&
                   (syntax_chars::IsWordChar(at(end + 1)) || (at(end + 1) == u'.' && numberStart)))
                ++end;
            const QString word = text.mid(index - 1, end - index + 1);
            const TWordList* list =
                IsDrawnNumber(word) ? nullptr : FSyntaxColoring->WordLists().FindList(word);
            // The index moves past an unlisted word without moving plainStart, so the word joins
            // the plain run.
            if (!IsDrawnNumber(word) && !list) {
                // A word in no list stays in the plain text around it.
                index = end + 1;
                continue;
            }
            runFont = list ? list->Font() : FSyntaxColoring->NumberFont();
        } else {
            // A symbol run stops before a full stop that starts a number: "+.5" gives "+" and then
            // ".5".
            while (end < last && syntax_chars::IsSymbolChar(at(end + 1)) &&
                   !(at(end + 1) == u'.' && end + 1 < last && syntax_chars::IsDigitChar(at(end + 2))))
                ++end;
            runFont = FSyntaxColoring->SymbolFont();
        }
        if (plainStart < index)
            AddRun(plain, plainStart, index - 1, Runs);
        AddRun(runFont, index, end, Runs);
        index = end + 1;
        plainStart = index;
    }
    // Plain text left after the last token finishes the chunk.
    if (plainStart <= last)
        AddRun(plain, plainStart, last, Runs);
}
