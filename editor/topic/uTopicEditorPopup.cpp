/*
 * Builds and drives the context menu of the topic controls: select all, select paragraph, copy
 * paragraph to the neighbouring column, edit object and open a picture externally. popTextPopup
 * sets which entries are visible and enabled before each showing. RichviewKeyDown calls it before
 * running a matching shortcut, so keys follow the same rules as the menu. A paragraph copy selects
 * the source paragraph, maps it to the same place in the target column and highlights it there. It
 * then asks whether to overwrite, insert before or cancel, and copies either whole paragraphs as
 * RVF or cell by cell for a selection over several table cells.
 */
#include "editor/core/QZParagraphCopy.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "editor/topic/uTopicHintWindow.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemChanges.h"
#include "richtext/model/RVItemOffsets.h"
#include "session/SessionContext.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/TaskDialog.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/view/QZRichView.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace {

// Compared with the copy question's result. The question adds Overwrite, Insert before and Cancel
// buttons in that order, and any other result counts as cancel.
enum TCopyAnswer
{
    caOverwrite = 1,
    caInsertBefore = 2
};

// The current item of a control's innermost editor, or null.
rv::TCustomRVItemInfo* CurrentItem(TQZRichView* AView)
{
    return AView ? AView->Model().GetTopLevelEditor().GetCurrentItem() : nullptr;
}

bool IsMultiCellSelection(const TQZRVSelectionBounds& ABounds)
{
    // True only for a table selection with a valid start row and column, meaning a rectangle of
    // cells.
    return ABounds.SelKind == skTable && ABounds.StartRow >= 0 && ABounds.StartCol >= 0;
}

// Only an existing picture file opens outside; no program or script starts this way.
bool OpenPictureExternally(const QString& AFile)
{
    // The path is resolved first. It must name an existing file whose format QImageReader
    // recognises as an image; otherwise nothing opens.
    const QString resolved = platform::fs::resolvePath(AFile);
    if (!platform::fs::isFile(resolved) || QImageReader::imageFormat(resolved).isEmpty())
        return false;
    return platform::shell::openDocument(resolved);
}

} // namespace

void TFrmTopicEditor::CreatePopupMenu()
{
    popText = new QMenu(this);
    popText->setObjectName(QStringLiteral("popText"));
    const auto add = [this](const QString& ACaption, const QKeySequence& AShortcut) {
        QAction* action = popText->addAction(ACaption);
        action->setShortcut(AShortcut);
        return action;
    };
    popSelectAll = add(QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    popSelectPara = add(QStringLiteral("Select Paragraph"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    popCopyParaLeft =
        add(QStringLiteral("🡸 Copy Paragraph"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left));
    // The data holds the column step, -1 or 1, which popCopyParaRightClick passes to CopyTarget.
    popCopyParaLeft->setData(-1);
    popCopyParaRight =
        add(QStringLiteral("Copy Paragraph 🡺"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
    popCopyParaRight->setData(1);
    popText->addSeparator();
    popEditObject = popText->addAction(QStringLiteral("Edit Object..."));
    popOpenExternal = popText->addAction(QStringLiteral("Open External"));
    connect(popText, &QMenu::aboutToShow, this, &TFrmTopicEditor::popTextPopup);
    connect(popSelectAll, &QAction::triggered, this, &TFrmTopicEditor::popSelectAllClick);
    connect(popSelectPara, &QAction::triggered, this, &TFrmTopicEditor::popSelectParaClick);
    for (QAction* copy : {popCopyParaLeft, popCopyParaRight})
        connect(copy, &QAction::triggered, this, [this, copy] { popCopyParaRightClick(copy); });
    connect(popEditObject, &QAction::triggered, this, [this] { EditObject(); });
    connect(popOpenExternal, &QAction::triggered, this, &TFrmTopicEditor::popOpenExternalClick);
}

void TFrmTopicEditor::WireRichviewPopup(TQZRichView& AView)
{
    AView.SetHintPopup(std::make_unique<TTopicHintWindow>());
    AView.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&AView, &QWidget::customContextMenuRequested, this,
            [this, &AView](const QPoint& APoint) { popText->popup(AView.viewport()->mapToGlobal(APoint)); });
    connect(&AView, &rv::EditorControl::ItemHint, this,
            [this, &AView](const rv::TCustomRVData* AData, int AItemNo, QString& AHint) {
                RichviewItemHint(AView, AData, AItemNo, AHint);
            });
}

// Returns the control in the column AStep away from the source, or null outside
// 0..ColumnCount()-1. A header maps to the target's header, and any other control maps to its
// text. For example, the text control of column 1 with step -1 gives the text control of column 0.
TQZRichView* TFrmTopicEditor::CopyTarget(TQZRichView& AView, int AStep) const
{
    const TframeTopicEdit* source = EditorFromControl(&AView);
    const int side = source->Column + AStep;
    if (side < 0 || side >= ColumnCount())
        return nullptr;
    const TframeTopicEdit* target = FTopicEditors[size_t(side)];
    return &AView == source->HEADER ? target->HEADER : target->TEXT;
}

void TFrmTopicEditor::popTextPopup()
{
    rv::TCustomRVItemInfo* current = CurrentItem(FCurrentRichView);
    popEditObject->setEnabled(btnFormatObject->isEnabled());
    popOpenExternal->setEnabled(current && IsLinkItem(*current) &&
                                TQZLinkRef(*current).ObjectType() == otPicture);
    // Without a session context, side 0 is assumed.
    const int side = FContext ? FContext->CurrentSide() : 0;
    const int count = ColumnCount();
    // An entry is enabled only when it is visible, allowed, a control is focused, the target
    // side's store exists and allows changes, and the target control is enabled and not read-only.
    // The store index side + AStep is read only when the entry is visible, and the visibility
    // conditions keep it inside the columns.
    const auto update = [&](QAction* AItem, bool AVisible, bool AAllowed, int AStep) {
        AItem->setVisible(AVisible);
        bool enabled = AVisible && AAllowed && FCurrentRichView;
        if (enabled) {
            const TQZDataAbstractionLayer* store = FTopicEditors[size_t(side + AStep)]->DAL;
            enabled = store && store->ProjectCanModify();
        }
        if (enabled) {
            TQZRichView* target = CopyTarget(*FCurrentRichView, AStep);
            enabled = target && target->isEnabled() && !target->ReadOnly();
        }
        AItem->setEnabled(enabled);
    };
    // Paragraphs go from the first to the second of two columns, from the second to the
    // third of three, and from the last one step to the left.
    update(popCopyParaRight, side < count - 1, !(count == 3 && side == 0), 1);
    update(popCopyParaLeft, side == count - 1 && side > 0, true, -1);
}

bool TFrmTopicEditor::RichviewKeyDown(QKeyEvent& AKey)
{
    // States are refreshed before a match runs. A matching key returns true even when its entry is
    // disabled, so the key is consumed either way.
    const QKeySequence pressed(AKey.keyCombination());
    for (QAction* item : {popSelectAll, popSelectPara, popCopyParaLeft, popCopyParaRight}) {
        if (item->shortcut() != pressed)
            continue;
        popTextPopup();
        if (item->isEnabled() && item->isVisible())
            item->trigger();
        return true;
    }
    return false;
}

void TFrmTopicEditor::popSelectAllClick()
{
    if (!FCurrentRichView)
        return;
    FCurrentRichView->SelectAll();
    FCurrentRichView->viewport()->update();
}

void TFrmTopicEditor::popSelectParaClick()
{
    // Paragraph selection is skipped for a selection over several table cells.
    if (!FCurrentRichView || IsMultiCellSelection(FCurrentRichView->Document().GetQZSelection()))
        return;
    FCurrentRichView->Document().SelectCurrentItemUntilParaEnd(true, true, false);
    FCurrentRichView->viewport()->update();
}

void TFrmTopicEditor::popOpenExternalClick()
{
    rv::TCustomRVItemInfo* current = CurrentItem(FCurrentRichView);
    // Only non-text links qualify, and the picture file is looked up through the side's project,
    // which must exist.
    if (!current || !TQZLink::IsNonTextLink(*current))
        return;
    const auto& link = static_cast<const TQZLink&>(*current);
    TQZDataAbstractionLayer* store = EditorFromControl(FCurrentRichView)->DAL;
    if (link.ObjectType() != otPicture || !store)
        return;
    OpenPictureExternally(FindFileInSearchPath(*store, link.CurrentPictureFile(), QStringLiteral("%")));
}

void TFrmTopicEditor::popCopyParaRightClick(QAction* Sender)
{
    if (!FCurrentRichView)
        return;
    TQZRichView& source = *FCurrentRichView;
    TQZRichView* target = CopyTarget(source, Sender->data().toInt());
    if (!target)
        return;
    TframeTopicEdit& targetFrame = *EditorFromControl(target);
    // A read-only target side or a disabled target control stops the copy before anything is
    // selected.
    if (targetFrame.Readonly() || !target->isEnabled())
        return;
    const bool multiCell = IsMultiCellSelection(source.Document().GetQZSelection());
    // Single-cell or plain text selections widen to whole paragraphs; a cell rectangle stays as it
    // is.
    if (!multiCell)
        popSelectParaClick();
    // The target range is highlighted before the question, so the user sees what Overwrite would
    // replace.
    SelectTargetParagraphs(source, *target, multiCell);

    TaskDialog question(this);
    question.SetCaption(QStringLiteral("Copy"));
    question.SetText(QStringLiteral("Copy selected paragraph(s) to the target editor?"));
    question.SetIcon(tdiQuestion);
    question.AddButton(QStringLiteral("Overwrite"));
    question.AddButton(QStringLiteral("Insert before"));
    question.AddButton(QStringLiteral("Cancel"));
    const int answer = question.Execute();
    // Cancel or a closed question clears the target highlight and copies nothing.
    if (answer != caOverwrite && answer != caInsertBefore) {
        target->Deselect();
        target->viewport()->update();
        return;
    }
    if (multiCell)
        CopyCells(source, *target, answer);
    else
        CopyParagraphs(targetFrame, source, *target, answer);
    EditorChange(target);
    target->setFocus();
}

// Selects in the target the range that matches the source selection. A negative start item means
// the source has no selection, and the target is then only deselected. The source position is
// mapped into the target's structure, and the matching data needs an editor. For cells, the same
// rectangle is selected; for example, StartRow 1 with OffsRow 2 selects rows 1 to 2. Otherwise the
// range runs from the mapped item, past a leading list marker when another item follows, to the
// end of as many paragraphs as the source selection spans.
void TFrmTopicEditor::SelectTargetParagraphs(TQZRichView& ASource, TQZRichView& ATarget, bool AMultiCell)
{
    rv::TRVEditor& top = ASource.Model().GetTopLevelEditor();
    int startNo = 0, startOffs = 0, endNo = 0, endOffs = 0;
    ASource.Document().GetSelBounds(top, startNo, startOffs, endNo, endOffs);
    ATarget.Deselect();
    if (startNo < 0)
        return;
    const TQZStructureMap map(ASource.RVData(), top.RVData(), startNo);
    const TQZTargetPlace place = LocateMappedParagraph(map, ATarget.RVData(), AMultiCell);
    rv::TRVEditor* editor =
        place.Data ? ATarget.Model().EditorFor(rv::TRVDataPath::Of(*place.Data)) : nullptr;
    if (!editor)
        return;
    const rv::TCustomRVItemInfo& startItem = place.Data->GetItem(place.ItemNo);
    const TQZRVSelectionBounds cells = ASource.Document().GetQZSelection();
    if (AMultiCell && rv::TableItemAt(*place.Data, place.ItemNo)) {
        editor->SelectCells(place.ItemNo, cells.StartRow, cells.StartCol, cells.StartRow + cells.OffsRow - 1,
                            cells.StartCol + cells.OffsCol - 1);
    } else {
        int first = place.ItemNo;
        if (IsListMarker(startItem) && first + 1 < place.Data->ItemCount())
            ++first;
        const int last =
            LastItemOfParagraphs(*place.Data, place.ItemNo, ParagraphCount(top.RVData(), startNo, endNo));
        editor->SetSelectionBounds(first, rv::OffsBeforeItem(place.Data->GetItem(first)), last,
                                   rv::OffsAfterItem(place.Data->GetItem(last)));
    }
    ATarget.UpdateView();
}

void TFrmTopicEditor::CopyParagraphs(TframeTopicEdit& ATarget, TQZRichView& ASource, TQZRichView& ATargetView,
                                     int AAnswer)
{
    // The selection is saved as RVF before the source is deselected, because deselecting would
    // lose it.
    const QByteArray copied = ASource.Model().SaveSelectionRVF(ASource.Document().RVFOptions);
    ASource.Deselect();
    ASource.viewport()->update();
    rv::TRVEditor& targetTop = ATargetView.Model().GetTopLevelEditor();
    // For Insert before, the target selection collapses to the start of its first item, so the
    // replacement inserts instead of overwriting.
    if (AAnswer == caInsertBefore) {
        const rv::TRVSelection selection = targetTop.GetNormalizedSelectionBounds();
        if (selection.IsValid()) {
            const int before = rv::OffsBeforeItem(targetTop.RVData().GetItem(selection.StartItemNo));
            targetTop.SetSelectionBounds(selection.StartItemNo, before, selection.StartItemNo, before);
        }
    }
    // The change gate of the target locks its topic or refuses the copy.
    rv::TRVEditor& model = ATargetView.Model();
    // Grouping lets the replacement and the paragraph-start change be undone as one step.
    model.SetUndoGroupMode(true);
    const bool replaced = model.ReplaceSelection(copied);
    if (replaced && AAnswer == caInsertBefore) {
        // The paragraph the copy went in front of keeps its own line.
        rv::TRVEditor& top = model.GetTopLevelEditor();
        // The item after the current one once the copy is in is the start of the text the copy
        // went in front of.
        const int next = top.GetCurrentItemNo() + 1;
        if (next < top.RVData().ItemCount() && !top.RVData().IsParaStart(next))
            top.ModifyItem(next, rv::SetParaStart(true));
    }
    // The group is closed whether or not the replacement succeeded.
    model.SetUndoGroupMode(false);
    if (!replaced)
        return;
    TQZTopicDocument& document = ATargetView.Document();
    // The copied content came from another side, so its links are checked and its styles, tables
    // and pictures are mapped to the target side's templates.
    document.VerifyLinks();
    document.UpdateStyles(&ATarget.Styles, document.StyleMode);
    document.UpdateTablesAndPictures(&ATarget.TableStyles, &ATarget.ImageStyles, document.StyleMode);
    ATargetView.Format();
    ATargetView.SetVScrollPos(0);
}

// Both controls need a current table. Each cell of the source rectangle is copied as RVF into the
// cell at the same row and column. Missing source cells and positions outside the target table are
// skipped. For example, rows 3 and 4 copied into a four-row table only fill row 3. Overwrite
// replaces the whole content of a cell, while Insert before puts the copy ahead of the cell's
// first item.
void TFrmTopicEditor::CopyCells(TQZRichView& ASource, TQZRichView& ATargetView, int AAnswer)
{
    const TQZRVSelectionBounds cells = ASource.Document().GetQZSelection();
    rv::TRVEditor* sourceHolder = nullptr;
    rv::TRVTableItemInfo* sourceTable = nullptr;
    rv::TRVEditor* targetHolder = nullptr;
    rv::TRVTableItemInfo* targetTable = nullptr;
    if (!ASource.Document().GetCurrentTableEx(sourceHolder, sourceTable) ||
        !ATargetView.Document().GetCurrentTableEx(targetHolder, targetTable))
        return;
    const int targetItemNo = targetHolder->RVData().GetItemNo(targetTable);
    for (int row = cells.StartRow; row < cells.StartRow + cells.OffsRow; ++row) {
        for (int col = cells.StartCol; col < cells.StartCol + cells.OffsCol; ++col) {
            try {
                const rv::TRVTableCellData* cell = sourceTable->Cells(row, col);
                if (!cell || row >= targetTable->RowCount() || col >= targetTable->ColCount())
                    continue;
                const QByteArray copied = rv::SaveRVFToBytes(*cell, ASource.Document().RVFOptions);
                rv::TRVEditor& cellEditor = targetHolder->EditCell(targetItemNo, row, col);
                if (AAnswer == caOverwrite) {
                    cellEditor.SelectAll();
                } else {
                    const int before = rv::OffsBeforeItem(cellEditor.RVData().GetItem(0));
                    cellEditor.SetSelectionBounds(0, before, 0, before);
                }
                cellEditor.InsertRVFFromBytesEd(copied);
            } catch (const std::exception&) {
                // A cell that cannot take the copy keeps its content; the others go on.
            }
        }
    }
    // The view is refreshed once, after all cells are done.
    ATargetView.UpdateView();
}
