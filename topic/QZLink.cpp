/*
 * Implements the object item's ties to its document and editor, its DATA access, and its answers
 * to the rich-text engine's property questions. It also copies from other items and reacts to undo
 * moves, insertion, loading and execution. The item keeps the data that holds it in FParentRVData,
 * and the topic document found through that data in fEditor. The constructor and Inserted both set
 * them, and the undo moves repoint the parent. Editor() also copies the document's display mode
 * into EditorMode. Execute only hands the jump to the document's Jump signal.
 */
#include "topic/QZLink.h"

#include "richtext/model/RVData.h"
#include "topic/QZMathEquation.h"
#include "topic/QZTopicDocument.h"

// RVData may be null; the item then starts with no style and no editor until Inserted gives it a
// document.
TQZLink::TQZLink(rv::TCustomRVData* RVData) : rv::TRVRectItemInfo(rvsQZLink), RVData(RVData)
{
    FParentRVData = RVData;
    if (RVData)
        RVStyle = RVData->GetRVStyle();
    TakeEditorOf(RVData);
}

// Delegates first, so the style, parent and editor are set before the caption and its text style.
TQZLink::TQZLink(rv::TCustomRVData* RVData, int aTextStyleNo, const QString& aText) : TQZLink(RVData)
{
    fTextStyleNo = aTextStyleNo;
    Text = aText;
}

TQZLink::~TQZLink() = default;

bool TQZLink::IsNonTextLink(const rv::TCustomRVItemInfo& Item)
{
    // Object items are stored under their own style number, which spares most items the
    // call for their class name.
    return Item.StyleNo == rvsQZLink && Item.ClassName() == QLatin1String("TQZLink");
}

void TQZLink::TakeEditorOf(rv::TCustomRVData* data)
{
    // qobject_cast gives null when the data's editor is no topic document, and the QPointer turns
    // null by itself if the document is destroyed later.
    fEditor = data ? qobject_cast<TQZTopicDocument*>(data->GetEditor()) : nullptr;
    // A snapshot taken here; Editor() refreshes the display mode but not this flag.
    fIsExporting = fEditor && fEditor->IsExporting;
}

TQZTopicDocument* TQZLink::Editor()
{
    // Without an editor EditorMode keeps its last value, which the drawer starts from.
    if (fEditor)
        EditorMode = fEditor->DisplayMode;
    return fEditor;
}

QString TQZLink::DataValue(const QString& Name) const
{
    // An empty name reads the whole list, so DataValue(QString()) equals DataString().
    return Name.isEmpty() ? Data.Text() : Data.Values(Name);
}

void TQZLink::SetDataValue(const QString& Name, const QString& Value)
{
    if (Name.isEmpty())
        Data.SetText(Value);
    else
        Data.SetValues(Name, Value);
}

bool TQZLink::IsInTable() const
{
    return FParentRVData && FParentRVData->IsCell();
}

bool TQZLink::IsFirstOrLastItem() const
{
    // With no parent the index is -1, so the first test already answers true and the null parent
    // is never read; an item not found in its parent also counts as first.
    const int itemNo = FParentRVData ? FParentRVData->GetItemNo(this) : -1;
    return itemNo <= 0 || itemNo == FParentRVData->ItemCount() - 1;
}

bool TQZLink::CanExecute() const
{
    return fObjectType == otTopicLink || fObjectType == otInternetLink || fObjectType == otFileLink ||
           fObjectType == otEmbeddedTopic;
}

bool TQZLink::IsResizable() const
{
    switch (fObjectType) {
    case otPicture:
    case otToggle: {
        // A picture look only, with a loaded picture, fixed size and no placeholder; for example
        // 16×16 is not resizable, 17×10 is.
        const TPicture* picture = CurrentPicture();
        return fObjectDisplay == odPicture && picture && FlexWidth == 0 && !PictureIsIcon &&
               (picture->Width() > 16 || picture->Height() > 16);
    }
    // A video with a flexible width takes its width from the document, so only fixed-size videos
    // offer handles.
    case otVideo:
        return FlexWidth == 0;
    case otHtmlCode:
    case otHtmlCodeInline:
    case otBarcode:
        return true;
    case otComment:
        return !PictureIsIcon;
    default:
        return false;
    }
}

void TQZLink::Assign(const rv::TCustomRVItemInfo& Source)
{
    // Kind-specific fields come only from another TQZLink; the item and rectangle fields below are
    // copied from any source.
    if (const auto* link = dynamic_cast<const TQZLink*>(&Source)) {
        StyleNo = link->StyleNo;
        ProtectTextStyleNo = link->ProtectTextStyleNo;
        fTextStyleNo = link->fTextStyleNo;
        fObjectType = link->fObjectType;
        fObjectDisplay = link->fObjectDisplay;
        Text = link->Text;
        Data.Assign(link->Data);
        DataExt = link->DataExt;
        DataExtD = link->DataExtD;
        fWidth = link->fWidth;
        fHeight = link->fHeight;
        fPadding = link->fPadding;
        SavePicture = link->SavePicture;
        PictureZoom = link->PictureZoom;
        FlexWidth = link->FlexWidth;
        // Creates or drops Pictures for the kind and look just copied, so the file names below are
        // copied only when this item now needs pictures.
        CheckPictureNeeded();
        if (Pictures && link->Pictures)
            for (int index = 0; index < link->Pictures->Count(); ++index)
                SetPictureFile(link->Pictures->Names(index), link->Pictures->Files(index));
        // Copies the path only when both items already have one; Assign never creates it.
        if (fSVGPath && link->fSVGPath)
            *fSVGPath = *link->fSVGPath;
    }
    ParaNo = Source.ParaNo;
    ItemOptions = Source.ItemOptions;
    Tag = Source.Tag;
    if (const auto* rect = dynamic_cast<const rv::TRVRectItemInfo*>(&Source)) {
        VAlign = rect->VAlign;
        Spacing = rect->Spacing;
        BorderWidth = rect->BorderWidth;
        BorderColor = rect->BorderColor;
        BackgroundColor = rect->BackgroundColor;
        OuterHSpacing = rect->OuterHSpacing;
        OuterVSpacing = rect->OuterVSpacing;
    }
}

bool TQZLink::GetBoolValue(rv::TRVItemBoolProperty prop) const
{
    switch (prop) {
    // Pictures, videos and toggles take the full width only when their DATA value
    // MUSTEXPORT_ON_NEWLINE is "1"; print commands always do.
    case rv::rvbpFullWidth:
        if (fObjectType == otPicture || fObjectType == otVideo || fObjectType == otToggle)
            return DataValue(QStringLiteral("MUSTEXPORT_ON_NEWLINE")) == QLatin1String("1");
        return fObjectType == otPrintCommand;
    case rv::rvbpValid:
    case rv::rvbpDrawingChangesFont:
    case rv::rvbpAlwaysInText:
    case rv::rvbpImmediateControlOwner:
    case rv::rvbpClickSelect:
        return true;
    case rv::rvbpResizable:
        return IsResizable();
    case rv::rvbpResizeHandlesOutside:
        return false;
    case rv::rvbpNoHTML_P:
        // The forced flag wins over every kind.
        if (fForceNoHTML_P)
            return true;
        switch (fObjectType) {
        case otPicture:
            // A picture with a caption, any hotspot or a flexible width.
            return !Text.isEmpty() || (Hotspots && !Hotspots->empty()) || FlexWidth > 0;
        case otVideo:
            return true;
        case otToggle:
            return fObjectDisplay == odPicture &&
                   (!DataValue(QStringLiteral("CAPTION_COLLAPSED")).isEmpty() ||
                    !DataValue(QStringLiteral("CAPTION_EXPANDED")).isEmpty() || FlexWidth > 0);
        default:
            return false;
        }
    case rv::rvbpKeepWithPrior:
        return fObjectType == otPageReferrer;
    default:
        return rv::TRVRectItemInfo::GetBoolValue(prop);
    }
}

bool TQZLink::GetBoolValueEx(rv::TRVItemBoolPropertyEx prop) const
{
    switch (prop) {
    case rv::rvbpJump:
        // An embedded topic jumps unless its DATA value MERGEPDF is "1"; every other kind jumps
        // when it is ordered at or before otFigureLink in TQZObjectType.
        if (fObjectType == otEmbeddedTopic)
            return DataValue(QStringLiteral("MERGEPDF")) != QLatin1String("1");
        return fObjectType <= otFigureLink;
    case rv::rvbpPrintToBMP:
    case rv::rvbpHotColdJump:
        return false;
    case rv::rvbpAllowsFocus:
    case rv::rvbpXORFocus:
        return true;
    default:
        return rv::TRVRectItemInfo::GetBoolValueEx(prop);
    }
}

void TQZLink::ApplyStyleConversion(const rv::TRVStyleConversion& convert, void* userData)
{
    // A protected item skips the whole base conversion, so its caption's text style stays as set.
    if (!ProtectTextStyleNo)
        rv::TRVRectItemInfo::ApplyStyleConversion(convert, userData);
}

void TQZLink::SetAssociatedTextStyleNo(int styleNo)
{
    fTextStyleNo = styleNo;
    UpdateDisplay();
}

void TQZLink::MovingToUndoList(int itemNo, rv::TCustomRVData* data)
{
    rv::TRVRectItemInfo::MovingToUndoList(itemNo, data);
    // The undo stack belongs to the editor of the root document.
    if (data)
        FParentRVData = &data->GetRootData();
}

void TQZLink::MovingFromUndoList(int itemNo, rv::TCustomRVData* data)
{
    rv::TRVRectItemInfo::MovingFromUndoList(itemNo, data);
    // Back from the undo list, the item belongs to the data it returns into, which may be a cell
    // rather than the root.
    FParentRVData = data;
}

void TQZLink::Inserted(rv::TCustomRVData* data, int itemNo)
{
    rv::TRVRectItemInfo::Inserted(data, itemNo);
    // A null data leaves the parent, style and editor as they were.
    if (!data)
        return;
    FParentRVData = data;
    RVStyle = data->GetRVStyle();
    TakeEditorOf(data);
}

void TQZLink::AfterLoading()
{
    rv::TRVRectItemInfo::AfterLoading();
    // Pictures must exist before LoadPicture; Editor() runs for its refresh of EditorMode.
    CheckPictureNeeded();
    Editor();
    // Loads from file names only when the stream held names rather than picture data.
    if (!SavePicture && Pictures)
        LoadPicture();
    UpdateDisplay();
}

bool TQZLink::Execute(rv::TCustomRVData* data)
{
    const int itemNo = data ? data->GetItemNo(this) : -1;
    TQZTopicDocument* editor = Editor();
    // The index is -1 when data is null or does not hold this item.
    if (itemNo < 0 || !editor || !GetBoolValueEx(rv::rvbpJump))
        return false;
    // True means only that the signal was emitted, not that anything handled it.
    Q_EMIT editor->Jump(data, itemNo);
    return true;
}
