/*
 * Walks the document's item tree, table cells included, to enumerate items, collect link items,
 * build flat item lists, find items by ID and check links. Each walk starts at a given data, or at
 * FData when that is null. LinkCount fills fQZItems and Links reads from it, so LinkCount must run
 * first. Reading the last index empties the list again. VerifyLinks passes each link item to the
 * OnVerifyLink handler and stores the result on the item.
 */
#include "topic/QZTopicDocument.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

namespace {

// Items that carry an identifier: object items, and items whose tag may hold an ID pair
// (text hyperlinks and tables).
bool IsIdentified(const rv::TCustomRVItemInfo& item)
{
    return TQZLink::IsNonTextLink(item) || !item.Tag.isEmpty();
}

// Whether data is document or lies inside one of its cells.
bool IsWithin(const rv::TCustomRVData* data, const rv::TCustomRVData& document)
{
    // Climbs the parent chain until it runs out. For example, a cell of a table in the document
    // reaches the document in two steps, while data outside the document ends at null and gives
    // false.
    for (; data; data = data->GetParentData())
        if (data == &document)
            return true;
    return false;
}

} // namespace

bool TQZTopicDocument::QZEnumItems(rv::TCustomRVData* RVData, const TQZEnumItemsProc& Proc, int& UserData1,
                                   const QString& UserData2)
{
    bool continueEnum = true;
    // When Proc sets continueEnum to false, the walk stops. The return value tells whether the
    // walk ran to the end.
    rv::WalkItems(RVData ? *RVData : *FData, [&](rv::TCustomRVData& data, int itemNo) {
        Proc(&data, itemNo, UserData1, UserData2, continueEnum);
        return continueEnum;
    });
    return continueEnum;
}

int TQZTopicDocument::LinkCount()
{
    // The list is rebuilt on each call, so entries from an earlier count never stay behind.
    fQZItems.clear();
    rv::WalkItems(*FData, [this](rv::TCustomRVData& data, int itemNo) {
        if (IsLinkItem(data.GetItem(itemNo)))
            fQZItems.push_back(&data.GetItem(itemNo));
        return true;
    });
    return int(fQZItems.size());
}

rv::TCustomRVItemInfo* TQZTopicDocument::Links(int index)
{
    if (index < 0 || index >= int(fQZItems.size()))
        return nullptr;
    rv::TCustomRVItemInfo* item = fQZItems[std::size_t(index)];
    // Fetching the last entry empties the list after the pointer has been read. With three links,
    // Links(2) still returns the third link, but Links(0) then returns null until LinkCount runs
    // again.
    if (index == int(fQZItems.size()) - 1)
        ClearLinks();
    return item;
}

std::vector<rv::TCustomRVItemInfo*> TQZTopicDocument::GetFullItemList(const QString& AClasses)
{
    std::vector<rv::TCustomRVItemInfo*> items;
    // A trailing comma is added to the comma-separated list so that its last name ends in a comma
    // like the others. Each item's class name is searched with a comma after it, and an empty
    // AClasses keeps every item.
    const QString classes = AClasses + QLatin1Char(',');
    rv::WalkItems(*FData, [&](rv::TCustomRVData& data, int itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (AClasses.isEmpty() || classes.contains(item.ClassName() + QLatin1Char(',')))
            items.push_back(&item);
        return true;
    });
    return items;
}

TQZRVDataItemList TQZTopicDocument::GetFullItemListWithRVData()
{
    TQZRVDataItemList list;
    UpdateItemListWithRVData(*FData, list, 0);
    return list;
}

void TQZTopicDocument::UpdateItemListWithRVData(rv::TCustomRVData& aRVData, TQZRVDataItemList& aItemList,
                                                int aIndex)
{
    // The entries of the cells go with those of their table, so a document with tables
    // does not leave its old cell entries behind.
    while (aIndex < aItemList.Count() && IsWithin(aItemList[aIndex].fRVData, aRVData))
        aItemList.DeleteItem(aIndex);
    // New entries go in from aIndex on, in walk order. Each entry holds the item, its number
    // within its own data and that data.
    int index = aIndex;
    rv::WalkItems(aRVData, [&](rv::TCustomRVData& data, int itemNo) {
        aItemList.Insert(index++, {&data.GetItem(itemNo), itemNo, &data});
        return true;
    });
}

void TQZTopicDocument::GetIDList(rv::TCustomRVData* RVData, const QString& ID, TQZStringList& UseList)
{
    rv::WalkItems(RVData ? *RVData : *FData, [&](rv::TCustomRVData& data, int itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (!IsIdentified(item))
            return true;
        // Items with an empty ID are never listed. An empty ID argument lists every identified
        // item, matching ignores case, and items that share an ID are each added.
        const QString identifier = TQZLinkRef(item).ID();
        if (!identifier.isEmpty() && (ID.isEmpty() || identifier.compare(ID, Qt::CaseInsensitive) == 0))
            UseList.AddObject(identifier, &item);
        return true;
    });
}

std::unique_ptr<TQZStringList> TQZTopicDocument::GetIDList(rv::TCustomRVData* RVData, const QString& ID)
{
    auto list = std::make_unique<TQZStringList>();
    GetIDList(RVData, ID, *list);
    return list;
}

rv::TCustomRVItemInfo* TQZTopicDocument::FindID(rv::TCustomRVData* RVData, const QString& ID)
{
    // An empty ID never matches, so no walk is made.
    if (ID.isEmpty())
        return nullptr;
    rv::TCustomRVItemInfo* found = nullptr;
    rv::WalkItems(RVData ? *RVData : *FData, [&](rv::TCustomRVData& data, int itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (IsIdentified(item) && TQZLinkRef(item).ID().compare(ID, Qt::CaseInsensitive) == 0)
            found = &item;
        // Returning false after a match stops the walk, so the first match in walk order wins.
        return !found;
    });
    return found;
}

void TQZTopicDocument::VerifyLinks()
{
    // Without a handler nothing changes, not even empty link text.
    if (!OnVerifyLink)
        return;
    bool textChanged = false;
    rv::WalkItems(*FData, [&](rv::TCustomRVData& data, int itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (!IsLinkItem(item))
            return true;
        // An empty text link gets placeholder text. The rebuild signal is emitted only once, after
        // the whole walk.
        if (item.IsText() && item.GetText().isEmpty()) {
            data.SetItemTextRaw(itemNo, QStringLiteral("[****]"));
            textChanged = true;
        }
        bool valid = true;
        // A handler that throws a std::exception marks the link invalid, and the walk goes on with
        // the next item.
        try {
            OnVerifyLink(this, &item, valid);
        } catch (const std::exception&) {
            valid = false;
        }
        TQZLinkRef(item).SetIsValidLink(valid);
        return true;
    });
    if (textChanged)
        Q_EMIT DocumentRebuilt();
}
