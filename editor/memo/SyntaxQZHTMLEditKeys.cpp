/*
 * Intercepts editing keys before the base memo sees them. Shift+Tab, and Tab over several rows,
 * change the rows' indentation. Enter copies the caret row's indent. With FAutoIndentIncrease, an
 * opening character typed in a row's indent, or Enter just after one, opens an indented block
 * closed by FAutoIndentIncreaseEnd. The helpers read the caret's row from the store: RowIndent
 * gives the leading blanks, the Expands checks decide, and ExpandBrace replaces the selection and
 * places the caret.
 */
#include "editor/memo/SyntaxQZHTMLEdit.h"

#include <QKeyEvent>

namespace {

bool IsIndentBlank(QChar Character)
{
    return Character == u' ' || Character == u'\t';
}

bool IsEnterKey(const QKeyEvent& Event)
{
    const bool enter = Event.key() == Qt::Key_Return || Event.key() == Qt::Key_Enter;
    // Enter with Ctrl, Alt or Meta is left to the base memo; Shift+Enter still counts.
    return enter && !(Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

void TSyntaxHTMLEdit::keyPressEvent(QKeyEvent* Event)
{
    // A read-only memo passes every key to the base class.
    if (!ReadOnly() && HandleIndentKey(*Event)) {
        Event->accept();
        return;
    }
    TQZMemo::keyPressEvent(Event);
}

bool TSyntaxHTMLEdit::HandleIndentKey(const QKeyEvent& Event)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (Event.modifiers() & commands)
        return false;
    // Shift+Tab arrives as its own key.
    if (Event.key() == Qt::Key_Backtab ||
        (Event.key() == Qt::Key_Tab && Event.modifiers() & Qt::ShiftModifier)) {
        ChangeIndent(-1);
        return true;
    }
    if (Event.key() == Qt::Key_Tab) {
        const int startRow = Store().CharIdxToCell(Selection().RStart()).Row;
        // Tab indents only when the selection spans more than one row; otherwise the base memo
        // handles it.
        if (SelLength() <= 0 || startRow >= Store().CharIdxToCell(Selection().REnd()).Row)
            return false;
        ChangeIndent(1);
        return true;
    }
    if (IsEnterKey(Event)) {
        if (!FAutoIndent)
            return false;
        AutoIndentOnEnter();
        return true;
    }
    if (FAutoIndentIncrease && Event.text() == QString(FAutoIndentIncreaseStart) && ExpandsTypedBrace()) {
        // Example with a row indent of one tab: the selection becomes "{", a break, two tabs, a
        // break, one tab and "}", with the caret after the two tabs.
        ExpandBrace(QString(FAutoIndentIncreaseStart) + QStringLiteral("\r\n") + RowIndent() + u'\t',
                    RowIndent());
        return true;
    }
    return false;
}

QString TSyntaxHTMLEdit::RowIndent()
{
    const TQZMemoText& store = Store();
    const int caret = Selection().RStart();
    int index = store.CellToCharIdx({store.CharIdxToCell(caret).Row, 1});
    const int rowStart = index;
    while (index < caret && IsIndentBlank(store.Text()[index - 1]))
        ++index;
    return store.Text().mid(rowStart - 1, index - rowStart);
}

bool TSyntaxHTMLEdit::ExpandsBraceOnEnter()
{
    const int caret = Selection().RStart();
    if (!FAutoIndentIncrease || caret < 3)
        return false;
    // A brace that opens its row is left alone.
    const QString& text = Store().Text();
    // Indices here are 0-based: text[caret - 2] is just before the caret and text[caret - 3] is
    // before that, which the guard above keeps in range.
    const QChar beforeBrace = text[caret - 3];
    return text[caret - 2] == FAutoIndentIncreaseStart && beforeBrace != u'\t' && beforeBrace != u'\n' &&
           beforeBrace != u'\r';
}

bool TSyntaxHTMLEdit::ExpandsTypedBrace()
{
    const TQZMemoText& store = Store();
    const int caret = Selection().RStart();
    const int rowStart = store.CellToCharIdx({store.CharIdxToCell(caret).Row, 1});
    for (int index = rowStart; index < caret; ++index) {
        if (!IsIndentBlank(store.Text()[index - 1]))
            return false;
    }
    // Only at the end of the row: what follows the selection must be its line break.
    const TTextCell end = store.CharIdxToCell(Selection().REnd() + 1);
    return end.Col > store.GetLineLength(end.Row);
}

void TSyntaxHTMLEdit::AutoIndentOnEnter()
{
    const QString indent = RowIndent();
    if (ExpandsBraceOnEnter()) {
        ExpandBrace(QStringLiteral("\r\n") + indent + u'\t', indent);
        return;
    }
    Selection().SetText(QStringLiteral("\r\n") + indent);
    ScrollInView(Selection(), 4);
}

void TSyntaxHTMLEdit::ExpandBrace(const QString& Opening, const QString& Indent)
{
    const int start = SelStart();
    Selection().SetText(Opening + QStringLiteral("\r\n") + Indent + FAutoIndentIncreaseEnd);
    SetSelStart(start + int(Opening.size()));
    ScrollInView(Selection(), 4);
}
