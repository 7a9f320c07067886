/*
 * The picture and video branches of the object edit command, and the search-path helper they share
 * with the other branches. EditPicture fills a values record from the current picture object and
 * shows the picture dialog. It hands the chosen files and the dialog's image definition to
 * ReplacePictures. ReplacePictures resolves each file through EnsureInSearchPath, then within one
 * Replace inserts one new picture object per file at the selection. EditVideo picks the Vistrel or
 * video dialog by the stored movie format and inserts one new video object. Padding crosses
 * between RV units stored in the object and pixels shown in the dialog, in both directions.
 */
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "editor/topic/QZObjectEdit.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVEditor.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZSearchPathMaintenance.h"
#include "topic/QZLink.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

namespace {

// Narrower pictures leave no room for a caption, pixels.
constexpr int kMinCaptionedWidth = 33;

// Maps the object's vertical alignment to the dialog's index: left 1, right 2, anything else 0.
int DialogAlignment(rv::TRVVAlign AAlign)
{
    if (AAlign == rv::rvvaLeft)
        return 1;
    if (AAlign == rv::rvvaRight)
        return 2;
    return 0;
}

// The inverse of DialogAlignment, except that index 0 becomes baseline; an alignment other than
// left, right or baseline therefore comes back as baseline after an edit.
rv::TRVVAlign PictureAlignment(int AAlignment)
{
    if (AAlignment == 1)
        return rv::rvvaLeft;
    if (AAlignment == 2)
        return rv::rvvaRight;
    return rv::rvvaBaseline;
}

// Each side converts on its own, from the object's RV units to the dialog's pixels; RVPadding
// converts the dialog's pixels back.
QMargins PixelPadding(const QMargins& APadding)
{
    return QMargins(RVUnitsToPixels(APadding.left()), RVUnitsToPixels(APadding.top()),
                    RVUnitsToPixels(APadding.right()), RVUnitsToPixels(APadding.bottom()));
}

QMargins RVPadding(const TQZRect& APadding)
{
    return QMargins(PixelsToRVUnits(APadding.Left), PixelsToRVUnits(APadding.Top),
                    PixelsToRVUnits(APadding.Right), PixelsToRVUnits(APadding.Bottom));
}

// The names of the style list, as the dialogs offer them.
QStringList StyleNames(const TQZStyleTemplateList& AStyles)
{
    QStringList names;
    for (int index = 0; index < AStyles.Count(); ++index)
        names << AStyles.Strings(index);
    return names;
}

} // namespace

// Returns false before any dialog for a text hyperlink or a frame without a data store.
bool TQZObjectEdit::EditPicture()
{
    TQZDataAbstractionLayer* store = FContext.Frame->DAL;
    if (!FLink || !store)
        return false;
    std::unique_ptr<IQZOpenPictureDialog> dialog = FContext.Dialogs->CreateOpenPicture(DialogContext());
    if (!dialog)
        return false;
    TQZPictureDialogValues values;
    // The project folder comes first among the default folders, then each search path folder in
    // its order.
    values.DefaultFolders << store->ProjectName();
    const TQZStringList& searchPath = store->Project().SearchPath();
    for (int index = 0; index < searchPath.Count(); ++index)
        values.DefaultFolders << searchPath.Strings(index);
    // The stored picture name is resolved through the search path, and the dialog opens in that
    // file's folder.
    values.FileName = FindFileInSearchPath(*store, FLink->CurrentPictureFile(), QStringLiteral("%"));
    values.InitialDir = ExtractFilePathEx(values.FileName);
    values.Alignment = DialogAlignment(FLink->VAlign);
    values.Padding = PixelPadding(FLink->Padding());
    values.ID = FLink->ID();
    values.Title = FLink->Title();
    values.Caption = FLink->Text;
    // Zoom shows the flex width when one is set, otherwise the zoom; the flag tells the dialog
    // which. FlexWidth 50 gives 50 and true, while FlexWidth 0 with zoom 120 gives 120 and false.
    values.Zoom = FLink->FlexWidth > 0 ? FLink->FlexWidth : FLink->PictureZoom;
    values.FlexWidth = FLink->FlexWidth > 0;
    values.HtmlClass = FLink->HtmlClass();
    // The dialog gives the class back in its definition, so an edit keeps the picture's style.
    values.ImageStyleClass = FLink->ImageStyleClass;
    values.ImageStyles = StyleNames(FContext.Frame->ImageStyles);
    values.FigureListInclude = FLink->DataValue(QStringLiteral("figurelistinclude")) == QLatin1String("1");
    values.Hotspots = FLink->Hotspots.get();
    dialog->Init(values, FReadOnly);
    // OK on a read-only side changes nothing.
    if (dialog->ShowModal() != qzmrOk || FReadOnly)
        return false;
    // The dialog may return several files, one per line; an empty answer places nothing.
    const QString files = dialog->FileName().trimmed();
    if (files.isEmpty())
        return false;
    TQZNewImageDefinition definition = dialog->GetImageDefinition();
    // The text style comes from the editor, not from the dialog.
    definition.TextStyleNo = FTextStyleNo;
    definition.FigureListInclude = dialog->AddToFigures();
    return ReplacePictures(files, definition, dialog->Hotspots());
}

QString TQZObjectEdit::EnsureInSearchPath(const QString& AFile)
{
    TQZDataAbstractionLayer& store = *FContext.Frame->DAL;
    // Empty names and baggage files skip the search path step and come back as given.
    if (AFile.isEmpty() || store.Project().IsBaggageFile(AFile))
        return AFile;
    QString result;
    EnsureFilesInSearchPath(store, AFile, true, result, true);
    return result.trimmed();
}

bool TQZObjectEdit::ReplacePictures(const QString& AFiles, const TQZNewImageDefinition& ADefinition,
                                    const TQZRVHotspotList* AHotspots)
{
    delphi::TStringList names;
    // SetText splits the lines. Each line is trimmed and resolved, and declined files drop out: of
    // two lines with one declined, one picture is placed. When all files are declined, Replace is
    // never called.
    names.SetText(AFiles);
    QStringList files;
    for (int index = 0; index < names.Count(); ++index) {
        const QString file = EnsureInSearchPath(names.Strings(index).trimmed());
        if (!file.isEmpty())
            files << file;
    }
    if (files.isEmpty())
        return false;
    TQZTopicDocument& document = FContext.View->Document();
    return Replace([&] {
        // When the editor refuses an insert, the loop stops and reports only earlier pictures:
        // refusing the second of three gives true with one picture placed.
        bool placed = false;
        for (const QString& file : files) {
            std::unique_ptr<TQZLink> link = NewLink();
            link->SetObjectType(otPicture);
            link->SetObjectDisplay(odPicture);
            link->CheckPictureNeeded();
            link->PictureZoom = double(ADefinition.ImageZoom);
            link->FlexWidth = 0;
            link->SetPictureFile(QStringLiteral("PIC"), ExtractFileNameEx(file));
            link->VAlign = PictureAlignment(ADefinition.ImageAlignment);
            link->SetPadding(RVPadding(ADefinition.ImagePadding));
            link->SetID(ADefinition.ImageID);
            link->ImageStyleClass = ADefinition.ImageStyleClass;
            link->SetHtmlClass(ADefinition.ImageHtmlClass);
            link->SetTitle(ADefinition.ImageTitle);
            link->Text = ADefinition.ImageCaption;
            if (ADefinition.FigureListInclude)
                link->SetDataValue(QStringLiteral("figurelistinclude"), QStringLiteral("1"));
            // The pointer is taken before the move, since the unique_ptr is empty afterwards; the
            // steps below work on the item inside the document.
            TQZLink* picture = link.get();
            if (!Top().InsertItem(std::move(link)))
                return placed;
            picture->SetTextStyleNo(ADefinition.TextStyleNo);
            picture->LoadPicture();
            if (ADefinition.ImageFlexWidth)
                picture->FlexWidth = std::min(double(ADefinition.ImageZoom), 100.0);
            // An image style class is applied only when one is set, in screen style mode.
            if (!picture->ImageStyleClass.isEmpty())
                document.UpdatePicture(*picture, &FContext.Frame->ImageStyles, smScreen, true);
            picture->UpdateDisplay();
            const TPicture* graphic = picture->CurrentPicture();
            // The reference size comes from the loaded picture and is 0 by 0 when none loaded.
            picture->PictureRefWidth = graphic ? graphic->Width() : 0;
            picture->PictureRefHeight = graphic ? graphic->Height() : 0;
            // Hotspots are copied only when the dialog returned some and the new object has a
            // hotspot list.
            if (AHotspots && !AHotspots->empty() && picture->Hotspots)
                CopyHotspotList(*AHotspots, *picture->Hotspots);
            // A captioned picture narrower than 33 pixels only brings a message; it stays placed
            // with its caption.
            if (picture->PictureRefWidth < kMinCaptionedWidth && !picture->Text.isEmpty())
                DoShowMessage(FContext.MessageSender, QZKindInformation,
                              QStringLiteral("This image is too small to have a caption!"));
            placed = true;
        }
        return placed;
    });
}

bool TQZObjectEdit::EditVideo()
{
    if (!FLink || !FContext.Frame->DAL)
        return false;
    // The format stored in the MOVIE value selects the dialog: Vistrel gets its own, every other
    // format the video dialog.
    const TQZMediaFormat format = GetMediaFormat(FLink->DataValue(QStringLiteral("MOVIE")));
    const TQZObjectDialogContext context = DialogContext();
    std::unique_ptr<IQZVideoDialog> dialog = format == mfVistrel
                                                 ? FContext.Dialogs->CreateInsertVistrel(context)
                                                 : FContext.Dialogs->CreateInsertVideo(context);
    if (!dialog)
        return false;
    dialog->SetImageStyles(StyleNames(FContext.Frame->ImageStyles));
    dialog->Init(*FLink, format, FReadOnly);
    if (dialog->ShowModal() != qzmrOk)
        return false;
    // Only Vistrel and local videos have their file resolved and written back into the dialog;
    // other formats keep the dialog's value.
    if (format == mfVistrel || format == mfLocal)
        dialog->SetVideoFile(EnsureInSearchPath(dialog->VideoFile()));
    // The poster keeps its name; it only has to be found.
    EnsureInSearchPath(dialog->PreviewImageFile());
    return Replace([&] {
        std::unique_ptr<TQZLink> link = NewLink();
        dialog->ApplyToLink(*link);
        TQZLink* video = link.get();
        // As for pictures, setup after the insert works on the item through the pointer taken
        // before the move.
        if (!Top().InsertItem(std::move(link)))
            return false;
        video->SetTextStyleNo(FTextStyleNo);
        if (!video->ImageStyleClass.isEmpty())
            FContext.View->Document().UpdatePicture(*video, &FContext.Frame->ImageStyles, smScreen, true);
        video->UpdateDisplay();
        return true;
    });
}
