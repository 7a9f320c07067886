#pragma once

#include "richtext/model/RVEditor.h"

#include <QPoint>
#include <QString>
#include <memory>

namespace delphi {
class TStream;
}
namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
class TRVTableItemInfo;
class TRVTextItemInfo;
} // namespace rv
class TQZTopicDocument;

// The topic control's editing commands beyond the engine's own: selections replaced
// inside links, text hyperlinks, the parts of a toggle, table paste, text to table,
// table split, line delete, case toggle and font preview with undo. Conversions work
// in scratch documents of their own.
class TQZRVEditCommands
{
public:
    explicit TQZRVEditCommands(TQZTopicDocument& Document) : FDocument(Document) {}

    // Inside one link item only its text changes; the link keeps its tag and style.
    bool ReplaceSelection(const QString& s);
    // A document stream in place of the selection; selected cells take the cells of a
    // table the stream starts with.
    bool ReplaceSelection(delphi::TStream& ARVStream);
    // The cells of the stream's first table go into the selected cells from the top left
    // on; rows are added when they do not fit, columns never. False without a table at
    // the caret.
    bool ReplaceTablePartSelection(delphi::TStream& ARVStream);
    // The same with the clipboard's document stream.
    bool PasteTableIntoTable(const QByteArray& Clipboard);
    // The clipboard's document stream into every selected cell.
    bool PasteRVFIntoTable(const QByteArray& Clipboard);

    rv::TRVTextItemInfo* InsertTextLink(const QString& s, const QString& Tag, int aStyleNo);
    // With blanks around the link; the caret ends after the second blank.
    rv::TRVTextItemInfo* InsertTextLinkEx(const QString& s, const QString& Tag, int aStyleNo,
                                          bool InsertSpaceBefore, bool InsertSpaceAfter);
    // A text hyperlink not yet in a document.
    static std::unique_ptr<rv::TRVTextItemInfo> CreateTextLinkItem(const QString& s, const QString& Tag,
                                                                   int aStyleNo);

    // The toggle's icon: a picture object named IconName (letter case ignored) at or
    // before itemNo in its paragraph.
    static rv::TCustomRVItemInfo* FindToggleIcon(rv::TCustomRVData* RVData, int itemNo,
                                                 const QString& IconName);
    // The first table after itemNo with at most one paragraph before it.
    static rv::TRVTableItemInfo* FindToggleTable(rv::TCustomRVData* RVData, int itemNo);

    // Columns and rows of the tab-separated selected text (inserted as a table with
    // DoInsert); X is -3 without a text selection or when the insertion fails, -2 when
    // the selection holds a table.
    QPoint TextToTable(bool DoInsert, rv::TRVTableItemInfo*& table);
    // Rows from RowCountInFirstTable on become a table of their own after it; false when
    // a merged cell crosses that row or there is no such row.
    bool SplitTable(rv::TRVEditor& rve, rv::TRVTableItemInfo& table, int RowCountInFirstTable,
                    bool PageBreak);
    // DeleteRaw removes the caret's paragraph without undo (the undo stack is cleared).
    void DeleteSelectedLine(bool DeleteRaw);
    // Upper, lower or sentence case by what the selection holds; one character for one.
    void TextUpperLowercase();

    // A font name or size shown on the selection as one undo step until EndPreview.
    void StartPreviewFontName(const QString& AFontName);
    void StartPreviewFontSize(int AFontSize);
    void StartPreviewCustomStart();
    void StartPreviewCustomDone();
    // Undoes the preview's step, and only that step.
    void EndPreview();
    void SetPreviewSelection();
    bool InPreview() const { return FInPreview; }

private:
    rv::TRVEditor& Top();
    bool ReplaceCells(const QByteArray& Stream, const QString& GroupName);
    void RunPreview(const std::function<void()>& Apply);

    TQZTopicDocument& FDocument;
    bool FInPreview = false;
    rv::TRVLinearSelection FPreviewSelectionEx;
    int FLastUndoCount = 0;
    bool FNeedPreviewUndo = false;
};
