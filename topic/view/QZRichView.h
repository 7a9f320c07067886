#pragma once

#include "core/QZCommunicationBase.h"
#include "richtext/view/EditorControl.h"
#include "topic/QZRVEditCommands.h"
#include "topic/QZTopicDocument.h"

#include <memory>

namespace delphi {
class TStream;
class TStringList;
} // namespace delphi

// The clipboard name of copied table cells; a whole document goes under the engine's own.
inline const QString RVTableClipboardFormat = QStringLiteral("RichView Table Format");

// The rich-text control of topic documents: both sides of the topic editor, previews and
// scratch controls. Its document side is a TQZTopicDocument over the control's own
// document; the control adds the redraw lock of bulk changes, its keys, guarded undo,
// paste that reads RTF and merges styles strictly, scrolling to objects and the display of a drop
// position.
class TQZRichView : public rv::EditorControl, public IQZControlKindRetriever, public IQZPixelsPerInch
{
    Q_OBJECT

public:
    explicit TQZRichView(QWidget* parent = nullptr);
    ~TQZRichView() override;

    TQZTopicDocument& Document() { return *FDocument; }
    // Replacing selections inside links, text hyperlinks, table paste, text to table, case
    // toggle and font preview.
    TQZRVEditCommands& EditCommands() { return *FEditCommands; }
    // The clipboard's document stream into the selected cells: the cells of its table from
    // the top left on, or all of it into each cell.
    bool PasteTableIntoTable();
    bool PasteRVFIntoTable();
    // Inside one link item only the link's text changes, so the link stays; selected cells
    // take the text into the first of them.
    bool ReplaceSelection(const QString& s);
    // A document stream in place of the selection; selected cells take the cells of a
    // table the stream starts with.
    bool ReplaceSelection(delphi::TStream& ARVStream);

    // The document as the body of a topic file, styles named after AStyleList's classes
    // when given; empty when it cannot be written.
    QString AsXML(const delphi::TStringList* AStyleList = nullptr);

    TQZControlKind GetControlKind() override { return ckRichView; }
    // A plug-in shows its replacement of the selection in the control for a while.
    bool InPreview = false;
    // 96 when the document gives none.
    int GetPixelsPerInch() override;

    // What a form does after building the control: inserted text hyperlinks are verified
    // and no text style reacts to the mouse hovering over it.
    void Loaded();

    // Bulk changes: the control stops redrawing until the last EndUpdate.
    void BeginUpdate() { FDocument->BeginUpdate(); }
    void EndUpdate() { FDocument->EndUpdate(); }
    bool IsUpdating() { return FDocument->IsUpdating(); }

    // Focus later (once the event loop runs) or at once.
    void TrySetFocus();
    void TrySetFocusImmediate();
    // The editor of the cell being edited, else the control.
    rv::EditorHandle& ActiveEditor() { return TopLevelEditor(); }

    // How pasted RTF is read: the document's reader properties.
    TQZRVRTFReaderPropertiesEx& RTFReadProperties() { return FDocument->RTFReadProperties(); }

    // An undo while one runs is ignored.
    bool Undo() override;
    // Our own stream first, then RTF (styles added as needed), then HTML and plain text;
    // what cannot be read pastes nothing.
    bool Paste() override;

    // Where an object item lies (document pixels), found as the item or by its ID (an
    // anchor by its name); 0 when none matches.
    int GetItemYPos(const rv::TCustomRVItemInfo* aItem, const QString& aID);
    // An empty ID scrolls to the top; false when no object carries the ID.
    bool ScrollToID(const QString& aID);
    using rv::EditorControl::ScrollToItem;
    // Null scrolls to the top; AdjustOffset shows more of a tall item.
    bool ScrollToItem(const rv::TCustomRVItemInfo* aItem, bool AdjustOffset);

    // The resolution the document is laid out at, for the control and the documents of
    // its embedded topics.
    void UpdateDPI(int Value);

    // Something of the program's own is dragged over the control.
    void StartDragInto();
    void DragOverInto(int X, int Y);
    void EndDragInto();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<TQZTopicDocument> FDocument;
    std::unique_ptr<TQZRVEditCommands> FEditCommands;
    bool FInDragInto = false;
    bool FInUndo = false;
};
