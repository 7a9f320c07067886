/*
 * The toggle branch of the object edit command. EditToggle puts either a picture toggle object or
 * a text hyperlink toggle in place of the old toggle, inside one Replace. It then keeps the icon
 * picture that can stand before a text toggle in step with the toggle's collapsed icon name. That
 * icon is updated, inserted together with a tab and a hanging indent, or deleted with its tab
 * while the indent is undone. CopyToggleIcons puts icon files the project cannot find into its
 * first search folder, taken from the user's files or from the built-in image set. A one-cell
 * table may follow the toggle.
 */
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "editor/topic/QZObjectEdit.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/uDM.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVEditCommands.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

namespace {

const QString kIconCollapsed = QStringLiteral("ICON_COLLAPSED");
const QString kIconExpanded = QStringLiteral("ICON_EXPANDED");
const QString kIconPrint = QStringLiteral("ICON_PRINT");
// The icon name that means no icon; it compares case-insensitively, so "NONE" also counts.
const QString kNoIcon = QStringLiteral("none");

bool IsNoIcon(const QString& AName)
{
    return AName.compare(kNoIcon, Qt::CaseInsensitive) == 0;
}

// Every icon picture gets 100% zoom, no padding and an ALIGN value of "0", both for a reused icon
// item and for a new one.
void SetUpIcon(TQZLink& AIcon, const QString& AName)
{
    AIcon.PictureZoom = 100;
    AIcon.SetPictureFile(QStringLiteral("PIC"), AName);
    AIcon.SetDataValue(QStringLiteral("ALIGN"), QStringLiteral("0"));
    AIcon.SetPadding(QMargins());
}

// A picture that cannot be written counts as not copied, as a failed copy of the user's own.
bool ExtractBuiltInImage(const QString& AName, const QString& ATarget)
{
    // False when the image module is absent or lacks an image of that name; a stream error while
    // writing also gives false.
    if (!DM || !DM->Images.ContainsFile(AName))
        return false;
    try {
        DM->Images.ExtractFile(AName, ATarget);
    } catch (const EStreamError&) {
        return false;
    }
    return true;
}

} // namespace

bool TQZObjectEdit::EditToggle()
{
    std::unique_ptr<IQZInsertToggleDialog> dialog = FContext.Dialogs->CreateInsertToggle(DialogContext());
    if (!dialog)
        return false;
    TframeTopicEdit& frame = *FContext.Frame;
    dialog->SetCaption(QStringLiteral("Edit Toggle"));
    dialog->SetObjectIDList(frame.GetIDList(QString()));
    // The dialog gets empty text for an object toggle and the item's own text for a text
    // hyperlink.
    dialog->Init(*FContext.View, &FItem, frame.Styles, frame.TableStyles, frame.ImageStyles,
                 FLink ? QString() : FItem.GetText(), FReadOnly);
    if (dialog->ShowModal() != qzmrOk)
        return false;
    return Replace([&] {
        // The old toggle is read before anything is replaced, while FItem is still in the document
        // and its index still valid.
        const TQZLinkRef old(FItem);
        rv::TCustomRVItemInfo* icon = nullptr;
        // Only a toggle not shown as a picture can have an icon item, looked up near the toggle by
        // its old collapsed icon name.
        if (old.ObjectDisplay() != odPicture)
            icon = TQZRVEditCommands::FindToggleIcon(&Top().RVData(), TopItemNo(FItem),
                                                     old.DataValue(kIconCollapsed));
        rv::TCustomRVItemInfo* toggle = nullptr;
        if (dialog->IsPictureToggle()) {
            std::unique_ptr<TQZLink> link = NewLink();
            dialog->ApplyToLink(*link);
            // Unlike the snippet and caption edits, this placement passes true for ARestoreStyle.
            TQZLink* picture = PutInPlace(std::move(link), true);
            if (!picture)
                return false;
            // Without a data store the dialog's picture names stay as chosen.
            if (frame.DAL) {
                dialog->SetPicFileExpanded(EnsureInSearchPath(dialog->PicFileExpanded()));
                if (dialog->PicFileCollapsedEnabled())
                    dialog->SetPicFileCollapsed(EnsureInSearchPath(dialog->PicFileCollapsed()));
            }
            if (picture->Pictures)
                picture->LoadPicture();
            // QString::toInt gives 0 for a missing or non-numeric FLEXWIDTH.
            picture->FlexWidth = picture->DataValue(QStringLiteral("FLEXWIDTH")).toInt();
            if (!picture->ImageStyleClass.isEmpty())
                FContext.View->Document().UpdatePicture(*picture, &frame.ImageStyles, smScreen, true);
            picture->UpdateDisplay();
            toggle = picture;
        } else {
            // A text toggle becomes a hyperlink with the dialog's caption and tag "VALID=1" in the
            // editor's text style, filled by the dialog through the callback.
            toggle = PutTextInPlace(dialog->Caption(), QStringLiteral("VALID=1"), FTextStyleNo,
                                    [&dialog](rv::TCustomRVItemInfo& AItem) { dialog->ApplyToLink(AItem); });
            if (!toggle)
                return false;
            // Icon files are copied only when a text icon set is chosen (index above 0) and a data
            // store exists.
            if (dialog->TextIcon() > 0 && frame.DAL)
                CopyToggleIcons(*dialog, *toggle);
        }
        // The decision uses the new toggle's collapsed icon: with one, an old icon item is reused,
        // otherwise a new one is inserted.
        const bool hasIcon = !TQZLinkRef(*toggle).DataValue(kIconCollapsed).isEmpty();
        if (hasIcon)
            PlaceToggleIcon(*toggle, icon);
        // The table goes right after the toggle, and its style class is applied in screen style
        // mode.
        if (dialog->TextTable() && dialog->TextTableIndex() == 0) {
            Top().SetCaretAfterItem(TopItemNo(*toggle));
            if (rv::TRVTableItemInfo* table = Top().InsertOneCellTable()) {
                TQZRVTableProperties(*table).SetStyleclass(dialog->TextTableFormat());
                FContext.View->Document().UpdateTable(*table, &frame.TableStyles, smScreen, true);
            }
        }
        // An old icon is removed when the new toggle has none; this runs after the table insert.
        if (!hasIcon && icon)
            RemoveToggleIcon(*toggle, *icon);
        CheckLink(*toggle);
        return true;
    });
}

void TQZObjectEdit::CopyToggleIcons(IQZInsertToggleDialog& ADialog, rv::TCustomRVItemInfo& AToggle)
{
    TQZDataAbstractionLayer& store = *FContext.Frame->DAL;
    // A name counts as missing when it is set, is not "none", comes back from the search path
    // lookup unchanged, and is not a baggage file.
    const auto missing = [&store](const QString& AName) {
        return !AName.isEmpty() && !IsNoIcon(AName) &&
               FindFileInSearchPath(store, AName, QStringLiteral("%")) == AName &&
               !store.Project().IsBaggageFile(AName);
    };
    const TQZLinkRef toggle(AToggle);
    const QString collapsed = toggle.DataValue(kIconCollapsed);
    const QString expanded = toggle.DataValue(kIconExpanded);
    // Returns at once when none of the collapsed, print or expanded icons is missing.
    if (!missing(collapsed) && !missing(toggle.DataValue(kIconPrint)) && !missing(expanded))
        return;
    // The built-in sets come with the program; the last entry names the user's own files.
    const bool custom = ADialog.TextIcon() == ADialog.TextIconCount() - 1;
    QStringList sources;
    // User sources are the dialog's paths for collapsed, expanded and print; built-in sources are
    // only the collapsed and expanded names.
    if (custom)
        sources << ADialog.TextIconCollapsed() << ADialog.TextIconExpanded() << ADialog.TextIconPrint();
    else
        sources << collapsed << expanded;
    const QString folder = GetFirstSearchFolder(store);
    bool copied = false;
    bool failed = false;
    for (const QString& source : sources) {
        // Only the name part of a file reaches the project folder.
        const QString name = ExtractFileNameEx(source);
        if (!missing(name))
            continue;
        // A name that cannot be joined under the folder counts as a failure.
        const std::optional<QString> target = platform::fs::confinedJoin(folder, name);
        if (!target) {
            failed = true;
            continue;
        }
        // A file already in the folder is skipped, counted neither as copied nor as failed.
        if (platform::fs::exists(*target))
            continue;
        const bool written =
            custom ? platform::fs::copyFile(source, *target, false) : ExtractBuiltInImage(name, *target);
        copied = copied || written;
        failed = failed || !written;
    }
    // A single failure wins over any copies and brings only the error message; the success message
    // names only the collapsed and expanded icons.
    if (failed)
        DoShowMessage(FContext.MessageSender, QZKindError,
                      QStringLiteral("Error while copying pictures to folder \"%1\"!").arg(folder));
    else if (copied)
        DoShowMessage(
            FContext.MessageSender, QZKindInformation,
            QStringLiteral("The pictures \"%1\" and \"%2\" have been copied to your project folder!")
                .arg(collapsed, expanded));
}

void TQZObjectEdit::PlaceToggleIcon(rv::TCustomRVItemInfo& AToggle, rv::TCustomRVItemInfo* AIcon)
{
    const QString iconName = TQZLinkRef(AToggle).DataValue(kIconCollapsed);
    rv::TRVEditor& top = Top();
    // A reused icon only gets its picture changed, with no new tab and no indent change.
    if (AIcon) {
        top.ModifyItem(TopItemNo(*AIcon), [&iconName](rv::TCustomRVItemInfo& AItem) {
            auto& icon = static_cast<TQZLink&>(AItem);
            SetUpIcon(icon, iconName);
            icon.LoadPicture();
            icon.UpdateDisplay();
        });
        return;
    }
    const int toggleNo = TopItemNo(AToggle);
    const int before = rv::OffsBeforeItem(AToggle);
    // An empty selection just before the toggle puts the icon and then a tab in front of it.
    top.SetSelectionBounds(toggleNo, before, toggleNo, before);
    std::unique_ptr<TQZLink> link = NewLink();
    link->SetTextStyleNo(FTextStyleNo);
    link->SetObjectType(otPicture);
    link->SetObjectDisplay(odPicture);
    link->CheckPictureNeeded();
    SetUpIcon(*link, iconName);
    TQZLink* icon = link.get();
    if (!top.InsertItem(std::move(link)))
        return;
    icon->LoadPicture();
    const TPicture* picture = icon->CurrentPicture();
    icon->PictureRefWidth = picture ? picture->Width() : 0;
    icon->PictureRefHeight = picture ? picture->Height() : 0;
    icon->UpdateDisplay();
    top.InsertItem(std::make_unique<rv::TRVTabItemInfo>());
    const rv::TParaInfo& paragraph = FContext.View->Style().ParaStyles()[AToggle.ParaNo];
    // Only a paragraph without a first-line indent gets a hanging one, twice the icon's width in
    // RV units: left indent grows by it and the first line pulls back by it, so text after the tab
    // lines up with the lines below.
    if (paragraph.FirstIndent == 0) {
        const int indent = 2 * PixelsToRVUnits(icon->PictureRefWidth);
        SetParagraphIndents(paragraph.LeftIndent + indent, -indent);
    }
}

void TQZObjectEdit::RemoveToggleIcon(rv::TCustomRVItemInfo& AToggle, rv::TCustomRVItemInfo& AIcon)
{
    rv::TRVEditor& top = Top();
    const rv::TCustomRVData& data = top.RVData();
    const int iconNo = TopItemNo(AIcon);
    // The following item goes too only when it is a tab in the same paragraph.
    const bool tabAfter = iconNo + 1 < data.ItemCount() && data.GetItem(iconNo + 1).StyleNo == rv::rvsTab &&
                          !data.IsParaStart(iconNo + 1);
    top.DeleteItemsEd(iconNo, tabAfter ? 2 : 1);
    const int toggleNo = TopItemNo(AToggle);
    const int before = rv::OffsBeforeItem(AToggle);
    // The caret moves before the toggle so the indent change hits the toggle's paragraph.
    top.SetSelectionBounds(toggleNo, before, toggleNo, before);
    const rv::TParaInfo& paragraph = FContext.View->Style().ParaStyles()[AToggle.ParaNo];
    // A hanging indent folds back: left 40 with first -20 becomes left 20 with first 0.
    if (paragraph.FirstIndent < 0)
        SetParagraphIndents(paragraph.LeftIndent + paragraph.FirstIndent, 0);
}

void TQZObjectEdit::SetParagraphIndents(int ALeftIndent, int AFirstIndent)
{
    TQZTopicDocument& document = FContext.View->Document();
    TRVConsistentAttributes request;
    request.StyleMode = document.StyleMode;
    // Only the left and first-line indents are marked, so the conversion leaves the paragraph's
    // other attributes alone.
    request.ConsistentParaAttributes = {rvpimLeftIndent, rvpimFirstIndent};
    request.LeftIndent = ALeftIndent;
    request.FirstIndent = AFirstIndent;
    document.ApplyParaStyleConversionEx(request);
}
