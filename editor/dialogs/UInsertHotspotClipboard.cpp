/*
 * Gives the editor copy, cut and paste that act on the focused text field when there is one and on
 * the selected hotspots otherwise. Hotspots travel as their text form, packed by
 * EncodeHotspotClipboardData into Clip's format. Pasting decodes that data, caps its size and
 * count, and adds each entry as a new shape shifted from its source. UpdateMenuStates enables the
 * actions from the selection, the clipboard contents and the focus.
 */
#include "controls/QZHotspotClipboard.h"
#include "controls/TControlSizer.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "editor/memo/QZMemo.h"
#include "richtext/model/RVUnits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

namespace {

// Pasted data is read this far and no further.
constexpr qsizetype kMaxPastedHotspotBytes = 1024 * 1024;
// Further decoded entries are dropped.
constexpr int kMaxPastedHotspots = 1000;

// An editable combo counts through its line edit; a non-editable combo has none, so it counts as
// no text field.
QLineEdit* FocusedHotspotTextEdit()
{
    QWidget* focused = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(focused))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

bool TFrmInsertHotspot::TextControlFocused() const
{
    return FocusedHotspotTextEdit() != nullptr;
}

void TFrmInsertHotspot::CopyHotspots()
{
    // With a text field focused, only its own copy runs.
    if (QLineEdit* edit = FocusedHotspotTextEdit()) {
        edit->copy();
        return;
    }
    QStringList texts;
    for (const TQZHotspotShape* shape : SelectedShapes())
        texts.append(shape->Tag()->AsText());
    // Nothing is put on the clipboard when no shape is selected.
    if (!texts.isEmpty())
        Clip.CopyToClipboard(EncodeHotspotClipboardData(texts));
}

void TFrmInsertHotspot::CutHotspots()
{
    if (QLineEdit* edit = FocusedHotspotTextEdit()) {
        edit->cut();
        return;
    }
    CopyHotspots();
    DeleteHotspots();
}

void TFrmInsertHotspot::PasteHotspots()
{
    if (QLineEdit* edit = FocusedHotspotTextEdit()) {
        edit->paste();
        return;
    }
    QByteArray data;
    if (!Clip.PasteFromClipboard(data))
        return;
    // Data beyond 1 MiB is cut off before decoding.
    data.truncate(kMaxPastedHotspotBytes);
    QStringList texts = DecodeHotspotClipboardData(data);
    if (texts.size() > kMaxPastedHotspots)
        texts.resize(kMaxPastedHotspots);
    ControlSizer->Detach();
    for (const QString& text : texts) {
        const std::unique_ptr<TQZRVHotspot> read = TQZRVHotspot::CreateFromData(text);
        InsertHotspot(htTopicLink);
        // The first shape in the selection after InsertHotspot is taken as the new one; when there
        // is none, that entry is skipped.
        TQZHotspotShape* shape = SelectedShapes().value(0);
        if (!shape)
            continue;
        TQZRVHotspot& hotspot = *shape->Tag();
        hotspot.Assign(*read);
        // The copy lands 20 pixels right of and below its source: one read at 50,30 pixels is
        // placed at 70,50.
        hotspot.Left = rv::PixelsToUnits(rv::UnitsToPixels(read->Left) + 20);
        hotspot.Top = rv::PixelsToUnits(rv::UnitsToPixels(read->Top) + 20);
        shape->SetEllipse(hotspot.HotspotStyle == hsEllipse);
        PlaceShape(shape);
        // The panel first shows the pasted values, then ChangeHotspotProperties applies them to
        // the shape and the hotspot.
        DisplayHotspotProperties();
        ChangeHotspotProperties();
    }
    DisplayHotspotProperties();
}

void TFrmInsertHotspot::UpdateMenuStates()
{
    const bool selected = !SelectedShapes().isEmpty();
    acDelete->setEnabled(selected);
    acCopy->setEnabled(selected);
    acCut->setEnabled(selected);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // Paste stays enabled for hotspot data in Clip's format, or for plain text while a text field
    // has the focus.
    acPasteFromClipboard->setEnabled(Clip.CanPaste() ||
                                     (TextControlFocused() && clipboard && clipboard->hasText()));
}
