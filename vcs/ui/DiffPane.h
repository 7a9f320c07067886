#pragma once

#include <QPlainTextEdit>

class TFrmDiffingEditor;
class TQZDiffRows;

// One side of the diffing window: read-only rows of one side with their painted gutter
// (line numbers, and on the right side the copy buttons and block brackets), the changed
// rows' background and their differing characters in red.
class TQZDiffPane : public QPlainTextEdit
{
public:
    TQZDiffPane(TFrmDiffingEditor& AEditor, bool ARight, QWidget* AParent);

    bool IsRight() const { return FRight; }
    void Fill();
    // The row at a height in the pane, -1 below the last one.
    int RowAt(int AY) const;
    int CaretRow() const { return textCursor().blockNumber(); }
    void MoveCaretToRow(int ARow);
    QWidget* Gutter() const { return FGutter; }
    // Gutter zones, in pixels from the pane's left.
    int ButtonZone() const;
    int NumberZone() const;
    void PaintGutter(QPaintEvent* AEvent);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;

private:
    bool Highlighted(int ARow) const;
    void PaintBracket(QPainter& APainter, int ARow, const QRect& ARect) const;

    TFrmDiffingEditor& FEditor;
    TQZDiffRows& FRows;
    bool FRight;
    QWidget* FGutter;
};
