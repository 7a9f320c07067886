/*
 * Fits the document's list styles to the text of their paragraphs and changes list levels at the
 * caret. UpdateLists returns early when there are no markers, can reset every list style, and then
 * runs TListFormatter over an item range, recursing into table cells. The formatter either refits
 * one chosen list in place, or gives each list it meets a fitted copy added as a new list style,
 * and moves markers from that one on to the copy. QZChangeListLevels adds a deeper level when the
 * caret sits on the deepest one, refits that list through UpdateLists, and then has the editor
 * shift levels, all in one undo group.
 */
#include "topic/QZTopicDocument.h"

#include "core/delphi/Rounding.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZRVUnits.h"

#include <set>

namespace {

// The charset given to the Courier New bullet in CycleBullet.
constexpr int AnsiCharset = 0;

bool HasNumbering(const rv::TRVListInfo& List)
{
    return std::any_of(List.Levels.begin(), List.Levels.end(),
                       [](const rv::TRVListLevel& level) { return rv::IsNumberedLevel(level); });
}

// Markers anywhere in the document, cells included.
bool HasMarkers(rv::TCustomRVData& Data)
{
    // Checks the data's own marker list first. Otherwise the walk returns false once the callback
    // meets a marker item, and negating that result gives true.
    if (!Data.Markers().empty())
        return true;
    return !rv::WalkItems(Data, [](rv::TCustomRVData& data, int itemNo) {
        return data.GetItemStyle(itemNo) != rv::rvsListMarker;
    });
}

// The marker of the paragraph holding the item; null outside lists.
rv::TRVMarkerItemInfo* ParagraphMarker(rv::TCustomRVData& Data, int ItemNo)
{
    if (ItemNo < 0 || ItemNo >= Data.ItemCount())
        return nullptr;
    // Returns null when the item number is out of range or the paragraph does not start with a
    // marker item.
    return dynamic_cast<rv::TRVMarkerItemInfo*>(&Data.GetItem(Data.GetParaStartItem(ItemNo)));
}

// The last text item of the first paragraph from the marker on that holds text; -1 when
// none does.
int LastTextOfParagraph(const rv::TCustomRVData& Data, int MarkerNo)
{
    int found = -1;
    for (int itemNo = MarkerNo; itemNo < Data.ItemCount(); ++itemNo) {
        const rv::TCustomRVItemInfo& item = Data.GetItem(itemNo);
        // The search only stops at a paragraph start once a text item has been found, so a marker
        // paragraph without text borrows the next paragraph's text. For example, a marker at 5
        // with text at 6 and 7 and a new paragraph at 8 gives 7.
        if (found >= 0 && itemNo > MarkerNo && item.IsParaStart())
            break;
        if (item.IsText())
            found = itemNo;
    }
    return found;
}

// Gives every level of a list the font of its paragraphs' text and indents that follow
// the paragraph's own.
void FitListToText(rv::TRVListInfo& List, const rv::TFontInfo& Font, const rv::TParaInfo& Para)
{
    const bool numbered = HasNumbering(List);
    for (std::size_t index = 0; index < List.Levels.size(); ++index) {
        const int level = int(index);
        rv::TRVListLevel& info = List.Levels[index];
        // Only non-bullet levels of lists that have a numbered level take the text's font name,
        // charset and style without underline. Every other level keeps its font name and loses all
        // styles.
        if (numbered && info.ListType != rv::rvlstBullet && info.ListType != rv::rvlstUnicodeBullet) {
            info.Font.Name = Font.FontName;
            // The default charset names no code page: the marker text keeps the one it was read in.
            if (Font.Charset != rv::DefaultCharset)
                info.Font.Charset = Font.Charset;
            info.Font.Style = rv::TFontStyles(Font.Style).Exclude(rv::fsUnderline);
        } else {
            info.Font.Style = {};
        }
        info.Font.Size = Font.Size;
        info.Font.Color = Font.Color;
        info.FirstIndent = 0;
        // Example with Para.LeftIndent 30, FirstIndent 10 and a marker width of 10. At level 0 the
        // marker is at 40 and the text at max(30, 50) = 50. At level 1 the marker is at max(30,
        // 50) = 50 and the text at max(20, 60) = 60.
        info.MarkerIndent = Para.LeftIndent + Para.FirstIndent - Para.FirstIndent * level;
        info.LeftIndent = info.MarkerIndent - Para.FirstIndent;
        const int width = ListMarkerWidth(info.Font.Size, numbered);
        info.MarkerIndent = std::max(info.MarkerIndent, Para.LeftIndent + Para.FirstIndent + level * width);
        info.LeftIndent = std::max(info.LeftIndent, info.MarkerIndent + width);
        if (info.Options.Contains(rv::rvloLegalStyleNumbering)) {
            // Legal-style levels all put the marker at the paragraph's first-line position. They
            // leave one and a half marker widths for the number, so with the numbers above the
            // text lands at max(30, 55) = 55.
            info.MarkerIndent = Para.LeftIndent + Para.FirstIndent;
            info.LeftIndent = std::max(Para.LeftIndent, info.MarkerIndent + int(delphi::Round(width * 1.5)));
        }
    }
}

// Walks an item range and refits list styles to the text of their marker paragraphs, descending
// into table cells. Changed tells the caller whether any list style was touched.
class TListFormatter
{
public:
    TListFormatter(rv::TRVStyle& Style, int UpdateList) : FStyle(Style), FUpdateList(UpdateList) {}

    bool Changed = false;

    void Format(rv::TCustomRVData& Data, int StartItem, int EndItem)
    {
        // Holds the numbers of the newly added lists, so markers already moved to a new list are
        // not copied again in this pass.
        std::set<int> handled;
        // Starts after StartItem, so -1 begins at item 0. EndItem is inclusive, and the loop is
        // also capped at the item count.
        for (int itemNo = StartItem + 1; itemNo <= EndItem && itemNo < Data.ItemCount(); ++itemNo) {
            rv::TCustomRVItemInfo& item = Data.GetItem(itemNo);
            if (item.StyleNo == rv::rvsTable) {
                FormatCells(static_cast<rv::TRVTableItemInfo&>(item));
                continue;
            }
            auto* marker =
                item.StyleNo == rv::rvsListMarker ? static_cast<rv::TRVMarkerItemInfo*>(&item) : nullptr;
            // Skips non-markers, markers with no list or an out-of-range list, lists already made
            // in this pass and, when UpdateList is set, every other list.
            if (!marker || marker->ListNo < 0 || marker->ListNo >= FStyle.ListStyles().Count() ||
                handled.count(marker->ListNo) || (FUpdateList >= 0 && marker->ListNo != FUpdateList))
                continue;
            const int textNo = LastTextOfParagraph(Data, itemNo);
            if (textNo < 0)
                continue;
            const rv::TCustomRVItemInfo& text = Data.GetItem(textNo);
            // Clamping turns an out-of-range style number into the first or last style instead of
            // an invalid index.
            const rv::TFontInfo& font =
                FStyle.TextStyles()[std::clamp(text.StyleNo, 0, FStyle.TextStyles().Count() - 1)];
            const rv::TParaInfo& para =
                FStyle.ParaStyles()[std::clamp(text.ParaNo, 0, FStyle.ParaStyles().Count() - 1)];
            // With UpdateList set, that list style is fitted in place from the first of its
            // markers that has text. Formatting then stops, and no new list is made.
            if (FUpdateList >= 0) {
                FitListToText(FStyle.ListStyles()[FUpdateList], font, para);
                Changed = true;
                return;
            }
            // A copy, so the original list stays as it was for markers before this one.
            rv::TRVListInfo list = FStyle.ListStyles()[marker->ListNo];
            list.StyleName = font.StyleName;
            FitListToText(list, font, para);
            // Always a list of its own: equal lists would join separate lists.
            const int oldNo = marker->ListNo;
            const int newNo = FStyle.ListStyles().AddNewStyle(list);
            handled.insert(newNo);
            Renumber(Data, *marker, oldNo, newNo);
            Changed = true;
            // Carries on after the text that was used, skipping the rest of this paragraph's
            // items.
            itemNo = textNo;
        }
    }

private:
    void FormatCells(rv::TRVTableItemInfo& Table)
    {
        // Each cell is formatted whole through Format, which in turn handles tables nested in that
        // cell.
        for (int row = 0; row < Table.RowCount(); ++row)
            for (int col = 0; col < Table.ColCount(); ++col)
                if (rv::TRVTableCellData* cell = Table.Cells(row, col))
                    Format(*cell, -1, cell->ItemCount() - 1);
    }

    // The marker and the markers after it that carry the old list take the new one.
    static void Renumber(rv::TCustomRVData& Data, rv::TRVMarkerItemInfo& First, int OldNo, int NewNo)
    {
        // The search starts at First, so earlier markers keep the old list. If First is not among
        // the data's markers, nothing is renumbered.
        const std::vector<rv::TRVMarkerItemInfo*> markers = Data.Markers();
        const auto from = std::find(markers.begin(), markers.end(), &First);
        for (auto marker = from; marker != markers.end(); ++marker)
            if ((*marker)->ListNo == OldNo)
                (*marker)->ListNo = NewNo;
    }

    rv::TRVStyle& FStyle;
    int FUpdateList;
};

// The next bullet of a level added below a bullet level: o, then § in Wingdings, then ·
// in Symbol, then o again.
void CycleBullet(rv::TRVListLevel& Level)
{
    // Uses the wide format when it is set, else the narrow format read as Latin-1.
    const QString format =
        Level.FormatStringW.isEmpty() ? QString::fromLatin1(Level.FormatString) : Level.FormatStringW;
    const QChar first = format.isEmpty() ? QChar() : format.front();
    QChar next;
    if (first == QLatin1Char('o')) {
        next = QChar(0xA7);
        Level.Font.Name = QStringLiteral("Wingdings");
        Level.Font.Charset = rv::SymbolCharset;
    } else if (first == QChar(0xA7)) {
        next = QChar(0xB7);
        Level.Font.Name = QStringLiteral("Symbol");
        Level.Font.Charset = rv::SymbolCharset;
    } else if (first == QChar(0xB7)) {
        next = QLatin1Char('o');
        Level.Font.Name = QStringLiteral("Courier New");
        Level.Font.Charset = AnsiCharset;
    } else {
        // Other bullet characters leave the new level exactly as the one above it.
        return;
    }
    // The narrow and wide formats are both set to the single new bullet character.
    Level.FormatString = QByteArray(1, char(next.unicode()));
    Level.FormatStringW = QString(next);
}

rv::TRVListType NextNumbering(rv::TRVListType Type)
{
    // Decimal goes to lower alpha and lower alpha to lower roman, and upper alpha goes to upper
    // roman. Every other type, the romans included, goes back to decimal.
    switch (Type) {
    case rv::rvlstDecimal:
        return rv::rvlstLowerAlpha;
    case rv::rvlstLowerAlpha:
        return rv::rvlstLowerRoman;
    case rv::rvlstUpperAlpha:
        return rv::rvlstUpperRoman;
    default:
        return rv::rvlstDecimal;
    }
}

// A level below the deepest, made from it; false for levels that cannot have one.
bool AddDeeperLevel(rv::TRVListInfo& List)
{
    // Needs at least one level; QZChangeListLevels checks that before calling.
    rv::TRVListLevel level = List.Levels.back();
    switch (level.ListType) {
    case rv::rvlstBullet:
    case rv::rvlstUnicodeBullet:
        CycleBullet(level);
        break;
    case rv::rvlstDecimal:
    case rv::rvlstLowerAlpha:
    case rv::rvlstUpperAlpha:
    case rv::rvlstLowerRoman:
    case rv::rvlstUpperRoman: {
        level.StartFrom = 1;
        // Builds the format from the number of levels before the new one is added, which is the
        // new level's zero-based index. With two levels it is %2:s. The new level counts from 1
        // and is reset by its parent level.
        const QString format = QStringLiteral("%%1:s.").arg(List.Levels.size());
        level.FormatString = format.toLatin1();
        level.FormatStringW = format;
        level.Options = {rv::rvloLevelReset};
        level.ListType = NextNumbering(level.ListType);
        break;
    }
    default:
        // Any other list type gets no deeper level, and the list is left unchanged.
        return false;
    }
    List.Levels.push_back(level);
    return true;
}

} // namespace

void TQZTopicDocument::UpdateLists(rv::TCustomRVData& AData, int StartItem, int EndItem, int UpdateList,
                                   bool DoReformat)
{
    // Does nothing at all, not even the reset below, when the data has no markers.
    if (!HasMarkers(AData))
        return;
    rv::TRVStyle& style = Style();
    // An EndItem of -1 means up to the last item. When StartItem is also -1, every list style is
    // first marked non-standard, and levels whose font is Symbol or Wingdings (in any case) get
    // the symbol charset.
    if (EndItem == -1) {
        EndItem = AData.ItemCount() - 1;
        if (StartItem == -1)
            for (int listNo = 0; listNo < style.ListStyles().Count(); ++listNo) {
                rv::TRVListInfo& list = style.ListStyles()[listNo];
                list.Standard = false;
                for (rv::TRVListLevel& level : list.Levels) {
                    const bool symbolName =
                        level.Font.Name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
                        level.Font.Name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
                    if (symbolName)
                        level.Font.Charset = rv::SymbolCharset;
                }
            }
    }
    TListFormatter formatter(style, UpdateList);
    formatter.Format(AData, StartItem, EndItem);
    // The rebuild signal goes out only when a list changed and the caller asks for it.
    if (formatter.Changed && DoReformat)
        Q_EMIT DocumentRebuilt();
}

bool TQZTopicDocument::SelectionHasList()
{
    rv::TRVEditor& top = Top();
    // True when the paragraph at the innermost editor's caret starts with a marker that carries a
    // list number.
    const rv::TRVMarkerItemInfo* marker = ParagraphMarker(top.RVData(), top.GetCurrentItemNo());
    return marker && marker->ListNo >= 0;
}

bool TQZTopicDocument::QZChangeListLevels(int Delta)
{
    rv::TRVEditor& top = Top();
    rv::TRVMarkerItemInfo* marker = ParagraphMarker(top.RVData(), top.GetCurrentItemNo());
    rv::TRVListInfos& lists = Style().ListStyles();
    if (Delta == 0 || !marker || marker->ListNo < 0 || marker->ListNo >= lists.Count())
        return false;
    rv::TRVListInfo& list = lists[marker->ListNo];
    // A marker at level 0 cannot move further out.
    if (Delta < 0 && marker->Level <= 0)
        return false;
    rv::TRVEditor& root = top.RootEditor();
    // Adding a level, refitting the list and changing the level are grouped in one undo group of
    // the root editor, so they undo together.
    root.BeginUndoGroup(rv::rvutPara);
    root.SetUndoGroupMode(true);
    bool allowed = true;
    // Only the deepest level needs a new one. For example, in a list with two levels, a marker at
    // level 1 gives 1 + 1 >= 2, so a level 2 is added first.
    if (Delta > 0 && marker->Level + 1 >= int(list.Levels.size())) {
        allowed = !list.Levels.empty() && AddDeeperLevel(list);
        if (allowed)
            UpdateLists(top.RVData(), -1, -1, marker->ListNo, true);
    }
    // When no level could be added, false is returned and the editor is not asked. The undo group
    // mode is still switched off below.
    const bool changed = allowed && top.ChangeListLevels(Delta);
    root.SetUndoGroupMode(false);
    return changed;
}
