/*
 * Maps the line calls of TStrings onto the memo's text. Reads cut the text between character
 * indexes from CellToCharIdx, and edits replace a span through ReplaceMemoSpan; an empty memo,
 * Clear and SetTextStr set the whole text instead.
 */
#include "editor/core/QZMemoStrings.h"

#include "editor/core/QZMemoText.h"

namespace {

// Replaces the characters AStart..AEnd of the memo through its ReplaceRange.
void ReplaceMemoSpan(TQZMemoText& AMemo, int AStart, int AEnd, const QString& AText)
{
    // A range with no container keeps its bounds in its fields; its setters clamp them to the
    // memo's text, and an end of start - 1 gives an insertion point.
    TMCRange span;
    span.SetEditor(&AMemo);
    span.SetRStart(AStart);
    span.SetREnd(AEnd);
    AMemo.ReplaceRange(span, AText);
}

} // namespace

QString TQZMemoStrings::Get(int Index) const
{
    const int start = Memo.CellToCharIdx({Index + 1, 1});
    const int end = Memo.CellToCharIdx({Index + 2, -2});
    // The length is clamped at zero, so an end before the start gives an empty string.
    return Memo.Text().mid(start - 1, std::max(end - start + 1, 0));
}

int TQZMemoStrings::GetCount() const
{
    // An empty text counts as no lines, regardless of LineCount.
    return Memo.TextLength() == 0 ? 0 : Memo.LineCount();
}

void TQZMemoStrings::Put(int Index, const QString& S)
{
    ReplaceMemoSpan(Memo, Memo.CellToCharIdx({Index + 1, 1}), Memo.CellToCharIdx({Index + 2, -2}), S);
}

void TQZMemoStrings::Insert(int Index, const QString& S)
{
    // An empty memo takes S as its whole text, with no line break added.
    if (Memo.TextLength() == 0) {
        Memo.SetText(S);
        return;
    }
    if (Index < Memo.LineCount()) {
        const int start = Memo.CellToCharIdx({Index + 1, 1});
        // Inserted at the line's first character as an empty span with a break after it, so the
        // old line moves down.
        ReplaceMemoSpan(Memo, start, start - 1, S + QStringLiteral("\r\n"));
        return;
    }
    // Past the last line, S is appended after a new break.
    ReplaceMemoSpan(Memo, Memo.TextLength() + 1, Memo.TextLength(), QStringLiteral("\r\n") + S);
}

void TQZMemoStrings::Delete(int Index)
{
    if (Index < Memo.LineCount() - 1) {
        ReplaceMemoSpan(Memo, Memo.CellToCharIdx({Index + 1, 1}), Memo.CellToCharIdx({Index + 2, 0}),
                        QString());
        return;
    }
    // The last line goes with the line break before it.
    ReplaceMemoSpan(Memo, Memo.CellToCharIdx({Index + 1, -1}), Memo.TextLength(), QString());
}

void TQZMemoStrings::Clear()
{
    Memo.SetText(QString());
}

QString TQZMemoStrings::GetTextStr() const
{
    return Memo.Text();
}

void TQZMemoStrings::SetTextStr(const QString& Value)
{
    Memo.SetText(Value);
}
