/*
 * Editing commands on a topic document: replacing the selection while keeping a selected link,
 * pasting streams into table cells, turning tab-separated text into a table, splitting tables,
 * deleting lines, toggling letter case and previewing fonts. Streams are parsed in a scratch
 * document that copies the caller's settings, so parsing does not touch the live document. Cell
 * commands bracket their edits with TNamedCellStep to make one named undo group inside
 * BeginUpdate/EndUpdate. A font preview records the undo count and opens a custom undo group;
 * EndPreview undoes that group only while it is still the newest step.
 */
#include "topic/QZRVEditCommands.h"

#include "core/QZStrUtils.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVStyleSettings.h"
#include "topic/QZTopicDocument.h"

#include <algorithm>
#include <optional>

namespace {

// Every save and load in this file uses these options, so the text and paragraph styles travel
// with each stream.
rv::TRVFOptions StreamOptions()
{
    rv::TRVFOptions options = rv::DefaultRVFOptions();
    options.Include(rv::rvfoSaveTextStyles);
    options.Include(rv::rvfoSaveParaStyles);
    return options;
}

// A hidden document that takes the caller's settings; its styles come with the stream
// it loads.
std::unique_ptr<TQZTopicDocument> ScratchDocument(const TQZTopicDocument& Caller)
{
    auto scratch = std::make_unique<TQZTopicDocument>();
    scratch->DefaultStyleName = Caller.DefaultStyleName;
    scratch->RVFOptions = Caller.RVFOptions;
    scratch->IsExporting = Caller.IsExporting;
    scratch->StyleMode = Caller.StyleMode;
    scratch->Style().AssignSettings(Caller.Style());
    // An undo limit of 0 keeps the scratch document's edits from building undo history.
    scratch->RVEditor().SetUndoLimit(0);
    scratch->RVEditor().OnStyleConversion = Caller.RVEditor().OnStyleConversion;
    scratch->RVEditor().OnParaStyleConversion = Caller.RVEditor().OnParaStyleConversion;
    return scratch;
}

// The text of a link item with the selected characters replaced; an object's caption
// counts as its one position, selected whole or caret before or after it.
QString ReplacedLinkText(const rv::TCustomRVItemInfo& item, const QString& text, int startOffs, int endOffs,
                         const QString& insert)
{
    // For a non-text link, offsets 0 and 1 lie before and after the object. With caption "Logo",
    // the range 0..1 gives the insert alone, a caret at 0 gives insert + "Logo", and a caret at 1
    // gives "Logo" + insert.
    if (!item.IsText()) {
        if (startOffs == 0 && endOffs == 1)
            return insert;
        return startOffs == 0 ? insert + text : text + insert;
    }
    // Text offsets are 1-based, with offset 1 before the first character. For "Hello" with start
    // 2, end 4 and insert "XY": left(1) = "H", then "XY", then mid(3) = "lo", giving "HXYlo".
    return text.left(startOffs - 1) + insert + text.mid(endOffs - 1);
}

QString LinkText(rv::TCustomRVItemInfo& item)
{
    TQZLinkRef link(item);
    // A link object's own Text field is used when the item carries one; otherwise the item's text
    // is used.
    return link.Link() ? link.Link()->Text : item.GetText();
}

bool SetLinkText(rv::TRVEditor& editor, int itemNo, const QString& text)
{
    // Plain text items change through the editor's SetItemTextEd. Non-text links have their
    // caption changed inside ModifyItem, and their display is refreshed.
    if (!TQZLink::IsNonTextLink(editor.RVData().GetItem(itemNo)))
        return editor.SetItemTextEd(itemNo, text);
    return editor.ModifyItem(itemNo, [&](rv::TCustomRVItemInfo& item) {
        auto& link = static_cast<TQZLink&>(item);
        link.Text = text;
        link.UpdateDisplay();
    });
}

// The text of a stream that holds one paragraph of plain text and nothing else.
std::optional<QString> PlainTextOfStream(const TQZTopicDocument& Caller, const QByteArray& bytes)
{
    const auto scratch = ScratchDocument(Caller);
    try {
        rv::LoadRVFFromBytes(scratch->RVData(), bytes, StreamOptions());
    } catch (const EQZException&) {
        // A stream that fails to load counts as not plain text.
        return std::nullopt;
    }
    const rv::TCustomRVData& data = scratch->RVData();
    QString text;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        // Any non-text item, any link, or a paragraph start after item 0 disqualifies the stream.
        // A stream with no items returns an empty string, which callers must check for.
        if (!item.IsText() || IsLinkItem(item) || (itemNo > 0 && item.IsParaStart()))
            return std::nullopt;
        text += item.GetText();
    }
    return text;
}

bool InOneLinkItem(rv::TRVEditor& top, rv::TRVSelection& selection)
{
    // The normalized selection is written to the out parameter even when the result is false.
    selection = top.GetNormalizedSelectionBounds();
    return selection.IsValid() && selection.StartItemNo == selection.EndItemNo &&
           IsLinkItem(top.RVData().GetItem(selection.StartItemNo));
}

// The table a cell command works on and its cell rectangle: the selected cells, else
// the cell being edited.
struct TCellTarget
{
    rv::TRVEditor* Holder = nullptr;
    rv::TRVTableItemInfo* Table = nullptr;
    int TableItemNo = -1;
    // TopRow and LeftCol are the zero-based top-left cell; ColSpan and RowSpan count cells across
    // and down from it.
    int TopRow = 0;
    int LeftCol = 0;
    int ColSpan = 0;
    int RowSpan = 0;
};

// The table's own normalized cell selection wins. Without one, the cell of the in-place editor is
// used as a 1×1 target. There is no target without a current table, or when that editor's data is
// not a cell of the table.
std::optional<TCellTarget> CellTarget(TQZTopicDocument& document)
{
    TCellTarget target;
    if (!document.GetCurrentTableEx(target.Holder, target.Table))
        return std::nullopt;
    // The table's item number is taken from the holder's data, because cell commands address the
    // table through it.
    target.TableItemNo = target.Holder->RVData().GetItemNo(target.Table);
    if (target.Table->GetNormalizedSelectionBounds(target.TopRow, target.LeftCol, target.ColSpan,
                                                   target.RowSpan))
        return target;
    rv::TRVEditor* cellEditor = target.Holder->InplaceEditor();
    if (!cellEditor || !target.Table->GetCellPosition(&cellEditor->RVData(), target.TopRow, target.LeftCol))
        return std::nullopt;
    target.ColSpan = target.RowSpan = 1;
    return target;
}

// A cell command as one named undo step inside a bulk change; cell editing ends with it.
class TNamedCellStep
{
public:
    // The constructor opens the update, then the named group, then group mode; the destructor ends
    // cell editing and closes them in reverse. Every edit in between becomes one undo step with
    // one redraw, even on an early return or an exception.
    TNamedCellStep(TQZTopicDocument& document, rv::TRVEditor& holder, const QString& name)
        : FDocument(document), FHolder(holder)
    {
        FDocument.BeginUpdate();
        FHolder.BeginUndoCustomGroup(name);
        FHolder.SetUndoGroupMode(true);
    }
    TNamedCellStep(const TNamedCellStep&) = delete;
    TNamedCellStep& operator=(const TNamedCellStep&) = delete;
    ~TNamedCellStep()
    {
        FHolder.EndCellEditing();
        FHolder.SetUndoGroupMode(false);
        FDocument.EndUpdate();
    }

private:
    TQZTopicDocument& FDocument;
    rv::TRVEditor& FHolder;
};

// The cell's contents are replaced through its editor by selecting everything and inserting the
// stream, so the change goes through the editor's undo-tracked insert.
void ReplaceCellContent(rv::TRVEditor& holder, int tableItemNo, int row, int col, const QByteArray& bytes)
{
    rv::TRVEditor& cell = holder.EditCell(tableItemNo, row, col);
    cell.SelectAll();
    cell.InsertRVFFromBytesEd(bytes);
}

// These characters end a word for case toggling: blanks, punctuation, brackets, quotes, dashes,
// arithmetic signs, the no-break space and the ellipsis.
const QString CaseSeparators =
    QStringLiteral(" .;,:(){}\"/\\<>!?[]\u2018\u2019\u201C\u201D-+*=\u00A0\u201E\u00AB\u00BB\u2026");

bool IsCaseSeparator(QChar c)
{
    return CaseSeparators.contains(c);
}

enum TCaseMode
{
    cmLower,
    cmUpper,
    cmSentence
};

// The first flag is shared across calls and cleared after the first character. In sentence mode,
// only the first character of the whole walk is capitalized: "hELLO wORLD" becomes "Hello world".
QString MapCase(const QString& text, TCaseMode mode, bool& first)
{
    QString mapped = text;
    for (QChar& c : mapped) {
        if (mode == cmUpper || (mode == cmSentence && first))
            c = c.toUpper();
        else
            c = c.toLower();
        first = false;
    }
    return mapped;
}

// What the case toggle sees and changes of a document: the selected characters of its
// text items and text hyperlinks (not variables), the captions of pictures and videos,
// and table cells whole.
class TCaseWalk
{
public:
    QString Collected;

    // Collected receives the selected text of every counted item, and of every non-empty table
    // cell, in walk order.
    void Collect(rv::TCustomRVData& data, int first, int firstOffs, int last, int lastOffs)
    {
        Walk(data, first, firstOffs, last, lastOffs,
             [&](rv::TCustomRVData&, int, const QString& part) { Collected += part; });
    }

    void Apply(rv::TRVEditor& editor, int first, int firstOffs, int last, int lastOffs, TCaseMode mode)
    {
        // One start flag serves the whole walk, including table cells, so sentence mode
        // capitalizes only the first counted character.
        bool start = true;
        ApplyIn(editor, first, firstOffs, last, lastOffs, mode, start);
    }

private:
    using TVisit = std::function<void(rv::TCustomRVData& data, int itemNo, const QString& part)>;

    // Items with a link object count only for pictures and videos, through their captions. Other
    // items count when they are text, except for variable links.
    static bool Changes(rv::TCustomRVItemInfo& item)
    {
        TQZLinkRef link(item);
        if (link.Link())
            return link.ObjectType() == otPicture || link.ObjectType() == otVideo;
        return item.IsText() && !(IsLinkItem(item) && link.ObjectType() == otVariable);
    }

    // Non-text items are taken whole. Text items are clipped to the selection on the first and
    // last items, with offsets made 0-based. For "abcdef" as both first and last item, offsets 3
    // and 5 give from 2 and to 4, that is "cd". Clamping keeps to at or after from.
    static void Range(rv::TCustomRVItemInfo& item, int itemNo, int first, int firstOffs, int last,
                      int lastOffs, int& from, int& to)
    {
        const QString text = LinkText(item);
        from = 0;
        to = int(text.size());
        if (!item.IsText())
            return;
        if (itemNo == first)
            from = std::clamp(firstOffs - 1, 0, to);
        if (itemNo == last)
            to = std::clamp(lastOffs - 1, from, to);
    }

    // A table inside the range is walked into every non-empty cell from its first to its last
    // item, so cells count whole whatever the selection offsets are.
    void Walk(rv::TCustomRVData& data, int first, int firstOffs, int last, int lastOffs, const TVisit& visit)
    {
        for (int itemNo = first; itemNo <= last; ++itemNo) {
            rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
            if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(&item)) {
                ForCells(*table, [&](rv::TCustomRVData& cell) {
                    Walk(cell, 0, 1, cell.ItemCount() - 1,
                         rv::OffsAfterItem(cell.GetItem(cell.ItemCount() - 1)), visit);
                });
                continue;
            }
            if (!Changes(item))
                continue;
            int from = 0, to = 0;
            Range(item, itemNo, first, firstOffs, last, lastOffs, from, to);
            visit(data, itemNo, LinkText(item).mid(from, to - from));
        }
    }

    // The traversal matches Walk, so the mode chosen from the collected text applies to the same
    // characters. Each cell is opened with EditCell and closed again before the next one.
    void ApplyIn(rv::TRVEditor& editor, int first, int firstOffs, int last, int lastOffs, TCaseMode mode,
                 bool& start)
    {
        rv::TCustomRVData& data = editor.RVData();
        for (int itemNo = first; itemNo <= last; ++itemNo) {
            rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
            if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(&item)) {
                for (int row = 0; row < table->RowCount(); ++row)
                    for (int col = 0; col < table->ColCount(); ++col) {
                        rv::TRVTableCellData* cell = table->Cells(row, col);
                        if (!cell || cell->ItemCount() == 0)
                            continue;
                        rv::TRVEditor& cellEditor = editor.EditCell(itemNo, row, col);
                        const int lastItem = cell->ItemCount() - 1;
                        ApplyIn(cellEditor, 0, 1, lastItem, rv::OffsAfterItem(cell->GetItem(lastItem)), mode,
                                start);
                        editor.EndCellEditing();
                    }
                continue;
            }
            if (!Changes(item))
                continue;
            int from = 0, to = 0;
            Range(item, itemNo, first, firstOffs, last, lastOffs, from, to);
            const QString text = LinkText(item);
            const QString changed =
                text.left(from) + MapCase(text.mid(from, to - from), mode, start) + text.mid(to);
            // Only items whose text actually changes are written, so unchanged items produce no
            // edit.
            if (changed != text)
                SetLinkText(editor, itemNo, changed);
        }
    }

    // Null cells and cells with no items are skipped.
    static void ForCells(rv::TRVTableItemInfo& table, const std::function<void(rv::TCustomRVData&)>& visit)
    {
        for (int row = 0; row < table.RowCount(); ++row)
            for (int col = 0; col < table.ColCount(); ++col)
                if (rv::TRVTableCellData* cell = table.Cells(row, col); cell && cell->ItemCount() > 0)
                    visit(*cell);
    }
};

// The mode follows a cycle. Text equal to its upper case (including text without letters) goes to
// lower case. Mixed case goes to upper case. All lower case without a separator goes to upper
// case. All lower case with a separator goes to lower case when the selection starts mid-word,
// else to sentence case. For example, "ABC" becomes lower, "Abc" upper, "abc" upper, and "abc def"
// at a word start sentence.
TCaseMode CaseModeOf(const QString& text, bool startsInWord)
{
    if (text == text.toUpper())
        return cmLower;
    if (text != text.toLower())
        return cmUpper;
    if (!std::any_of(text.begin(), text.end(), IsCaseSeparator))
        return cmUpper;
    return startsInWord ? cmLower : cmSentence;
}

bool StartsInWord(rv::TCustomRVData& data, const rv::TRVSelection& selection)
{
    const rv::TCustomRVItemInfo& item = data.GetItem(selection.StartItemNo);
    // Offset 1 is the start of the item, so nothing precedes it there.
    if (!item.IsText() || selection.StartOffs <= 1)
        return false;
    // StartOffs - 2 is the 0-based index of the character before the caret; StartOffs 3 reads
    // index 1.
    return !IsCaseSeparator(item.GetText().at(selection.StartOffs - 2));
}

} // namespace

rv::TRVEditor& TQZRVEditCommands::Top()
{
    return FDocument.RVEditor().GetTopLevelEditor();
}

bool TQZRVEditCommands::ReplaceSelection(const QString& s)
{
    rv::TRVEditor& top = Top();
    rv::TRVSelection selection;
    // An empty string, or a selection that is not inside a single link item, goes to an ordinary
    // InsertText.
    if (s.isEmpty() || !InOneLinkItem(top, selection))
        return top.InsertText(s);
    rv::TCustomRVItemInfo& item = top.RVData().GetItem(selection.StartItemNo);
    return SetLinkText(top, selection.StartItemNo,
                       ReplacedLinkText(item, LinkText(item), selection.StartOffs, selection.EndOffs, s));
}

bool TQZRVEditCommands::ReplaceSelection(delphi::TStream& ARVStream)
{
    const QByteArray bytes = ARVStream.ReadAll();
    rv::TRVEditor& top = Top();
    rv::TRVSelection selection;
    if (InOneLinkItem(top, selection)) {
        rv::TCustomRVItemInfo& item = top.RVData().GetItem(selection.StartItemNo);
        // Plain text takes the selected characters' place inside the link, which stays.
        if (const std::optional<QString> plain = PlainTextOfStream(FDocument, bytes);
            plain && !plain->isEmpty())
            return SetLinkText(
                top, selection.StartItemNo,
                ReplacedLinkText(item, LinkText(item), selection.StartOffs, selection.EndOffs, *plain));
        // The link's text without the selected part is computed before the insert, because the
        // insert changes the item.
        const QString text =
            ReplacedLinkText(item, LinkText(item), selection.StartOffs, selection.EndOffs, QString());
        if (!top.InsertRVFFromBytesEd(bytes))
            return false;
        // After the insert, a link item at the caret gets that remaining text. When no item is
        // current or it is not a link, the result is true.
        const int current = top.GetCurrentItemNo();
        return current < 0 || !IsLinkItem(top.RVData().GetItem(current)) || SetLinkText(top, current, text);
    }
    const TQZRVSelectionExKind kind = FDocument.GetSelectionKind();
    // Selected table cells are first replaced cell by cell; if that fails, the stream is inserted
    // normally.
    if ((kind == skeTableCells || kind == skeAllTableCells) &&
        ReplaceCells(bytes, QStringLiteral("ReplaceTablePartSelection")))
        return true;
    return top.InsertRVFFromBytesEd(bytes);
}

bool TQZRVEditCommands::ReplaceTablePartSelection(delphi::TStream& ARVStream)
{
    return ReplaceCells(ARVStream.ReadAll(), QStringLiteral("ReplaceTablePartSelection"));
}

bool TQZRVEditCommands::PasteTableIntoTable(const QByteArray& Clipboard)
{
    return ReplaceCells(Clipboard, QStringLiteral("PasteTableIntoTable"));
}

// The stream's first item must be a table, and its cells are copied onto the target starting at
// the top-left selected cell. Columns are never added: source cells beyond the table's right edge,
// or falling on null cells, are skipped.
bool TQZRVEditCommands::ReplaceCells(const QByteArray& Stream, const QString& GroupName)
{
    const std::optional<TCellTarget> target = CellTarget(FDocument);
    if (!target)
        return false;
    const auto scratch = ScratchDocument(FDocument);
    try {
        rv::LoadRVFFromBytes(scratch->RVData(), Stream, StreamOptions());
    } catch (const EQZException&) {
        return false;
    }
    // An empty stream, or one whose first item is not a table, gives no source.
    auto* source = scratch->RVData().ItemCount() > 0 ? rv::TableItemAt(scratch->RVData(), 0) : nullptr;
    if (!source)
        return false;
    rv::TRVEditor& holder = *target->Holder;
    rv::TRVTableItemInfo& table = *target->Table;
    TNamedCellStep step(FDocument, holder, GroupName);
    // Cell editing ends before rows are inserted into the table.
    holder.EndCellEditing();
    // For a source of 4 rows, a table of 5 rows and TopRow 3, 4 - (5 - 3) = 2 rows are inserted at
    // row 3.
    const int missingRows = source->RowCount() - (table.RowCount() - target->TopRow);
    if (missingRows > 0)
        holder.InsertRowsEd(target->TableItemNo, target->TopRow, missingRows);
    for (int row = 0; row < source->RowCount(); ++row)
        for (int col = 0; col < source->ColCount(); ++col) {
            const int targetRow = target->TopRow + row, targetCol = target->LeftCol + col;
            rv::TRVTableCellData* from = source->Cells(row, col);
            if (!from || targetRow >= table.RowCount() || targetCol >= table.ColCount() ||
                !table.Cells(targetRow, targetCol))
                continue;
            try {
                // Each source cell is saved to its own stream and loaded into the target cell
                // through the cell editor.
                ReplaceCellContent(holder, target->TableItemNo, targetRow, targetCol,
                                   rv::SaveRVFToBytes(*from, StreamOptions()));
            } catch (const EQZException&) {
                // One cell that cannot be copied leaves the others to go on.
            }
        }
    // The result is true once the source is a table, even when no cell was copied.
    return true;
}

// The same stream replaces every cell of the target rectangle; null cells are skipped.
bool TQZRVEditCommands::PasteRVFIntoTable(const QByteArray& Clipboard)
{
    const std::optional<TCellTarget> target = CellTarget(FDocument);
    if (!target)
        return false;
    TNamedCellStep step(FDocument, *target->Holder, QStringLiteral("PasteRVFIntoTable"));
    for (int row = target->TopRow; row < target->TopRow + target->RowSpan; ++row)
        for (int col = target->LeftCol; col < target->LeftCol + target->ColSpan; ++col)
            if (target->Table->Cells(row, col))
                ReplaceCellContent(*target->Holder, target->TableItemNo, row, col, Clipboard);
    return true;
}

rv::TRVTextItemInfo* TQZRVEditCommands::InsertTextLink(const QString& s, const QString& Tag, int aStyleNo)
{
    QString text = s;
    // With SpacesInTab at 4, each tab becomes four spaces; at 0 or below, tabs stay.
    if (const int spaces = FDocument.Style().SpacesInTab; spaces > 0)
        text.replace(QLatin1Char('\t'), QString(spaces, QLatin1Char(' ')));
    return Top().InsertTextLink(text, Tag, aStyleNo);
}

// With a space after, a blank is inserted first and the caret moves back one offset to before it.
// The link then goes there, so the blank follows the link.
rv::TRVTextItemInfo* TQZRVEditCommands::InsertTextLinkEx(const QString& s, const QString& Tag, int aStyleNo,
                                                         bool InsertSpaceBefore, bool InsertSpaceAfter)
{
    rv::TRVEditor& top = Top();
    const QString blank = QStringLiteral(" ");
    if (InsertSpaceBefore)
        top.InsertText(blank);
    if (!InsertSpaceAfter)
        return InsertTextLink(s, Tag, aStyleNo);
    top.InsertText(blank);
    const rv::TRVSelection afterBlank = top.GetSelectionBounds();
    top.SetSelectionBounds(afterBlank.EndItemNo, afterBlank.EndOffs - 1, afterBlank.EndItemNo,
                           afterBlank.EndOffs - 1);
    rv::TRVTextItemInfo* link = InsertTextLink(s, Tag, aStyleNo);
    if (!link)
        return nullptr;
    // The caret goes to offset 2 of the item after the link, just past its first character, which
    // is the blank when that blank opens the item.
    const int next = top.RVData().GetItemNo(link) + 1;
    if (next < top.RVData().ItemCount())
        top.SetSelectionBounds(next, 2, next, 2);
    return link;
}

// The text argument is not used; the new item gets only the style, the tag and the Unicode option.
std::unique_ptr<rv::TRVTextItemInfo> TQZRVEditCommands::CreateTextLinkItem(const QString&, const QString& Tag,
                                                                           int aStyleNo)
{
    auto item = std::make_unique<rv::TRVTextItemInfo>(aStyleNo);
    item->Tag = Tag;
    item->ItemOptions.Include(rv::rvioUnicode);
    return item;
}

// The scan runs backward from itemNo (clamped to the last item) and stops after the paragraph's
// first item. It matches a picture link whose PIC file equals IconName, ignoring case. Null data
// or an empty name gives null.
rv::TCustomRVItemInfo* TQZRVEditCommands::FindToggleIcon(rv::TCustomRVData* RVData, int itemNo,
                                                         const QString& IconName)
{
    if (!RVData || IconName.isEmpty())
        return nullptr;
    for (int index = std::min(itemNo, RVData->ItemCount() - 1); index >= 0; --index) {
        rv::TCustomRVItemInfo& item = RVData->GetItem(index);
        if (TQZLink::IsNonTextLink(item)) {
            auto& link = static_cast<TQZLink&>(item);
            if (link.ObjectType() == otPicture &&
                link.PictureFile(QStringLiteral("PIC")).compare(IconName, Qt::CaseInsensitive) == 0)
                return &item;
        }
        if (item.IsParaStart())
            break;
    }
    return nullptr;
}

// The scan runs forward from the item after itemNo and returns the first table found. Reaching a
// second paragraph start ends the search, so only the rest of this paragraph and the next
// paragraph are searched.
rv::TRVTableItemInfo* TQZRVEditCommands::FindToggleTable(rv::TCustomRVData* RVData, int itemNo)
{
    if (!RVData)
        return nullptr;
    int paragraphs = 0;
    for (int index = itemNo + 1; index < RVData->ItemCount(); ++index) {
        if (auto* table = rv::TableItemAt(*RVData, index))
            return table;
        if (RVData->IsParaStart(index) && ++paragraphs > 1)
            return nullptr;
    }
    return nullptr;
}

// The result is (columns, rows). It is {-3, 0} without a normal selection, {-2, 0} when the
// selection holds a table, and {-3, rows} when the insert fails. With DoInsert false, only the
// size is measured.
QPoint TQZRVEditCommands::TextToTable(bool DoInsert, rv::TRVTableItemInfo*& table)
{
    table = nullptr;
    rv::TRVEditor& top = Top();
    if (!top.SelectionExists() || FDocument.GetSelectionKind() != skeNormal)
        return {-3, 0};
    const auto scratch = ScratchDocument(FDocument);
    // The selection is copied into a scratch document, so that indents and page breaks can be
    // changed there without touching the live document.
    rv::LoadRVFFromBytes(scratch->RVData(), top.SaveSelectionRVF(StreamOptions()), StreamOptions());
    rv::TRVEditor& editor = scratch->RVEditor();
    editor.SelectAll();
    const TRVConsistentAttributes shared = scratch->GetConsistentAttributes();
    TRVConsistentAttributes indents;
    indents.StyleMode = FDocument.StyleMode;
    const struct
    {
        TRVParaAttribute attribute;
        int value;
    } sides[] = {{rvpimLeftIndent, shared.LeftIndent},
                 {rvpimFirstIndent, shared.FirstIndent},
                 {rvpimRightIndent, shared.RightIndent}};
    // Each of the left, first and right indents that is nonzero or differs among paragraphs is
    // included in one paragraph conversion, using the values of a freshly made attribute set. The
    // conversion runs only when at least one indent is included.
    for (const auto& side : sides)
        if (side.value != 0 || !shared.ConsistentParaAttributes.Contains(side.attribute))
            indents.ConsistentParaAttributes.Include(side.attribute);
    if (!indents.ConsistentParaAttributes.IsEmpty())
        scratch->ApplyParaStyleConversionEx(indents);

    rv::TCustomRVData& data = scratch->RVData();
    // Each row a list of pieces, the items between tabs: first and last item, an empty
    // piece ending before it begins.
    std::vector<std::vector<std::pair<int, int>>> rows;
    // For the paragraph "a", tab, "b" (items 0 to 2): item 0 opens the row with (0,0), the tab
    // adds the empty piece (2,1), and item 2 extends it to (2,2).
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        // The copied pieces carry no page break into the cells.
        item.ItemOptions.Exclude(rv::rvioPageBreakBefore);
        if (item.StyleNo == rv::rvsTable)
            return {-2, 0};
        const bool tab = item.StyleNo == rv::rvsTab;
        if (item.IsParaStart())
            rows.emplace_back();
        // A leading tab only opens the row's first piece.
        if (tab)
            rows.back().push_back({itemNo + 1, itemNo});
        else if (item.IsParaStart())
            rows.back().push_back({itemNo, itemNo});
        else
            rows.back().back().second = itemNo;
    }
    int columns = 0;
    // The column count is the largest number of tabs in any paragraph plus 1; paragraphs "a\tb\tc"
    // and "d" give 3 columns and 2 rows.
    for (int itemNo = 0, tabs = 0; itemNo <= data.ItemCount(); ++itemNo) {
        if (itemNo == data.ItemCount() || data.IsParaStart(itemNo)) {
            columns = std::max(columns, tabs + 1);
            tabs = 0;
        }
        if (itemNo < data.ItemCount() && data.GetItem(itemNo).StyleNo == rv::rvsTab)
            ++tabs;
    }
    const QPoint result(columns, int(rows.size()));
    if (!DoInsert)
        return result;

    auto made = TQZRVTableItemInfo::CreateEx(result.y(), result.x(), &data);
    made->SetStyleclass(QStringLiteral("Default"));
    for (int row = 0; row < result.y(); ++row) {
        int col = 0;
        for (const auto& [first, last] : rows[std::size_t(row)]) {
            // An empty piece (first > last) leaves its cell as created, and pieces past the column
            // count are dropped.
            if (first <= last && col < result.x()) {
                rv::TRVTableCellData& cell = *made->Cells(row, col);
                const QByteArray piece = rv::SaveRVFToBytes(data, StreamOptions(), {first, -1, last, -1});
                cell.Clear();
                rv::InsertRVFFromBytes(cell, 0, piece);
            }
            ++col;
        }
    }
    // From column 1 on, a cell that holds only an empty text item, or that starts with a tab,
    // merges with the nearest existing cell to its left. If cell 2 is empty, columns 1 and 2
    // merge; if cell 1 is null, the merge reaches back to column 0.
    for (int row = 0; row < result.y(); ++row)
        for (int col = 1; col < result.x(); ++col) {
            rv::TRVTableCellData* cell = made->Cells(row, col);
            if (!cell)
                continue;
            const bool empty =
                cell->ItemCount() == 1 && cell->GetItem(0).IsText() && cell->GetItemText(0).isEmpty();
            if (!empty && cell->GetItem(0).StyleNo != rv::rvsTab)
                continue;
            int left = col - 1;
            while (left > 0 && !made->Cells(row, left))
                --left;
            made->MergeCells(row, left, col - left + 1, 1);
        }
    // The table is added to the scratch data, saved alone and inserted into the live document
    // inside a single update.
    const int tableItemNo = data.AddItem(std::move(made));
    const QByteArray tableStream =
        rv::SaveRVFToBytes(data, StreamOptions(), {tableItemNo, -1, tableItemNo, -1});
    FDocument.BeginUpdate();
    const bool inserted = top.InsertRVFFromBytesEd(tableStream);
    FDocument.EndUpdate();
    if (!inserted)
        return {-3, result.y()};
    rv::TRVEditor& after = Top();
    // The new table is found by searching backward from the caret after the insert.
    for (int itemNo = after.GetCurrentItemNo(); itemNo >= 0 && !table; --itemNo)
        table = rv::TableItemAt(after.RVData(), itemNo);
    return result;
}

bool TQZRVEditCommands::SplitTable(rv::TRVEditor& rve, rv::TRVTableItemInfo& table, int RowCountInFirstTable,
                                   bool PageBreak)
{
    const int splitRow = RowCountInFirstTable;
    // The split row must be a row of the table; 5 rows with RowCountInFirstTable 2 move rows 2 to
    // 4 into a new table.
    if (splitRow < 0 || splitRow >= table.RowCount())
        return false;
    for (int col = 0; col < table.ColCount(); ++col) {
        int mainRow = 0, mainCol = 0;
        // The split is refused when a cell in the split row belongs to a merged cell that starts
        // above it.
        if (table.GetMainCell(splitRow, col, mainRow, mainCol) && mainRow < splitRow)
            return false;
    }
    const int tableItemNo = rve.RVData().GetItemNo(&table);
    if (tableItemNo < 0)
        return false;
    auto second = table.CopyCells(splitRow, 0, table.RowCount() - 1, table.ColCount() - 1, rve.RVData());
    second->Tag = table.Tag;
    if (PageBreak)
        second->ItemOptions.Include(rv::rvioPageBreakBefore);
    // Deleting the rows and inserting the copy after the table form one undo group.
    rve.BeginUndoGroup(rv::rvutInsert);
    rve.SetUndoGroupMode(true);
    rve.DeleteRowsEd(tableItemNo, splitRow, table.RowCount() - splitRow);
    rve.SetCaretAfterItem(tableItemNo);
    const bool inserted = rve.InsertItem(std::move(second));
    rve.SetUndoGroupMode(false);
    FDocument.ReloadPictures();
    return inserted;
}

void TQZRVEditCommands::DeleteSelectedLine(bool DeleteRaw)
{
    rv::TRVEditor& top = Top();
    rv::TCustomRVData& data = top.RVData();
    const int itemNo = top.GetCurrentItemNo();
    // The raw path removes the current item's whole paragraph directly from the data rather than
    // through the editor. It then refits the selection and signals that the document was rebuilt.
    if (DeleteRaw) {
        if (itemNo < 0 || itemNo >= data.ItemCount())
            return;
        const int first = data.GetParaStartItem(itemNo);
        data.DeleteItems(first, data.GetParaEndItem(itemNo) - first + 1);
        top.FitSelection();
        Q_EMIT FDocument.DocumentRebuilt();
        return;
    }
    top.DeleteSelection();
    // After the selection is deleted, the item now at the old caret number is marked
    // rvioSameAsPrev when neither it nor the item before it is a block, and the layout is flagged
    // for rebuilding.
    if (itemNo > 0 && itemNo < data.ItemCount() && !data.GetItem(itemNo).IsBlock() &&
        !data.GetItem(itemNo - 1).IsBlock()) {
        data.GetItem(itemNo).ItemOptions.Include(rv::rvioSameAsPrev);
        data.SetLayoutDirty(true);
    }
}

void TQZRVEditCommands::TextUpperLowercase()
{
    rv::TRVEditor& top = Top();
    if (!top.SelectionExists() || top.ReadOnly())
        return;
    const rv::TRVSelection selection = top.GetNormalizedSelectionBounds();
    TCaseWalk walk;
    // The text is collected first, so the mode can be chosen from the whole selection before
    // anything changes.
    walk.Collect(top.RVData(), selection.StartItemNo, selection.StartOffs, selection.EndItemNo,
                 selection.EndOffs);
    if (walk.Collected.isEmpty())
        return;
    const TCaseMode mode = CaseModeOf(walk.Collected, StartsInWord(top.RVData(), selection));
    FDocument.BeginUpdate();
    top.BeginUndoGroup(rv::rvutModifyItem);
    top.SetUndoGroupMode(true);
    // All case changes, including those inside table cells, form one undo group, and the original
    // selection is restored afterwards.
    walk.Apply(top, selection.StartItemNo, selection.StartOffs, selection.EndItemNo, selection.EndOffs, mode);
    top.SetUndoGroupMode(false);
    top.SetSelection(selection);
    FDocument.EndUpdate();
}

void TQZRVEditCommands::StartPreviewFontName(const QString& AFontName)
{
    // An empty font name is ignored, and so is a size of 0 or less.
    if (!AFontName.isEmpty())
        RunPreview([&] { FDocument.SetFontName(AFontName); });
}

void TQZRVEditCommands::StartPreviewFontSize(int AFontSize)
{
    if (AFontSize > 0)
        RunPreview([&] { FDocument.SetFontSize(AFontSize); });
}

// The preview brackets the change: the start opens the undo group and the done step closes it.
void TQZRVEditCommands::RunPreview(const std::function<void()>& Apply)
{
    StartPreviewCustomStart();
    Apply();
    StartPreviewCustomDone();
}

void TQZRVEditCommands::StartPreviewCustomStart()
{
    FDocument.BeginUpdate();
    // The selection is saved before EndPreview undoes any earlier preview, so a new preview
    // replaces the old one rather than stacking on it.
    FPreviewSelectionEx = FDocument.RVEditor().GetLinearSelection();
    EndPreview();
    FInPreview = true;
    rv::TRVEditor& top = Top();
    // The undo count is recorded before the group opens, so the later check can tell whether the
    // preview added exactly one step.
    FLastUndoCount = top.UndoCount();
    top.BeginUndoGroup(rv::rvutCustom);
    top.SetUndoGroupMode(true);
}

void TQZRVEditCommands::StartPreviewCustomDone()
{
    SetPreviewSelection();
    rv::TRVEditor& top = Top();
    top.SetUndoGroupMode(false);
    // When the preview changed nothing, for example when the font is already set, no step was
    // added and nothing will be undone.
    FNeedPreviewUndo = top.UndoCount() > FLastUndoCount;
    FDocument.EndUpdate();
}

void TQZRVEditCommands::EndPreview()
{
    rv::TRVEditor& top = Top();
    // Only the preview's own step goes: not when later edits stand on top of it.
    if (FInPreview && FNeedPreviewUndo && top.UndoCount() == FLastUndoCount + 1 && !top.ReadOnly()) {
        const rv::TRVLinearSelection selection = FDocument.RVEditor().GetLinearSelection();
        top.Undo();
        // The selection taken before the undo is set again after it.
        FDocument.RVEditor().SetLinearSelection(selection);
    }
    FInPreview = false;
    FNeedPreviewUndo = false;
}

void TQZRVEditCommands::SetPreviewSelection()
{
    // The selection saved before the preview was applied is restored.
    FDocument.RVEditor().SetLinearSelection(FPreviewSelectionEx);
}
