#include "editor/memo/SyntaxQZHTMLEdit.h"

#include <QEvent>

TSyntaxHTMLEdit::TSyntaxHTMLEdit(QWidget* Parent)
    : TQZMemo(Parent), FSyntaxColoring(std::make_unique<TSyntaxColoring>()),
      FScanner(std::make_unique<TSyntaxScanner>(Store(), *FSyntaxColoring))
{
    // The settings report to the editor, which scans through the scanner and then draws.
    FSyntaxColoring->SetOnChange([this] { RecolorAll(); });
    FSyntaxColoring->SetEditorFont(font());
}

TSyntaxHTMLEdit::~TSyntaxHTMLEdit()
{
    // No colouring runs while the ranges and the settings go.
    FSyntaxColoring->BeginUpdate();
    FScanner.reset();
}

void TSyntaxHTMLEdit::SetSplitOnFly(bool Value)
{
    if (Value == FScanner->SplitOnFly())
        return;
    FScanner->SetSplitOnFly(Value);
    RecolorAll();
}

void TSyntaxHTMLEdit::RecolorAll()
{
    if (TextLength() == 0)
        return;
    HideCaret();
    FScanner->RecolorAll();
    viewport()->update();
    ShowCaret();
}

void TSyntaxHTMLEdit::TextReplaced(int Start, int OldLength, int NewLength)
{
    FScanner->TextReplaced(Start, OldLength, NewLength);
}

void TSyntaxHTMLEdit::ReplaceFinished()
{
    // A rescan may have gone past the replaced rows, a comment opened up to the end say.
    const TSyntaxSpan redraw = FScanner->ReplaceFinished();
    if (redraw.REnd >= redraw.RStart)
        DrawRange(redraw.RStart, redraw.REnd);
}

void TSyntaxHTMLEdit::changeEvent(QEvent* Event)
{
    TQZMemo::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        FSyntaxColoring->SetEditorFont(font());
}
