/*
 * Implements the topic document's setup, bulk changes, link validation and item-level changes.
 * Construction either owns a fresh style, data and editor or borrows a control's, and both paths
 * run InitDocument to register this object as the data's editor and install the text-object
 * background drawing. BeginUpdate and EndUpdate nest; they forward every call to the editor but
 * lock redrawing through OnRedrawLock only at the outermost level. Loaded chains ItemAction onto
 * the editor's insertion callback so edited text hyperlinks get their validity. Loading a copy,
 * adding a line, deleting an item and joining items emit DocumentRebuilt so a control lays the
 * document out again.
 */
#include "topic/QZTopicDocument.h"

#include "core/delphi/FileStream.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"
#include "topic/QZLinkDrawer.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVRTFReader.h"
#include "topic/QZStrictStyleComparison.h"

namespace {

// Holds a document's bulk change open for one call, also when it throws.
class TUpdateScope
{
public:
    explicit TUpdateScope(TQZTopicDocument& document) : FDocument(document) { FDocument.BeginUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;
    // Running EndUpdate from the destructor keeps the update count balanced and releases the
    // redraw lock even when the guarded work throws.
    ~TUpdateScope() { FDocument.EndUpdate(); }

private:
    TQZTopicDocument& FDocument;
};

} // namespace

// Members initialise in declaration order, so the style exists before the data that takes its
// pointer, and the data exists before the editor that wraps it; FData and FEditor then point into
// these owned objects.
TQZTopicDocument::TQZTopicDocument(QObject* parent)
    : QObject(parent), FOwnStyle(std::make_unique<rv::TRVStyle>()),
      FOwnData(std::make_unique<rv::TCustomRVData>(nullptr, FOwnStyle.get())),
      FOwnEditor(std::make_unique<rv::TRVEditor>(*FOwnData)), FData(FOwnData.get()), FEditor(FOwnEditor.get())
{
    InitDocument();
}

// The owning pointers stay null here, so destroying this object leaves the control's data and
// editor in place.
TQZTopicDocument::TQZTopicDocument(rv::TCustomRVData& data, rv::TRVEditor& editor, QObject* parent)
    : QObject(parent), FData(&data), FEditor(&editor)
{
    InitDocument();
}

void TQZTopicDocument::InitDocument()
{
    FData->SetEditor(this);
    // The style belongs to the data, so with a borrowed document this sets the control's style
    // hook; the range check skips item numbers the data does not hold.
    Style().OnDrawStyleText = [](rv::TRVStyle&, const rv::TCustomRVData& data, int, int itemNo,
                                 QPainter& painter, const QRect& rect, bool selected) {
        if (itemNo >= 0 && itemNo < data.ItemCount())
            TQZLinkDrawer::DrawTextObjectBackground(painter, rect, data.GetItem(itemNo), selected);
    };
    RVFOptions = rv::DefaultRVFOptions();
    WordDelimiters = rv::DefaultWordDelimiters();
}

TQZTopicDocument::~TQZTopicDocument()
{
    // Clears the registration only while it still points here, so a document that registered
    // itself later stays registered.
    if (FData->GetEditor() == this)
        FData->SetEditor(nullptr);
}

int TQZTopicDocument::DocumentPixelsPerInch() const
{
    // A control's resolution takes precedence over the document's own setting.
    if (OnDocumentPixelsPerInch)
        return OnDocumentPixelsPerInch();
    // A layout of the document starts at its own resolution only when it asks for one.
    return FData->UseCustomPPI() ? FData->DocumentPixelsPerInch() : 96;
}

rv::TRVStyle& TQZTopicDocument::Style() const
{
    return *FData->GetRVStyle();
}

rv::TRVEditor& TQZTopicDocument::Top() const
{
    return FEditor->GetTopLevelEditor();
}

void TQZTopicDocument::Loaded()
{
    // std::exchange makes every call after the first return at once, so the insertion callback is
    // wrapped only once and ItemAction runs once per insert.
    if (std::exchange(FLoaded, true))
        return;
    // The earlier handler moves into the new callback, so callbacks set before Loaded still run,
    // ahead of ItemAction.
    auto previous = std::move(FEditor->OnItemInserted);
    FEditor->OnItemInserted = [this, previous](rv::TCustomRVData& data, int itemNo) {
        if (previous)
            previous(data, itemNo);
        ItemAction(data, itemNo);
    };
}

void TQZTopicDocument::ItemAction(rv::TCustomRVData& RVData, int ItemNo)
{
    rv::TCustomRVItemInfo& item = RVData.GetItem(ItemNo);
    // Only tagged text items are treated as hyperlinks; inserts made inside a bulk change are not
    // checked.
    if (IsUpdating() || !item.IsText() || item.Tag.isEmpty())
        return;
    // Outside dmEdit, or without a handler, the link is marked valid; the handler can clear the
    // flag.
    bool valid = true;
    if (DisplayMode == dmEdit && OnVerifyLink)
        OnVerifyLink(this, &item, valid);
    TQZLinkRef(item).SetIsValidLink(valid);
}

void TQZTopicDocument::BeginUpdate()
{
    FEditor->BeginUpdate();
    // The redraw lock is taken only when the count goes from 0 to 1, and FRedrawLocked records
    // that it was taken.
    if (++fUpdateCount == 1 && OnRedrawLock) {
        OnRedrawLock(true);
        FRedrawLocked = true;
    }
}

void TQZTopicDocument::EndUpdate()
{
    // Clamping to zero stops a surplus EndUpdate from driving the count negative, so the next
    // BeginUpdate still takes the lock.
    if (--fUpdateCount <= 0) {
        fUpdateCount = 0;
        // The flag is reset before the handler runs, so the lock is released at most once even if
        // the handler throws.
        if (std::exchange(FRedrawLocked, false) && OnRedrawLock) {
            // Redrawing comes back even when the control cannot show it now.
            try {
                OnRedrawLock(false);
            } catch (const std::exception&) {
            }
        }
    }
    // The editor's EndUpdate runs on every call, pairing with the editor BeginUpdate made on each
    // BeginUpdate.
    FEditor->EndUpdate();
}

QString TQZTopicDocument::AsText(int Count, bool TextOnly)
{
    QString text;
    try {
        // An export that throws yields an empty string instead of propagating the exception.
        text = rv::SaveTextToString(*FData, 80, {}, TextOnly);
    } catch (const std::exception&) {
        return QString();
    }
    // For example, 200 characters with Count 50 give the first 50, while Count 0 or a negative
    // Count returns all of them.
    return Count > 0 && text.size() >= Count ? text.left(Count) : text;
}

QString TQZTopicDocument::GetLinkText(rv::TCustomRVItemInfo* aLink)
{
    if (!aLink)
        return QString();
    // Object links carry their own text; a text hyperlink is found by identity in a walk, so an
    // item that is not in this document gives an empty string.
    if (const TQZLink* link = TQZLinkRef(*aLink).Link())
        return link->Text;
    QString text;
    rv::WalkItems(*FData, [&](rv::TCustomRVData& data, int itemNo) {
        if (&data.GetItem(itemNo) != aLink)
            return true;
        text = aLink->GetText();
        // Returning false stops the walk at the first match.
        return false;
    });
    return text;
}

bool TQZTopicDocument::LoadFromRichView(const TQZTopicDocument& ASource)
{
    // The source is saved with its own options and read back with this document's.
    const QByteArray stream = rv::SaveRVFToBytes(ASource.RVData(), ASource.RVFOptions);
    {
        TUpdateScope update(*this);
        // Any cell editing ends before the data underneath is replaced.
        FEditor->EndCellEditing();
        rv::LoadRVFFromBytes(*FData, stream, RVFOptions);
        // The undo steps describe the replaced items, so they are dropped, and the caret goes to
        // the start.
        FEditor->ClearUndo();
        FEditor->SetSelectionBounds(0, 0, 0, 0);
    }
    // This is emitted after the scope closes, so the control lays out once redrawing is back on.
    Q_EMIT DocumentRebuilt();
    return true;
}

void TQZTopicDocument::AddLine(const QString& AText, int ATextStyle, int AParaStyle)
{
    const rv::TFontInfos& styles = Style().TextStyles();
    // rvioUnicode is taken from the text style only when ATextStyle is in range; an out-of-range
    // style still adds the line, without the flag.
    const bool unicode = ATextStyle >= 0 && ATextStyle < styles.Count() && styles[ATextStyle].Unicode;
    rv::TCustomRVItemInfo& item = FData->GetItem(FData->AddNL(AText, ATextStyle, AParaStyle));
    if (unicode)
        item.ItemOptions.Include(rv::rvioUnicode);
    Q_EMIT DocumentRebuilt();
}

void TQZTopicDocument::DeleteRVDataItem(rv::TCustomRVData& ARVData, int index)
{
    ARVData.DeleteItems(index, 1);
    Q_EMIT DocumentRebuilt();
}

void TQZTopicDocument::ConcateItems()
{
    // A result above zero means items were joined; otherwise no new layout is asked for.
    if (FData->JoinAdjacentTextItems() > 0)
        Q_EMIT DocumentRebuilt();
}

bool TQZTopicDocument::QZInsertRVFFromStreamEd(delphi::TStream& Stream)
{
    // This object is held only for the duration of the insert, so whatever it sets up applies to
    // this call alone.
    const TQZStrictStyleComparison strict;
    return FEditor->InsertRVFFromStreamEd(Stream);
}

bool TQZTopicDocument::QZInsertRVFFromFileEd(const QString& FileName)
{
    // The file is opened read-only while others are denied writes, and the stream closes when the
    // function returns.
    delphi::TFileStream stream(FileName, delphi::fmOpenRead | delphi::fmShareDenyWrite);
    return QZInsertRVFFromStreamEd(stream);
}
