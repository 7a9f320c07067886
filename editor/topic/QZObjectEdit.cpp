/*
 * Edits one object item of a topic editor in place. Execute selects the item, records the
 * read-only state and the item's text style, and picks a dialog by the object type. Each Edit
 * method fills its dialog from the old item, shows it modally, and on OK builds a fresh item that
 * the top-level editor inserts in place of the selection. Replace wraps that insert in one undo
 * group and a view update, and both are closed and the view reformatted even when the insert
 * throws. The result is false when no dialog is registered, the dialog is cancelled or the insert
 * fails.
 */
#include "editor/topic/QZObjectEdit.h"

#include "core/delphi/TryFinally.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "richtext/model/RVEditor.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QLineEdit>

namespace {

// The tag given to links that are replaced by text hyperlinks.
const QString kValidTag = QStringLiteral("VALID=1");
// A comment as small as its pin's third grows to this size when edited, pixels.
constexpr int kOpenCommentWidth = 300;
constexpr int kOpenCommentHeight = 100;

// Every object type up to and including otWinhelpMacro counts as a link kind and opens the link
// dialog.
bool IsLinkKind(TQZObjectType AType)
{
    return AType <= otWinhelpMacro;
}

} // namespace

// FLink is set only for non-text link items. Dialogs that need a link object refuse to open
// without it.
TQZObjectEdit::TQZObjectEdit(const TQZObjectEditContext& AContext, rv::TCustomRVItemInfo& AItem)
    : FContext(AContext), FItem(AItem),
      FLink(TQZLink::IsNonTextLink(AItem) ? static_cast<TQZLink*>(&AItem) : nullptr)
{}

// The selection has to come first, because the later insert replaces what is selected. The
// read-only state and the old text style are captured before any dialog opens.
bool TQZObjectEdit::Execute()
{
    TQZRichView& view = *FContext.View;
    view.Document().SelectItem(&FItem);
    FReadOnly = FContext.Frame->Readonly() || view.ReadOnly();
    FTextStyleNo = TQZLinkRef(FItem).TextStyleNo();
    IQZObjectDialogFactory& dialogs = *FContext.Dialogs;
    const TQZObjectType type = TQZLinkRef(FItem).ObjectType();
    if (IsLinkKind(type))
        return EditLink();
    switch (type) {
    case otPicture:
        return EditPicture();
    case otVideo:
        return EditVideo();
    case otVariable:
        return EditVariable();
    case otAnchor:
        // Anchors and text conditions keep the old text style. The configure button of the text
        // condition dialog sends the custom builds configuration command.
        return EditSimple(dialogs.CreateInsertAnchor(DialogContext()), QStringLiteral("Edit Anchor"),
                          QString(), true, QString(), {});
    case otIfdef:
        return EditSimple(dialogs.CreateInsertDef(DialogContext()), QStringLiteral("Edit Text Condition"),
                          QString(), true, QStringLiteral("CONFIG:Custom Builds"), {});
    case otHtmlCode:
    case otHtmlCodeInline:
        return EditHtmlCode();
    case otComment:
        return EditComment();
    case otEmbeddedTopic:
        return EditSnippet();
    case otToggle:
        return EditToggle();
    case otBarcode:
        // QR codes start from the top-level editor's selected text.
        return EditSimple(dialogs.CreateInsertBarcode(DialogContext()), QStringLiteral("Edit QR Code"),
                          Top().GetSelectedText(), false, QString(), {});
    case otLinklist:
        return EditLinklist();
    case otFigureLabel:
        return EditFigureCaption();
    case otMathObject:
        return EditEquation();
    default:
        // Page referrers, SVG paths, OLE objects and commands have no edit dialog.
        return false;
    }
}

// A new context is built for each dialog, so the title is the title edit's text at the time the
// dialog is made.
TQZObjectDialogContext TQZObjectEdit::DialogContext() const
{
    TframeTopicEdit& frame = *FContext.Frame;
    TQZObjectDialogContext context;
    context.DAL = frame.DAL;
    context.TopicID = FContext.TopicID;
    context.Title = frame.edTopicTitle->text();
    context.HEADER = frame.HEADER;
    context.TEXT = frame.TEXT;
    context.Editor = FContext.View;
    return context;
}

// All inserts, selections read for dialogs and undo grouping go through the top-level editor of
// the view's document.
rv::TRVEditor& TQZObjectEdit::Top() const
{
    return FContext.View->Document().RVEditor().GetTopLevelEditor();
}

// A linear search by address over the top-level items; it returns -1 when the item is not one of
// them.
int TQZObjectEdit::TopItemNo(const rv::TCustomRVItemInfo& AItem) const
{
    const rv::TCustomRVData& data = Top().RVData();
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        if (&data.GetItem(itemNo) == &AItem)
            return itemNo;
    }
    return -1;
}

// A fresh link in the top-level data, with the document's current text style and empty text, for
// the dialog to fill.
std::unique_ptr<TQZLink> TQZObjectEdit::NewLink() const
{
    return std::make_unique<TQZLink>(&Top().RVData(), FContext.View->Document().GetCurrentTextStyle(),
                                     QString());
}

// The raw pointer is taken before ownership moves into the editor, and null is returned when the
// insert fails. ARestoreStyle puts back the old item's style, because NewLink used the current
// one.
TQZLink* TQZObjectEdit::PutInPlace(std::unique_ptr<TQZLink> ALink, bool ARestoreStyle)
{
    TQZLink* placed = ALink.get();
    if (!Top().InsertItem(std::move(ALink)))
        return nullptr;
    if (ARestoreStyle)
        placed->SetTextStyleNo(FTextStyleNo);
    placed->UpdateDisplay();
    return placed;
}

// AFill runs before the style is written into the item's link data. The item is then inserted, and
// it is returned, or null when the insert fails.
rv::TCustomRVItemInfo* TQZObjectEdit::PutTextInPlace(const QString& AText, const QString& ATag, int AStyleNo,
                                                     const std::function<void(rv::TCustomRVItemInfo&)>& AFill)
{
    auto item = std::make_unique<rv::TRVTextItemInfo>(AStyleNo, AText);
    item->Tag = ATag;
    item->ItemOptions.Include(rv::rvioUnicode);
    if (AFill)
        AFill(*item);
    TQZLinkRef(*item).SetTextStyleNo(AStyleNo);
    rv::TCustomRVItemInfo* placed = item.get();
    return Top().InsertItem(std::move(item)) ? placed : nullptr;
}

// Without a verifier every link is marked valid; otherwise the verifier may clear the flag.
void TQZObjectEdit::CheckLink(rv::TCustomRVItemInfo& AItem)
{
    bool valid = true;
    if (FContext.VerifyLink)
        FContext.VerifyLink(AItem, valid);
    TQZLinkRef(AItem).SetIsValidLink(valid);
}

// Opens a modify-item undo group and suspends view updates before AChanges runs. The finally part
// ends group mode, ends the update and reformats whether AChanges returns or throws, and the
// result of AChanges is passed back.
bool TQZObjectEdit::Replace(const std::function<bool()>& AChanges)
{
    TQZRichView& view = *FContext.View;
    rv::TRVEditor& top = Top();
    top.BeginUndoGroup(rv::rvutModifyItem);
    top.SetUndoGroupMode(true);
    view.BeginUpdate();
    return delphi::TryFinally(AChanges, [&view, &top] {
        top.SetUndoGroupMode(false);
        view.EndUpdate();
        view.Format();
    });
}

bool TQZObjectEdit::EditLink()
{
    std::unique_ptr<IQZInsertLinkDialog> dialog = FContext.Dialogs->CreateInsertLink(DialogContext());
    if (!dialog)
        return false;
    // The old item's link text is the default caption.
    dialog->Init(FItem, FContext.View->Document().GetLinkText(&FItem), FReadOnly);
    if (dialog->ShowModal() != qzmrOk)
        return false;
    return Replace([&] {
        rv::TCustomRVItemInfo* replacement = nullptr;
        // With a text style the replacement is a tagged text item with the dialog's caption in the
        // old style; otherwise it is a new link object with the old style restored.
        if (dialog->IsTextStyle()) {
            replacement =
                PutTextInPlace(dialog->Caption(), kValidTag, FTextStyleNo,
                               [&dialog](rv::TCustomRVItemInfo& AItem) { dialog->ApplyToLink(AItem); });
        } else {
            std::unique_ptr<TQZLink> link = NewLink();
            dialog->ApplyToLink(*link);
            replacement = PutInPlace(std::move(link), true);
        }
        if (!replacement)
            return false;
        CheckLink(*replacement);
        return true;
    });
}

bool TQZObjectEdit::EditVariable()
{
    std::unique_ptr<IQZInsertVariableDialog> dialog = FContext.Dialogs->CreateInsertVariable(DialogContext());
    if (!dialog)
        return false;
    dialog->SetCaption(QStringLiteral("Edit Text Variable"));
    dialog->Init(Top().GetSelectedText(), true, FReadOnly);
    // The configure button sends the variables configuration command, and the dialog then counts
    // as cancelled.
    const int result = dialog->ShowModal();
    if (result == qzmrConfigure && FContext.SendCommand)
        FContext.SendCommand(QStringLiteral("CONFIG:Variables"));
    if (result != qzmrOk)
        return false;
    // The variable text takes the document's current text style rather than the old item's style.
    const int textStyle = FContext.View->Document().GetCurrentTextStyle();
    return Replace([&] {
        return PutTextInPlace(dialog->SelectedVariable(), VariableTextTag(), textStyle, {}) != nullptr;
    });
}

bool TQZObjectEdit::EditSimple(std::unique_ptr<IQZSimpleObjectDialog> ADialog, const QString& ACaption,
                               const QString& AText, bool ARestoreStyle, const QString& AConfigCommand,
                               const std::function<void(TQZLink&)>& AAdjust)
{
    // Every simple dialog needs both a registered dialog and a link object.
    if (!ADialog || !FLink)
        return false;
    ADialog->SetCaption(ACaption);
    ADialog->Init(*FLink, AText, FReadOnly);
    const int result = ADialog->ShowModal();
    // Configure sends AConfigCommand only when one is given, and the dialog still counts as
    // cancelled.
    if (result == qzmrConfigure && !AConfigCommand.isEmpty() && FContext.SendCommand)
        FContext.SendCommand(AConfigCommand);
    if (result != qzmrOk)
        return false;
    return Replace([&] {
        std::unique_ptr<TQZLink> link = NewLink();
        ADialog->ApplyToLink(*link);
        // AAdjust runs after the dialog has written the link, so its size settings override the
        // dialog's.
        if (AAdjust)
            AAdjust(*link);
        return PutInPlace(std::move(link), ARestoreStyle) != nullptr;
    });
}

bool TQZObjectEdit::EditHtmlCode()
{
    // The old HTML object's size is read before the dialog opens and is put on the new link, so an
    // edit keeps the size.
    const int width = FLink ? FLink->Width() : 0;
    const int height = FLink ? FLink->Height() : 0;
    return EditSimple(FContext.Dialogs->CreateInsertHTMLCode(DialogContext()),
                      QStringLiteral("Edit HTML Code"), QString(), false, QString(),
                      [width, height](TQZLink& ALink) { ALink.SetSize(width, height); });
}

bool TQZObjectEdit::EditComment()
{
    std::unique_ptr<IQZInsertCommentDialog> dialog = FContext.Dialogs->CreateInsertComment(DialogContext());
    if (!dialog || !FLink)
        return false;
    // The dialog receives the frame's ID list and takes ownership of it, to check IDs against it.
    dialog->SetObjectIDList(FContext.Frame->GetIDList(QString()));
    const TQZLink& old = *FLink;
    // The rule reads the old link while the new one is filled, before the insert replaces the old
    // one. Icon comments get 0 x 0. A comment no larger than a third of the pushpin glyph in both
    // directions opens at 300 x 100 pixels, converted to RV units; with a 24-pixel pin that is 8
    // pixels or less. Any other comment keeps its size.
    const auto size = [&old](TQZLink& ALink) {
        if (old.PictureIsIcon) {
            ALink.SetSize(0, 0);
            return;
        }
        const auto& pin = QZRVGlyphs().CommentPushpin;
        const bool collapsed = old.Width() <= PixelsToRVUnits(pin.Width() / 3) &&
                               old.Height() <= PixelsToRVUnits(pin.Height() / 3);
        if (collapsed)
            ALink.SetSize(PixelsToRVUnits(kOpenCommentWidth), PixelsToRVUnits(kOpenCommentHeight));
        else
            ALink.SetSize(old.Width(), old.Height());
    };
    return EditSimple(std::move(dialog), QStringLiteral("Edit Comment / Bookmark"), QString(), true,
                      QString(), size);
}

bool TQZObjectEdit::EditLinklist()
{
    std::unique_ptr<IQZInsertLinklistDialog> dialog = FContext.Dialogs->CreateInsertLinklist(DialogContext());
    if (!dialog)
        return false;
    const TRVConsistentAttributes attributes = FContext.View->Document().GetConsistentAttributes();
    // The bullets box is set only when the list attributes are consistent across the selection and
    // every paragraph is a bullet.
    dialog->SetParaBullets(attributes.ConsistentListAttributes.Contains(rvlimAllBullets) &&
                           attributes.AllBullets);
    return EditSimple(std::move(dialog), QStringLiteral("Edit Link List"), QString(), false, QString(), {});
}
