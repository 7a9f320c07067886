/*
 * Applies the style picked in the style combo box to the current topic editor, and keeps that
 * combo box and the status text in step with the selection. cbStylesChange classifies the
 * selection with SelectionKind. When the caret's text style has a name, it widens the caret to its
 * paragraph. It then runs the text conversion and, where needed, the paragraph conversion inside
 * one undo group. The two conversion callbacks read the user data they receive as the
 * TRVConsistentAttributes request. RichviewSelect works out the name and display state the combo
 * box shows from the selection's consistent attributes, then sends a status line. FIsUpdating is
 * set while RichviewSelect fills the combo box, and cbStylesChange returns at once while it is
 * set.
 */
#include "controls/TQZStyleComboBox.h"
#include "core/delphi/StringList.h"
#include "editor/bridge/QZCommEditorsHelper.h"
#include "editor/core/QZSelectionStatus.h"
#include "editor/core/QZStyleConversion.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "session/SessionContext.h"
#include "topic/QZLinkRef.h"
#include "topic/view/QZRichView.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {

// A caret in text of this style is only widened when the combo box lists the name. RichviewSelect
// shows no name for it when the combo box does not list it.
const QString kDefaultTextStyle = QStringLiteral("Font Style");
// Status label used when the selected text or paragraphs carry more than one template.
const QString kMultiple = QStringLiteral("(multiple)");

// Paragraph names treated as the default: they never become a paragraph label, and RichviewSelect
// never marks them missing.
bool IsDefaultParaName(const QString& AName)
{
    return AName == QLatin1String("Left") || AName == QLatin1String("Paragraph Style");
}

// 0 caret only, 1 within one paragraph, 2 whole paragraphs, 3 across paragraphs.
int SelectionKind(TQZRichView& AView, rv::TRVEditor& AEditor)
{
    // A table cell selection that spans more than one cell counts as across paragraphs before the
    // text selection is looked at. For example, anchor (0,0) and end (1,0) give 3.
    rv::TRVEditor* tableEditor = nullptr;
    rv::TRVTableItemInfo* table = nullptr;
    if (AView.Document().GetCurrentTableEx(tableEditor, table) && tableEditor) {
        const rv::TRVCellSelection cells = tableEditor->CellSelection();
        if (cells.Data && (cells.AnchorRow != cells.EndRow || cells.AnchorCol != cells.EndCol))
            return 3;
    }
    if (!AEditor.SelectionExists())
        return 0;
    const rv::TRVSelection selection = AEditor.GetNormalizedSelectionBounds();
    const rv::TCustomRVData& data = AEditor.RVData();
    const int firstItem = data.GetParaStartItem(selection.StartItemNo);
    const int lastItem = data.GetParaEndItem(selection.EndItemNo);
    // An offset of 0 or 1 in the first item counts as the paragraph's start. This test runs before
    // the loop below, so two whole paragraphs give 2, not 3.
    if (selection.StartItemNo == firstItem && selection.StartOffs <= 1 && selection.EndItemNo == lastItem &&
        selection.EndOffs >= rv::OffsAfterItem(data.GetItem(lastItem)))
        return 2;
    // Any paragraph start after the first selected item means the selection crosses a paragraph
    // boundary.
    for (int item = selection.StartItemNo + 1; item <= selection.EndItemNo; ++item) {
        if (data.IsParaStart(item))
            return 3;
    }
    return 1;
}

} // namespace

void TFrmTopicEditor::cbStylesChange()
{
    // Also returns while RichviewSelect is filling the combo box, so showing a name never applies
    // it.
    if (FIsUpdating || !FCurrentRichView || FCurrentRichView->ReadOnly())
        return;
    TQZRichView& view = *FCurrentRichView;
    rv::TRVEditor& editor = view.Document().RVEditor().GetTopLevelEditor();
    const int chosen = cbStyles->currentIndex();
    TRVConsistentAttributes request;
    request.StyleMode = view.Document().StyleMode;
    // Only template-name consistency is requested. Both the text and paragraph templates take the
    // combo box text.
    request.ConsistentFontAttributes = {rvfimTemplateName};
    request.ConsistentParaAttributes = {rvpimTemplateName};
    request.FontTemplate = request.ParaTemplate = cbStyles->currentText();
    const TQZRVStyleTemplate* chosenTemplate = chosen > 0 ? cbStyles->StyleTemplate(chosen) : nullptr;
    const rv::TRVStyle& style = view.Style();
    QString replacedName;
    {
        // Updates are suspended and one undo group is opened before any change. The scope guard
        // below closes both on every return, including the early one after FormatTarget.
        view.BeginUpdate();
        editor.BeginUndoGroup(rv::rvutModifyItem);
        editor.SetUndoGroupMode(true);
        // The editor repaints and records single steps again whatever way this ends.
        const auto close = qScopeGuard([&view, &editor] {
            editor.SetUndoGroupMode(false);
            view.EndUpdate();
        });
        // When FormatTarget declines, nothing is converted, and the guard still restores the
        // editor.
        if (!FormatTarget(view))
            return;
        const int kind = SelectionKind(view, editor);
        const rv::TRVSelection before = editor.GetSelectionBounds();
        if (kind == 0) {
            const int textStyle = view.Document().GetCurrentTextStyle();
            const QString name = style.TextStyles()[textStyle].StyleName;
            // A bare caret is widened only when its text style has a name. The default name
            // qualifies only if listed. The widened range runs from offset 0 of the paragraph's
            // first item to past its last item, and the old style name goes along as user data.
            if (!name.isEmpty() && (name != kDefaultTextStyle || cbStyles->findText(name) >= 0)) {
                replacedName = name;
                request.Userdata = &replacedName;
                const rv::TCustomRVData& data = editor.RVData();
                const int first = data.GetParaStartItem(before.StartItemNo);
                const int last = data.GetParaEndItem(before.EndItemNo);
                editor.SetSelectionBounds(first, 0, last, rv::OffsAfterItem(data.GetItem(last)));
            }
        }
        // Text conversion covers the selection, or the paragraph the caret was widened to.
        view.Document().ApplyStyleConversionEx(request);
        // Paragraphs are converted unless the selection lies inside one paragraph. Even then,
        // conversion needs the chosen template to have paragraph attributes, or the combo text to
        // be empty. The name handed over is the paragraph style of the selection's last item.
        if (kind != 1 &&
            ((chosenTemplate && chosenTemplate->HasParaAttributes()) || request.ParaTemplate.isEmpty())) {
            const rv::TRVSelection current = editor.GetSelectionBounds();
            replacedName = style.ParaStyles()[editor.RVData().GetItem(current.EndItemNo).ParaNo].StyleName;
            request.Userdata = &replacedName;
            view.Document().ApplyParaStyleConversionEx(request);
        }
        // The widened selection collapses to its end point, which leaves a caret rather than a
        // highlighted paragraph.
        if (kind == 0) {
            const rv::TRVSelection current = editor.GetSelectionBounds();
            editor.SetSelectionBounds(current.EndItemNo, current.EndOffs, current.EndItemNo, current.EndOffs);
        }
        // Grouping ends before the styles are refreshed from the editor's Styles. The guard's call
        // repeats this harmlessly.
        editor.SetUndoGroupMode(false);
        view.Document().UpdateStyles(&EditorFromControl(&view)->Styles, smScreen);
    }
    // Formatting happens after EndUpdate has run in the guard. The final RichviewSelect then
    // refreshes the combo box, which it can do because FIsUpdating is clear.
    view.Format();
    view.TrySetFocusImmediate();
    DoChangeTopic(&view);
    RichviewSelect(view);
}

void TFrmTopicEditor::RichviewStyleConversion(TQZRichView& AView, int AStyleNo, void* AUserData, bool,
                                              int& ANewStyleNo)
{
    // Without a data layer or user data, ANewStyleNo keeps the value it came in with. The unnamed
    // flag is ignored.
    if (FCurrentDAL && AUserData)
        ANewStyleNo = ConvertTextStyle(AView.Document(), EditorFromControl(&AView)->Styles, AStyleNo,
                                       *static_cast<TRVConsistentAttributes*>(AUserData));
}

void TFrmTopicEditor::RichviewParaStyleConversion(TQZRichView& AView, int AStyleNo, void* AUserData, bool,
                                                  int& ANewStyleNo)
{
    if (FCurrentDAL && AUserData)
        ANewStyleNo = ConvertParaStyle(AView.Document(), EditorFromControl(&AView)->Styles, AStyleNo,
                                       *static_cast<TRVConsistentAttributes*>(AUserData));
}

void TFrmTopicEditor::RichviewSelect(TQZRichView& AView)
{
    // Only the editor that has focus updates the combo box. The flag also stops re-entry while the
    // combo box is being set.
    if (&AView != FCurrentRichView || FIsUpdating)
        return;
    FIsUpdating = true;
    // The delayed editor status goes out on every accepted call, even when there is no current
    // item.
    TQZCommEditorsHelper::Instance()->DelayedSendEditorStatus();
    rv::TRVEditor& editor = AView.Document().RVEditor().GetTopLevelEditor();
    rv::TCustomRVItemInfo* current = editor.GetCurrentItem();
    // With no current item, the combo box shows no name and the object button is disabled.
    if (!current) {
        cbStyles->SetDisplayState(TQZStyleDisplayState::dsNormal);
        cbStyles->SetStyleName(QString());
        btnFormatObject->setEnabled(false);
        FIsUpdating = false;
        return;
    }
    const TRVConsistentAttributes attributes = AView.Document().GetConsistentAttributes();
    const auto inCombo = [this](const QString& AName) {
        return cbStyles->findText(AName, Qt::MatchExactly) >= 0;
    };
    // modifiedUnlessMissing never turns a missing state back into modified.
    TQZStyleDisplayState state = TQZStyleDisplayState::dsNormal;
    const auto modifiedUnlessMissing = [&state] {
        if (state != TQZStyleDisplayState::dsMissing)
            state = TQZStyleDisplayState::dsModified;
    };
    TQZSelectionStatus status;
    QString shown;
    const QString fontTemplate = attributes.FontTemplate.trimmed();
    // The untrimmed name is looked up in the combo box, but the trimmed one is shown. An unknown
    // name is missing and is still shown, except for the default text style.
    if (attributes.ConsistentFontAttributes.Contains(rvfimTemplateName)) {
        if (!inCombo(attributes.FontTemplate)) {
            state = TQZStyleDisplayState::dsMissing;
            if (attributes.FontTemplate != kDefaultTextStyle)
                shown = fontTemplate;
        } else {
            if (attributes.FontTemplateModified)
                state = TQZStyleDisplayState::dsModified;
            shown = fontTemplate;
        }
        status.TextLabel = shown;
    } else {
        status.TextLabel = kMultiple;
    }
    const QString paraTemplate = attributes.ParaTemplate.trimmed();
    // For example, a known text template "Code" with a known paragraph template "Heading 1" shows
    // "Code", labels the paragraph "Heading 1", and becomes modified because the names differ.
    // With no text name shown, the paragraph name becomes the shown name.
    if (attributes.ConsistentParaAttributes.Contains(rvpimTemplateName)) {
        if (attributes.ParaTemplate != shown)
            modifiedUnlessMissing();
        const bool known = inCombo(attributes.ParaTemplate);
        if (!shown.isEmpty()) {
            if (known) {
                if (attributes.ParaTemplateModified)
                    modifiedUnlessMissing();
                if (!IsDefaultParaName(attributes.ParaTemplate))
                    status.ParaLabel = attributes.ParaTemplate;
            } else if (!IsDefaultParaName(attributes.ParaTemplate)) {
                status.ParaLabel = paraTemplate;
                state = TQZStyleDisplayState::dsMissing;
            }
        } else if (!known) {
            if (!IsDefaultParaName(attributes.ParaTemplate)) {
                shown = status.ParaLabel = paraTemplate;
                state = TQZStyleDisplayState::dsMissing;
            }
        } else {
            if (attributes.ParaTemplateModified)
                modifiedUnlessMissing();
            shown = status.ParaLabel = attributes.ParaTemplate;
        }
    } else {
        // Mixed paragraph templates always count as modified, unless already missing.
        modifiedUnlessMissing();
        status.ParaLabel = kMultiple;
    }
    // A "*" name is shown as no name, and showing no name always resets the state to normal.
    if (shown == QLatin1String("*"))
        shown.clear();
    if (shown.isEmpty())
        state = TQZStyleDisplayState::dsNormal;
    cbStyles->SetDisplayState(state);
    cbStyles->SetStyleName(shown);

    rv::TRVEditor* tableEditor = nullptr;
    rv::TRVTableItemInfo* table = nullptr;
    // Inside a table, the status carries the table's ID and style class.
    if (AView.Document().GetCurrentTableEx(tableEditor, table) && table) {
        TQZRVTableProperties properties(*table);
        status.InTable = true;
        status.TableID = properties.ID();
        status.TableStyle = properties.Styleclass();
    }
    status.TextModified = attributes.FontTemplateModified;
    status.ParaModified = attributes.ParaTemplateModified;
    // Non-Unicode is reported only when the Unicode flag is consistent and false. The charset is
    // added only when it is consistent too.
    if (attributes.ConsistentFontAttributes.Contains(rvfimUnicode) && !attributes.Unicode) {
        status.NonUnicode = true;
        if (attributes.ConsistentFontAttributes.Contains(rvfimCharset))
            status.Charset = attributes.FontCharset;
    }
    status.SelectedObject = SelectedObjectText(*current);
    btnFormatObject->setEnabled(IsLinkItem(*current));
    // The flag is cleared before the status command goes out.
    FIsUpdating = false;
    if (FContext)
        FContext->OnCommand(QStringLiteral("STATUSTEXT:") + SelectionStatusText(status));
}
