#pragma once

#include "editor/core/QZSyntaxColoring.h"
#include "editor/core/QZSyntaxScanner.h"
#include "editor/memo/QZMemo.h"

#include <memory>

class QKeyEvent;

// The memo as a script box: its text coloured token by token as it is typed, Enter
// keeping the row's indentation (and expanding braces when asked), Tab and Shift+Tab
// indenting whole rows.
class TSyntaxHTMLEdit : public TQZMemo
{
public:
    explicit TSyntaxHTMLEdit(QWidget* Parent = nullptr);
    ~TSyntaxHTMLEdit() override;

    TSyntaxColoring& SyntaxColoring() { return *FSyntaxColoring; }
    const TSyntaxColoring& SyntaxColoring() const { return *FSyntaxColoring; }
    // Copies the rules of Value.
    void SetSyntaxColoring(const TSyntaxColoring& Value) { FSyntaxColoring->Assign(Value); }

    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool Value) { FAutoIndent = Value; }
    bool AutoIndentIncrease() const { return FAutoIndentIncrease; }
    void SetAutoIndentIncrease(bool Value) { FAutoIndentIncrease = Value; }
    QChar AutoIndentIncreaseStart() const { return FAutoIndentIncreaseStart; }
    void SetAutoIndentIncreaseStart(QChar Value) { FAutoIndentIncreaseStart = Value; }
    QChar AutoIndentIncreaseEnd() const { return FAutoIndentIncreaseEnd; }
    void SetAutoIndentIncreaseEnd(QChar Value) { FAutoIndentIncreaseEnd = Value; }
    bool SplitOnFly() const { return FScanner->SplitOnFly(); }
    // A changed value colours the whole text again.
    void SetSplitOnFly(bool Value);

    TSyntaxScanner& Scanner() { return *FScanner; }
    TSyntaxRange* FirstSyntaxRange() const { return FScanner->FirstSyntaxRange(); }
    TSyntaxRange* LastSyntaxRange() const { return FScanner->LastSyntaxRange(); }
    TSyntaxRange* SyntaxRangeAtPos(int RangePos) const { return FScanner->SyntaxRangeAtPos(RangePos); }
    TSyntaxRange* SyntaxRangeAtPosWithHint(int RangePos, TSyntaxRange* Hint) const
    {
        return FScanner->SyntaxRangeAtPosWithHint(RangePos, Hint);
    }

    // Scans the whole text anew and draws the page again.
    virtual void RecolorAll();

protected:
    void TextReplaced(int Start, int OldLength, int NewLength) override;
    void ReplaceFinished() override;
    void GetFormattedRanges(int RStart, int REnd, std::vector<TFormattedRun>& Runs) override;

    void keyPressEvent(QKeyEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    bool HandleIndentKey(const QKeyEvent& Event);
    // The blanks that open the caret's row, up to the caret at most.
    QString RowIndent();
    void AutoIndentOnEnter();
    bool ExpandsBraceOnEnter();
    bool ExpandsTypedBrace();
    // Replaces the selection with Opening, a line break, Indent and the closing character,
    // the caret at the end of Opening.
    void ExpandBrace(const QString& Opening, const QString& Indent);

    // The drawing runs.
    void AddRun(const TSyntaxFont& Font, int RStart, int REnd, std::vector<TFormattedRun>& Runs);
    void AddSplitChunk(const TSyntaxRange& Chunk, int RStart, int REnd, std::vector<TFormattedRun>& Runs);
    QColor RunColor(rv::TColor Color) const;

    std::unique_ptr<TSyntaxColoring> FSyntaxColoring;
    // Declared after the settings and destroyed before the memo's text.
    std::unique_ptr<TSyntaxScanner> FScanner;
    bool FAutoIndent = true;
    bool FAutoIndentIncrease = false;
    QChar FAutoIndentIncreaseStart = u'{';
    QChar FAutoIndentIncreaseEnd = u'}';
    // The first character of the drawing segment not yet in a run, and its last one.
    int FRunNext = 1;
    int FRunEnd = 0;
};
