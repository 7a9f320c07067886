/*
 * Implements the topic rich-text control over a TQZTopicDocument and a TQZRVEditCommands built on
 * the same document. The constructor wires the document's callbacks and signals to the control:
 * the redraw lock, the resolution, jumps, selection moves and rebuilds. Paste tries copied table
 * cells first, then RTF from other programs when the program's own format is absent, and otherwise
 * leaves it to the base Paste. Scrolling searches the document's object links for an item or ID
 * and turns its rect into a document y position. Each edit made through the edit commands is
 * followed by UpdateView so the control shows the changed document.
 */
#include "topic/view/QZRichView.h"

#include "core/delphi/MemoryStream.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"
#include "richtext/model/RVWalker.h"
#include "richtext/view/RVClipboard.h"
#include "topic/QZLink.h"
#include "topic/QZReadHyperlink.h"
#include "topic/QZStrictStyleComparison.h"
#include "topic/QZXML.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// A tall item scrolls by half its height, at most this far, so that more of it shows.
constexpr int MaxScrollAdjustment = 50;

// The RTF another program offers (word processors and browsers use either name).
QByteArray ClipboardRTF(const QMimeData& mime)
{
    // The engine's RTF type is checked first, so it wins when both are offered; an empty array
    // tells the caller there is no RTF.
    for (const QString& type : {rv::RTFMimeType, QStringLiteral("application/rtf")})
        if (mime.hasFormat(type))
            return mime.data(type);
    return QByteArray();
}

} // namespace

// FDocument is built first because FEditCommands takes a reference to it, and the header declares
// the members in that same order.
TQZRichView::TQZRichView(QWidget* parent)
    : rv::EditorControl(parent), FDocument(std::make_unique<TQZTopicDocument>(RVData(), Model(), this)),
      FEditCommands(std::make_unique<TQZRVEditCommands>(*FDocument))
{
    // Once, before the first control copies cells.
    static const bool tableFormatRegistered = [] {
        // A function-local static is initialized once per process, however many controls are
        // built, and C++ makes that initialization thread-safe.
        rv::RegisterTableClipboardFormat(RVTableClipboardFormat);
        return true;
    }();
    Q_UNUSED(tableFormatRegistered);
    setAcceptDrops(false);
    // BeginUpdate and EndUpdate on the document switch redrawing off and on; on unlock the
    // viewport is repainted at once, since changes made while locked were not drawn.
    FDocument->OnRedrawLock = [this](bool locked) {
        setUpdatesEnabled(!locked);
        if (!locked)
            viewport()->update();
    };
    FDocument->OnDocumentPixelsPerInch = [this] {
        return DocumentPixelsPerInch();
    };
    connect(FDocument.get(), &TQZTopicDocument::Jump, this, &rv::EditorControl::Jump);
    connect(FDocument.get(), &TQZTopicDocument::SelectionMoved, this, &rv::EditorControl::UpdateView);
    // A rebuilt document is formatted again so its layout matches the new items.
    connect(FDocument.get(), &TQZTopicDocument::DocumentRebuilt, this, &rv::EditorControl::Format);
    // DefaultReadHyperlink turns the target into a tag; the other two out parameters are left as
    // the sender set them.
    connect(this, &rv::EditorControl::ReadHyperlink, this,
            [](const QString& target, int&, QString& tag, QString&) { DefaultReadHyperlink(target, tag); });
}

TQZRichView::~TQZRichView() = default;

int TQZRichView::GetPixelsPerInch()
{
    const int pixelsPerInch = DocumentPixelsPerInch();
    // Falls back to 96 for a zero or negative resolution, which unit conversions such as the one
    // in ScrollToItem could not use.
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

void TQZRichView::Loaded()
{
    FDocument->Loaded();
    // Runs after the document's own Loaded step; since every style is reported as not sensitive,
    // hovering never changes how text is drawn.
    Style().OnStyleHoverSensitive = [](rv::TRVStyle&, int, bool& sensitive) {
        sensitive = false;
    };
}

void TQZRichView::TrySetFocus()
{
    // A zero-delay single shot runs after the current event has finished; with this as its
    // context, the call is dropped if the control is destroyed first.
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TQZRichView::TrySetFocusImmediate()
{
    setFocus();
}

bool TQZRichView::Undo()
{
    // An Undo triggered from inside an Undo returns false instead of re-entering the engine; the
    // rollback guard clears the flag even if the base throws.
    if (FInUndo)
        return false;
    const QScopedValueRollback guard(FInUndo, true);
    return rv::EditorControl::Undo();
}

bool TQZRichView::Paste()
{
    // Built for the whole call, so every path below, the base Paste included, runs while the
    // strict comparison object exists.
    const TQZStrictStyleComparison strict;
    // A paste that cannot be read pastes nothing; it never ends the editing session.
    try {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        // With no clipboard data, or in a read-only control, the engine's own paste decides what
        // happens.
        if (!mime || ReadOnly())
            return rv::EditorControl::Paste();
        // Copied cells pasted into a table fill its cells from the first selected one on.
        const bool cells = mime->hasFormat(RVTableClipboardFormat);
        // Copied cells that cannot go into the current selection skip the RTF step and go to the
        // base Paste.
        if (cells && PasteTableIntoTable())
            return true;
        // Our own formats win over RTF, which other programs offer beside them.
        if (!cells && !mime->hasFormat(rv::RVClipboardMimeType)) {
            const QByteArray rtf = ClipboardRTF(*mime);
            // An empty RTF or a failed insert also falls through to the base Paste, which tries
            // the remaining formats.
            if (!rtf.isEmpty() && FDocument->InsertRTFEd(rtf)) {
                UpdateView();
                ScrollToCaret();
                return true;
            }
        }
        return rv::EditorControl::Paste();
    } catch (...) {
        return false;
    }
}

void TQZRichView::keyPressEvent(QKeyEvent* event)
{
    // Only these four modifiers count, so keypad and other flags do not stop Ctrl+Delete from
    // matching.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        // Deletes to the end of the word, not to the start of the next one.
        FDocument->SelectCurrentWordRight();
        // The same key then goes to the base handler with that word selection in place.
        rv::EditorControl::keyPressEvent(event);
        return;
    }
    // Keys that delete or move the caret are followed by SelectionChanged, sent after the base has
    // handled them so listeners see the new selection.
    const bool tellsSelection = key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left ||
                                key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    rv::EditorControl::keyPressEvent(event);
    if (tellsSelection)
        Q_EMIT SelectionChanged();
}

int TQZRichView::GetItemYPos(const rv::TCustomRVItemInfo* aItem, const QString& aID)
{
    // With neither an item nor an ID there is nothing to find, and the top is reported.
    if (!aItem && aID.isEmpty())
        return 0;
    const rv::TRVLayout& layout = Layout();
    int position = 0;
    // Each item is visited together with the data that holds it; returning true goes on, and
    // returning false stops at the first match, so an ID used twice resolves to its first object.
    rv::WalkItems(RVData(), [&](rv::TCustomRVData& data, int itemNo) {
        const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (!TQZLink::IsNonTextLink(item))
            return true;
        const auto& link = static_cast<const TQZLink&>(item);
        // Anchors match by their A data value and other objects by ID, both case-insensitively;
        // when aItem is given, only pointer identity counts.
        const QString identifier =
            link.ObjectType() == otAnchor ? link.DataValue(QStringLiteral("A")) : link.ID();
        const bool matches = aItem ? &item == aItem : identifier.compare(aID, Qt::CaseInsensitive) == 0;
        if (!matches)
            return true;
        QRect rect;
        // The item rect is relative to its own data, so that data's origin is added; when the
        // layout gives no rect, the data's top is used.
        position = DataOrigin(data).y() + (layout.GetItemRect(data, itemNo, rect) ? rect.top() : 0);
        return false;
    });
    // An object at the very top also gives 0, the same as no match.
    return position;
}

bool TQZRichView::ScrollToID(const QString& aID)
{
    if (aID.isEmpty()) {
        ScrollTo(0);
        return true;
    }
    const int position = GetItemYPos(nullptr, aID);
    ScrollTo(position);
    // True only for a found object below the top: one at y 0 reports false even though the view
    // did scroll there.
    return position > 0;
}

bool TQZRichView::ScrollToItem(const rv::TCustomRVItemInfo* aItem, bool AdjustOffset)
{
    int position = aItem ? GetItemYPos(aItem, QString()) : 0;
    int imageHeight = 0;
    // Only a found item below the top is adjusted, only when asked, and only when it carries an
    // image height property.
    if (position > 0 && AdjustOffset && aItem->GetExtraIntProperty(rv::rvepImageHeight, imageHeight)) {
        const int pixels = rv::UnitsToDevicePixels(imageHeight, GetPixelsPerInch(), &Style());
        // For example, an image 160 pixels tall moves the position down by min(80, 50) = 50, one
        // 60 pixels tall by 30, and one under 50 pixels not at all.
        if (pixels >= MaxScrollAdjustment)
            position += std::min(pixels / 2, MaxScrollAdjustment);
    }
    ScrollTo(position);
    // Returns true even when the item was not found and the view went to the top.
    return true;
}

void TQZRichView::UpdateDPI(int Value)
{
    // Only embedded-topic links that have a control are touched; each control takes the new
    // resolution and its link redraws, before the control itself takes the value.
    for (rv::TCustomRVItemInfo* item : FDocument->GetFullItemList(QStringLiteral("TQZLink"))) {
        auto& link = static_cast<TQZLink&>(*item);
        if (link.ObjectType() != otEmbeddedTopic || !link.Control)
            continue;
        link.Control->UpdateDPI(Value);
        link.UpdateDisplay();
    }
    SetDocumentPixelsPerInch(Value);
}

void TQZRichView::StartDragInto()
{
    // Drop positions are shown only between StartDragInto and EndDragInto.
    FInDragInto = true;
}

void TQZRichView::DragOverInto(int X, int Y)
{
    if (FInDragInto)
        ShowDropPosition(QPoint(X, Y));
}

void TQZRichView::EndDragInto()
{
    // exchange clears the flag and returns its old value, so a second EndDragInto, or one without
    // a start, leaves the drop display alone.
    if (!std::exchange(FInDragInto, false))
        return;
    HideDropPosition();
}

namespace {

QByteArray ClipboardStream()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? rv::ClipboardDocumentStream(*mime) : QByteArray();
}

} // namespace

bool TQZRichView::PasteTableIntoTable()
{
    const QByteArray stream = ClipboardStream();
    // An empty clipboard stream is never passed on, and the view is updated even when nothing was
    // pasted.
    const bool pasted = !stream.isEmpty() && FEditCommands->PasteTableIntoTable(stream);
    UpdateView();
    return pasted;
}

bool TQZRichView::PasteRVFIntoTable()
{
    const QByteArray stream = ClipboardStream();
    const bool pasted = !stream.isEmpty() && FEditCommands->PasteRVFIntoTable(stream);
    UpdateView();
    return pasted;
}

bool TQZRichView::ReplaceSelection(const QString& s)
{
    const TQZRVSelectionExKind kind = FDocument->GetSelectionKind();
    // Selected cells take the text through the active cell editor, which bypasses the edit
    // commands and the UpdateView below.
    if (kind == skeTableCells || kind == skeAllTableCells)
        return ActiveEditor().InsertText(s);
    const bool replaced = FEditCommands->ReplaceSelection(s);
    UpdateView();
    return replaced;
}

bool TQZRichView::ReplaceSelection(delphi::TStream& ARVStream)
{
    // Styles carried by the stream are merged while the strict comparison object exists.
    const TQZStrictStyleComparison strict;
    const bool replaced = FEditCommands->ReplaceSelection(ARVStream);
    UpdateView();
    return replaced;
}

QString TQZRichView::AsXML(const delphi::TStringList* AStyleList)
{
    TQZXML converter;
    // Named styles are added before writing, so the writer can name styles after them.
    if (AStyleList)
        converter.NamedStyles.AddStrings(*AStyleList);
    delphi::TMemoryStream stream;
    converter.OpenUTF8(stream);
    const bool written = converter.WriteBody(*FDocument);
    // The stream is closed even when writing failed, and either failure gives an empty string.
    if (!converter.CloseUTF8() || !written)
        return QString();
    // Behind the byte-order mark.
    return QString::fromUtf8(stream.Memory().mid(3));
}
