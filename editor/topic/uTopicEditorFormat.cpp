/*
 * Applies the text and paragraph format dialogs to the focused topic control. Both commands stop
 * with a message when the control is read-only, load their dialog from the style at the caret and,
 * on acceptance, turn the dialog's choice into a TRVConsistentAttributes request that the document
 * applies to the selection. The text command selects the word at the caret when nothing is
 * selected, and may also change the vertical position of the current control item. The paragraph
 * command first makes sure there is an item to format through FormatTarget. Each command ends by
 * marking the topic changed, reselecting and refocusing the control.
 */
#include "core/QZHooks.h"
#include "editor/core/QZFontStyleValues.h"
#include "editor/topic/uFontStyle.h"
#include "editor/topic/uParaStyle.h"
#include "editor/topic/uTopicEditor.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItem.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZFontNameList.h"
#include "shell/QZUserRegSettings.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

namespace {

const QString kWriteProtected =
    QStringLiteral("This topic is write-protected! You cannot make any changes to it.");

// Builds the set of every font attribute whose integer value lies from rvfimTemplateName through
// rvfimSubSuperScript. The text command marks all of them consistent, so every font field of the
// request replaces the selection's value rather than only some of them.
TRVFontAttributes AllFontAttributes()
{
    TRVFontAttributes attributes;
    for (int attribute = rvfimTemplateName; attribute <= rvfimSubSuperScript; ++attribute)
        attributes.Include(TRVFontAttribute(attribute));
    return attributes;
}

// A format command on a read-only side tells the user why nothing happens.
bool IsWritable(TQZRichView* AView, QObject* ASender)
{
    // With no current control the command does nothing and shows no message.
    if (!AView)
        return false;
    if (AView->ReadOnly()) {
        DoShowMessage(ASender, QZKindInformation, kWriteProtected);
        return false;
    }
    return true;
}

} // namespace

void TFrmTopicEditor::btnFormatTextClick()
{
    if (!IsWritable(FCurrentRichView, this))
        return;
    TQZRichView& view = *FCurrentRichView;
    rv::TRVEditor& editor = view.Document().RVEditor().GetTopLevelEditor();
    // Taken before the dialog runs, so the later ModifyItem addresses the item that was current
    // when the command started.
    const int currentItemNo = editor.GetCurrentItemNo();
    // Non-null only when the current item is a control item. The dialog then gets the item and can
    // offer its position.
    auto* related = dynamic_cast<rv::TRVControlItemInfo*>(editor.GetCurrentItem());
    // The document's current text style number indexes the style sheet, so the dialog opens with
    // the formatting at the caret.
    const rv::TFontInfo caretStyle = view.Style().TextStyles()[view.Document().GetCurrentTextStyle()];
    TFrmFontStyle dialog(this);
    dialog.SetDocumentPixelsPerInch(GetRVDocumentPPI(&view.Document()));
    dialog.SetFontList(FontNameList());
    dialog.LoadStyle(caretStyle, related);
    // Kept to compare against the choice after the dialog closes.
    const QString loadedPosition = dialog.cbVAlign->currentText();
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The dialog's preview style holds the edited font as its first text style.
    const rv::TFontInfo& chosen = dialog.PreviewStyle().TextStyles()[0];
    TRVConsistentAttributes request;
    request.ConsistentFontAttributes = AllFontAttributes();
    request.StyleMode = view.Document().StyleMode;
    // The template stays the one at the caret; only the font fields below take the dialog's
    // values.
    request.FontTemplate = caretStyle.StyleName;
    request.FontName = chosen.FontName;
    request.FontSize = chosen.Size;
    request.FontCharset = chosen.Charset;
    request.FontColor = chosen.Color;
    request.FontStyle = chosen.Style;
    request.FontStyleEx = chosen.StyleEx;
    request.TextBackColor = chosen.BackColor;
    request.VShift = chosen.VShift;
    request.CharSpacing = chosen.CharSpacing;
    request.CharScale = chosen.CharScale;
    request.ModifyProtect = dialog.cbModifyProtect->isChecked();
    // Without a selection the word at the caret is selected, so the conversion has a range to work
    // on.
    if (!editor.SelectionExists())
        view.Document().SelectWordEx();
    view.Document().ApplyStyleConversionEx(request);
    // The object's position changes only when the user chose another one.
    const QString position = dialog.cbVAlign->currentText();
    if (related && !dialog.gbVAlign->isHidden() && position != loadedPosition) {
        editor.ModifyItem(currentItemNo, [&position](rv::TCustomRVItemInfo& AItem) {
            static_cast<rv::TRVRectItemInfo&>(AItem).VAlign = VAlignFromName(position);
        });
    }
    // Reformat comes after the item change, so the layout also reflects a new object position.
    view.Reformat();
    DoChangeTopic(&view);
    RichviewSelect(view);
    view.TrySetFocusImmediate();
}

// Returns the item the paragraph command formats, creating a place for it when needed. When the
// top-level editor has a current item, that item is returned. Otherwise, if the document has
// items, the caret is collapsed just before item 0. If the document is empty, an empty Unicode
// text item in the current text style is inserted. A refused insert gives null, and the caller
// then applies nothing.
const rv::TCustomRVItemInfo* TFrmTopicEditor::FormatTarget(TQZRichView& AView)
{
    rv::TRVEditor& editor = AView.Document().RVEditor().GetTopLevelEditor();
    if (const rv::TCustomRVItemInfo* current = editor.GetCurrentItem())
        return current;
    if (editor.RVData().ItemCount() > 0) {
        const int start = rv::OffsBeforeItem(editor.RVData().GetItem(0));
        editor.SetSelectionBounds(0, start, 0, start);
    } else {
        auto paragraph =
            std::make_unique<rv::TRVTextItemInfo>(AView.Document().GetCurrentTextStyle(), QString());
        paragraph->ItemOptions.Include(rv::rvioUnicode);
        if (!editor.InsertItem(std::move(paragraph)))
            return nullptr;
    }
    return editor.GetCurrentItem();
}

void TFrmTopicEditor::btnFormatParaClick()
{
    if (!IsWritable(FCurrentRichView, this))
        return;
    TQZRichView& view = *FCurrentRichView;
    rv::TRVEditor& editor = view.Document().RVEditor().GetTopLevelEditor();
    // A document without items shows the first paragraph style, as an empty paragraph has.
    const rv::TCustomRVItemInfo* current = editor.GetCurrentItem();
    TFrmParaStyle dialog(this);
    dialog.SetRVE(&view);
    dialog.LoadStyle(view.Style().ParaStyles()[current ? current->ParaNo : 0]);
    // FormatTarget runs only after the dialog was accepted, so a cancelled dialog never inserts an
    // empty item into an empty document.
    if (dialog.exec() != QDialog::Accepted || !FormatTarget(view))
        return;

    // The chosen ruler units are saved only when user settings exist.
    if (UserSettings)
        UserSettings->EditorRulerUnits = quint8(RulerUnitsToSetting(dialog.Units()));
    rv::TParaInfo& chosen = dialog.EditedStyle();
    // The dialog's tab stops go into the chosen style before its Tabs are read into the request
    // below.
    dialog.CopyTabsToParastyles(chosen);
    TRVConsistentAttributes request;
    request.StyleMode = view.Document().StyleMode;
    request.ConsistentParaAttributes = {rvpimLeftIndent,  rvpimFirstIndent, rvpimRightIndent,
                                        rvpimTabs,        rvpimSpaceBefore, rvpimSpaceAfter,
                                        rvpimAlignment,   rvpimNoWrap,      rvpimKeepLinesTogether,
                                        rvpimKeepWithNext};
    // A line spacing of another kind than a percentage stays as it is unless the user
    // changed it.
    if (chosen.LineSpacingType == rv::rvlsPercent)
        request.ConsistentParaAttributes.Include(rvpimLineSpacing);
    request.LeftIndent = chosen.LeftIndent;
    request.FirstIndent = chosen.FirstIndent;
    request.RightIndent = chosen.RightIndent;
    request.Tabs = chosen.Tabs;
    request.SpaceBefore = chosen.SpaceBefore;
    request.SpaceAfter = chosen.SpaceAfter;
    request.Alignment = chosen.Alignment;
    request.LineSpacing = chosen.LineSpacing;
    // The paragraph option flags become the request's separate booleans.
    request.NoWrap = chosen.Options.Contains(rv::rvpaoNoWrap);
    request.KeepLinesTogether = chosen.Options.Contains(rv::rvpaoKeepLinesTogether);
    request.KeepWithNext = chosen.Options.Contains(rv::rvpaoKeepWithNext);
    view.Document().ApplyParaStyleConversionEx(request);
    DoChangeTopic(&view);
    RichviewSelect(view);
    view.TrySetFocusImmediate();
}
