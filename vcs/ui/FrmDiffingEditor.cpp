/*
 * Runs a two-pane comparison dialog: the left pane shows "My file", the right "Their file", and
 * rows can be copied from right to left before the left side is accepted. The Compare methods turn
 * files, byte arrays, string lists or strings into line lists and have FRows align them.
 * RowsChanged then refills both panes and refreshes the status bar and actions. SynchronizeFrom
 * mirrors caret and scroll moves from either pane into the other. Gutter mouse events arrive
 * through GutterPress, GutterMove and GutterRelease, and a copy changes FRows and refills
 * everything. The result is FRows.ResultLines written in the first text's format.
 */
#include "vcs/ui/FrmDiffingEditor.h"

#include "core/QZHooks.h"
#include "gfx/ScreenDPI.h"
#include "shell/QZWindowConventions.h"
#include "vcs/ui/DiffPane.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Unscaled widths of the status-bar panels, one panel per entry.
const int kStatusWidths[] = {100, 100, 100, 100, 150, 150};

} // namespace

TFrmDiffingEditor::TFrmDiffingEditor(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Quorvel Diffing Editor"));
    setFont(ProgramUIFont());
    setSizeGripEnabled(true);
    resize(ScaleToScreenDPI(900), ScaleToScreenDPI(600));

    auto icon = [this](QStyle::StandardPixmap AGlyph) {
        return style()->standardIcon(AGlyph);
    };
    acCompareMoveLeft = new QAction(icon(QStyle::SP_ArrowLeft), QStringLiteral("Copy to left side"), this);
    acCompareMoveRight = new QAction(icon(QStyle::SP_ArrowRight), QStringLiteral("Copy to right side"), this);
    acCompareMoveRight->setVisible(false);
    acNavigateNext =
        new QAction(icon(QStyle::SP_ArrowDown), QStringLiteral("Next section with differences"), this);
    acNavigatePrev =
        new QAction(icon(QStyle::SP_ArrowUp), QStringLiteral("Previous section with differences"), this);
    acFileAcceptLeftSide =
        new QAction(icon(QStyle::SP_DialogApplyButton), QStringLiteral("Accept left side"), this);
    tbMain = new QToolBar(this);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbMain->addActions({acCompareMoveLeft, acCompareMoveRight, acNavigatePrev, acNavigateNext});
    tbMain->addSeparator();
    tbMain->addAction(acFileAcceptLeftSide);

    lblLeftFile = new QLabel(QStringLiteral("My file"), this);
    lblRightFile = new QLabel(QStringLiteral("Their file"), this);
    // The header has no layout. PlaceRightLabel moves each label over its pane whenever the
    // splitter moves or the dialog resizes.
    auto* header = new QWidget(this);
    header->setFixedHeight(lblLeftFile->sizeHint().height() + ScaleToScreenDPI(4));
    lblLeftFile->setParent(header);
    lblRightFile->setParent(header);

    splMain = new QSplitter(Qt::Horizontal, this);
    SynEdit1 = new TQZDiffPane(*this, false, splMain);
    SynEdit2 = new TQZDiffPane(*this, true, splMain);
    splMain->addWidget(SynEdit1);
    splMain->addWidget(SynEdit2);

    sbMain = new QStatusBar(this);
    for (const int width : kStatusWidths) {
        auto* panel = new QLabel(sbMain);
        panel->setFixedWidth(ScaleToScreenDPI(width));
        sbMain->addWidget(panel);
        FStatusPanels.append(panel);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbMain);
    layout->addWidget(header);
    layout->addWidget(splMain, 1);
    layout->addWidget(sbMain);

    // Caret, scroll and selection signals from both panes go to shared handlers, together with the
    // pane that sent them.
    for (TQZDiffPane* pane : {SynEdit1, SynEdit2}) {
        connect(pane, &QPlainTextEdit::cursorPositionChanged, this, [this, pane] { SynchronizeFrom(pane); });
        connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, pane] { SynchronizeFrom(pane); });
        connect(pane->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, pane] { SynchronizeFrom(pane); });
        connect(pane, &QPlainTextEdit::selectionChanged, this, [this, pane] { SelectionChanged(pane); });
    }
    connect(splMain, &QSplitter::splitterMoved, this, [this] { PlaceRightLabel(); });
    connect(acCompareMoveLeft, &QAction::triggered, this, [this] { CompareMoveLeftExecute(); });
    connect(acNavigateNext, &QAction::triggered, this, [this] { NavigateExecute(true); });
    connect(acNavigatePrev, &QAction::triggered, this, [this] { NavigateExecute(false); });
    connect(acFileAcceptLeftSide, &QAction::triggered, this, [this] { AcceptLeftSideExecute(); });
    // The left pane starts active, so the copy action is disabled until the right pane is used.
    FActiveSynEdit = SynEdit1;
    // Fills both panes from the empty row model, so the status bar and the actions start in a
    // consistent state.
    RowsChanged();
}

void TFrmDiffingEditor::CompareFiles(const QString& AFileName1, const QString& AFileName2)
{
    // A missing or unreadable file leaves the current comparison untouched.
    if (!QFileInfo(AFileName1).isFile() || !QFileInfo(AFileName2).isFile())
        return;
    TQZDiffText text1;
    TQZDiffText text2;
    if (!ReadDiffTextFile(AFileName1, text1) || !ReadDiffTextFile(AFileName2, text2))
        return;
    CompareTexts(text1, text2);
    // Set after CompareTexts, which resets it. A file comparison therefore keeps the whole format
    // read from the first file, not only its line-break fields.
    FResultFormat = text1.Format;
}

void TFrmDiffingEditor::CompareLists(const QStringList& AStrings1, const QStringList& AStrings2)
{
    // Plain lists carry no format, so the result is written with the default one.
    CompareTexts({AStrings1, {}}, {AStrings2, {}});
}

void TFrmDiffingEditor::CompareStreams(const QByteArray& AData1, const QByteArray& AData2)
{
    CompareTexts(DecodeDiffText(AData1), DecodeDiffText(AData2));
}

void TFrmDiffingEditor::CompareStrings(const QString& AText1, const QString& AText2)
{
    CompareTexts(SplitDiffText(AText1), SplitDiffText(AText2));
}

void TFrmDiffingEditor::CompareTexts(const TQZDiffText& AText1, const TQZDiffText& AText2)
{
    // Only the first text's line-break settings survive into the result format.
    FResultFormat = {};
    FResultFormat.LineBreak = AText1.Format.LineBreak;
    FResultFormat.FinalLineBreak = AText1.Format.FinalLineBreak;
    // Pressed and hovered rows are reset because row numbers change with a new comparison.
    FDownLine = -1;
    FDownLine2 = -1;
    FSelectedLine = -1;
    FRows.Compare(AText1.Lines, AText2.Lines);
    RowsChanged();
}

void TFrmDiffingEditor::NameLeftFile(const QString& AName)
{
    lblLeftFile->setText(AName);
}

void TFrmDiffingEditor::NameRightFile(const QString& AName)
{
    lblRightFile->setText(AName);
}

QString TFrmDiffingEditor::GetResultString() const
{
    return JoinDiffText(FRows.ResultLines(), FResultFormat);
}

bool TFrmDiffingEditor::SaveResultTo(const QString& AFileName) const
{
    return WriteDiffTextFile(AFileName, FRows.ResultLines(), FResultFormat);
}

void TFrmDiffingEditor::RowsChanged()
{
    // Both panes must refill before the status bar and the actions read caret rows from them.
    SynEdit1->Fill();
    SynEdit2->Fill();
    UpdateStatus();
    UpdateActions();
}

void TFrmDiffingEditor::UpdateStatus()
{
    const TDiffStats& stats = FRows.Stats();
    FStatusPanels[0]->setText(QStringLiteral(" Matches: %1").arg(stats.matches));
    FStatusPanels[1]->setText(QStringLiteral(" Modifies: %1").arg(stats.modifies));
    FStatusPanels[2]->setText(QStringLiteral(" Adds: %1").arg(stats.adds));
    FStatusPanels[3]->setText(QStringLiteral(" Deletes: %1").arg(stats.deletes));
    const QTextCursor caret = SynEdit1->textCursor();
    FStatusPanels[4]->setText(QStringLiteral("Line %1,  Character %2")
                                  .arg(caret.blockNumber() + 1)
                                  .arg(caret.positionInBlock() + 1));
}

void TFrmDiffingEditor::UpdateActions()
{
    const bool rows = FRows.RowCount() > 0;
    // Copying to the left is offered only while the right pane is active.
    acCompareMoveLeft->setEnabled(rows && FActiveSynEdit == SynEdit2);
    acCompareMoveLeft->setIcon(
        style()->standardIcon(FRows.SelectedRange() ? QStyle::SP_MediaSeekBackward : QStyle::SP_ArrowLeft));
    // Navigation searches from the active pane's caret row. A negative result means there is no
    // block in that direction.
    const int caret = FActiveSynEdit->CaretRow();
    acNavigateNext->setEnabled(rows && FRows.NextBlock(caret) >= 0);
    acNavigatePrev->setEnabled(rows && FRows.PrevBlock(caret) >= 0);
    acFileAcceptLeftSide->setEnabled(FRows.Compared());
}

void TFrmDiffingEditor::CopyBlockToLeft(int ARow)
{
    // Out-of-range rows, such as the -1 that RowAt returns, are ignored.
    if (ARow < 0 || ARow >= FRows.RowCount())
        return;
    const auto range = FRows.SelectedRange();
    // A selected range starting at this row wins. Otherwise a marked row copies its whole block
    // and an unmarked row only itself. For example, if rows 10 to 14 form a block, pressing the
    // button on row 12 with no selection copies rows 10 to 14.
    if (range && range->first == ARow)
        FRows.CopyToLeft(range->first, range->second);
    else if (FRows.IsMarked(ARow))
        FRows.CopyToLeft(FRows.BlockStart(ARow), FRows.BlockEnd(ARow));
    else
        FRows.CopyToLeft(ARow, ARow);
    // The hovered row is cleared because the rows it pointed at have changed.
    FSelectedLine = -1;
    RowsChanged();
}

void TFrmDiffingEditor::CompareMoveLeftExecute()
{
    const auto range = FRows.SelectedRange();
    // With a selection, passing its first row makes CopyBlockToLeft copy the whole range. Without
    // one, the right pane's caret row is copied.
    CopyBlockToLeft(range ? range->first : SynEdit2->CaretRow());
}

void TFrmDiffingEditor::NavigateExecute(bool ANext)
{
    const int caret = FActiveSynEdit->CaretRow();
    const int row = ANext ? FRows.NextBlock(caret) : FRows.PrevBlock(caret);
    if (row >= 0)
        FActiveSynEdit->MoveCaretToRow(row);
    // Refreshed even when no block was found, so the disabled state of the button is re-read.
    UpdateActions();
}

void TFrmDiffingEditor::AcceptLeftSideExecute()
{
    if (!FRows.Compared())
        return;
    // Every line was removed: an empty result replaces my file only when the user says so.
    if (GetResultString().trimmed().isEmpty() &&
        DoAskQuestion(
            this, QZKindWarning, windowTitle(), {QStringLiteral("&Yes"), QStringLiteral("&No")},
            QStringLiteral("The left side is empty. Do you want to keep an empty file as the result?")) != 1)
        return;
    accept();
}

void TFrmDiffingEditor::PaneActivated(TQZDiffPane* APane)
{
    // Repeated hovers over the same pane do nothing. A real change repaints both viewports because
    // Highlighted depends on which pane is active.
    if (FActiveSynEdit == APane)
        return;
    FActiveSynEdit = APane;
    SynEdit1->viewport()->update();
    SynEdit2->viewport()->update();
    UpdateActions();
}

void TFrmDiffingEditor::GutterPress(TQZDiffPane* APane, int AX, int ARow)
{
    PaneActivated(APane);
    // A press on the right pane's button zone arms a copy for that row. The copy happens only on
    // release over the same row.
    if (APane->IsRight() && AX <= APane->ButtonZone() && ARow >= 0) {
        FDownLine = ARow;
        APane->Gutter()->update();
        return;
    }
    FDownLine = -1;
    // A press on a line number remembers the row, so that releasing on the same number selects
    // that line.
    if (AX > APane->ButtonZone() && AX <= APane->NumberZone())
        FDownLine2 = ARow;
}

void TFrmDiffingEditor::GutterMove(TQZDiffPane* APane, int AX, int ARow)
{
    PaneActivated(APane);
    // Only hovering over the button zone changes the hovered row. Moving onto the numbers keeps
    // the last one, and a y below the text sets it to -1.
    if (AX > APane->ButtonZone() || ARow == FSelectedLine)
        return;
    FSelectedLine = ARow;
    APane->Gutter()->update();
    APane->viewport()->update();
}

void TFrmDiffingEditor::GutterRelease(TQZDiffPane* APane, int AX, int ARow)
{
    const bool onButton = APane->IsRight() && AX <= APane->ButtonZone();
    // A release over the pressed button's row copies. A release anywhere else cancels the press.
    if (onButton && FDownLine >= 0 && ARow == FDownLine) {
        FDownLine = -1;
        CopyBlockToLeft(ARow);
        return;
    }
    // Cleared before SelectionChanged below, which does nothing while a press is pending.
    FDownLine = -1;
    if (AX > APane->ButtonZone() && AX <= APane->NumberZone() && ARow >= 0 && ARow == FDownLine2) {
        // Selects from the start to the end of the row's line, which SelectionChanged turns into a
        // one-row range.
        QTextCursor cursor(APane->document()->findBlockByNumber(ARow));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        APane->setTextCursor(cursor);
        FSelectedLine = ARow;
    }
    FDownLine2 = -1;
    SelectionChanged(APane);
    APane->Gutter()->update();
}

void TFrmDiffingEditor::SelectionChanged(TQZDiffPane* APane)
{
    // While a copy button is held, selection changes leave the selected range untouched.
    if (FDownLine >= 0)
        return;
    const QTextCursor cursor = APane->textCursor();
    if (cursor.hasSelection()) {
        // The range is in whole rows: a selection from inside row 3 to inside row 5 selects rows 3
        // to 5.
        const int first = APane->document()->findBlock(cursor.selectionStart()).blockNumber();
        const int last = APane->document()->findBlock(cursor.selectionEnd()).blockNumber();
        FRows.SelectRange(first, last);
    } else {
        FRows.ClearRange();
    }
    for (TQZDiffPane* pane : {SynEdit1, SynEdit2}) {
        pane->viewport()->update();
        pane->Gutter()->update();
    }
    UpdateActions();
}

void TFrmDiffingEditor::SynchronizeFrom(TQZDiffPane* APane)
{
    // Setting the other pane's cursor and scroll bars emits signals that call back here. The flag
    // stops them from bouncing between the panes.
    if (FInEditSynchronization)
        return;
    FInEditSynchronization = true;
    TQZDiffPane* other = APane == SynEdit1 ? SynEdit2 : SynEdit1;
    const QTextCursor caret = APane->textCursor();
    // The caret goes to the same row in the other pane, with its column clipped to that line. A
    // caret at column 12 on a 5-character line lands at column 5.
    QTextCursor mirrored(other->document()->findBlockByNumber(caret.blockNumber()));
    mirrored.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                          std::min(caret.positionInBlock(), mirrored.block().length() - 1));
    // An existing selection in the other pane is kept rather than replaced by the mirrored caret.
    if (!other->textCursor().hasSelection())
        other->setTextCursor(mirrored);
    other->verticalScrollBar()->setValue(APane->verticalScrollBar()->value());
    other->horizontalScrollBar()->setValue(APane->horizontalScrollBar()->value());
    APane->Gutter()->update();
    other->Gutter()->update();
    FInEditSynchronization = false;
    UpdateStatus();
    UpdateActions();
}

void TFrmDiffingEditor::PlaceRightLabel()
{
    const int margin = ScaleToScreenDPI(4);
    // Pane x is relative to the splitter. The splitter starts at the dialog's left edge because
    // the layout has zero margins, so the labels line up with their panes.
    lblLeftFile->move(SynEdit1->x() + margin, margin / 2);
    lblRightFile->move(SynEdit2->x() + margin, margin / 2);
    lblLeftFile->resize(SynEdit1->width() - margin, lblLeftFile->sizeHint().height());
    lblRightFile->resize(SynEdit2->width() - margin, lblRightFile->sizeHint().height());
}

void TFrmDiffingEditor::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    // Every resize splits the width evenly, which undoes any splitter position the user set, and
    // any odd pixel goes to the right. With a 5-pixel handle, 801 wide gives 398 and 398, and 802
    // wide gives 398 and 399.
    const int half = (splMain->width() - splMain->handleWidth()) / 2;
    splMain->setSizes({half, splMain->width() - splMain->handleWidth() - half});
    PlaceRightLabel();
}
