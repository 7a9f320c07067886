/*
 * Keeps the start page's sessions as an owned tree of entries under an invisible root, and reports
 * each structural change to one optional listener, before and after it, so an item model can
 * follow. BuildSessionsTree rebuilds everything from entry texts with the listener detached, then
 * announces the rebuild as a whole. LoadStored first filters raw stored texts and maps the
 * selection index onto the kept ones. Insert and Take are the primitives that relink parents and
 * children. The public operations wrap them in the matching listener calls, while Take itself
 * stays silent. Store walks the pinned group and then the recent group back into texts.
 */
#include "session/SessionsList.h"

#include <algorithm>
#include <utility>

namespace {

// A stored text counts as an entry only when it begins with this prefix; LoadStored drops the
// rest.
const QString kStoredEntryStart = QStringLiteral("title=");

// The fixed entries under "New" in list order, each with the start-page form, image and file count
// its entry gets.
const struct
{
    const char* Caption;
    TSessionsList::TFormPage Page;
    TSessionsList::TImage Image;
    int Files;
} kFixedEntries[] = {
    {"New Language Sibling", TSessionsList::fpNewSibling, TSessionsList::siNewSibling, 2},
    {"Compare 2 Projects", TSessionsList::fpTwoProjects, TSessionsList::siTwoProjects, 2},
    {"Compare 3 Projects", TSessionsList::fpThreeProjects, TSessionsList::siThreeProjects, 3}};

// Calls the listener when there is one.
template <typename Call> void tell(TSessionsListListener* AListener, Call ACall)
{
    if (AListener)
        ACall(*AListener);
}

} // namespace

// Finds itself by pointer among the parent's children; an entry without a parent, such as the
// root, counts as row 0.
int TSessionsListEntry::Row() const
{
    if (!FParent)
        return 0;
    const auto& siblings = FParent->FChildren;
    const auto found = std::find_if(
        siblings.begin(), siblings.end(),
        [this](const std::unique_ptr<TSessionsListEntry>& AChild) { return AChild.get() == this; });
    return int(found - siblings.begin());
}

TSessionsListEntry* TSessionsListEntry::Child(int ARow) const
{
    // An out-of-range row, negative ones included, gives null rather than an out-of-bounds access.
    return ARow >= 0 && ARow < Count() ? FChildren[size_t(ARow)].get() : nullptr;
}

TSessionsList::TSessionsList() : FRoot(snNew, 0) {}

TSessionsList::~TSessionsList() = default;

// ARow counts positions among the parent's current children, so 0 puts the entry first and Count()
// puts it last; the listener hears the row before the change and a bare notice after it.
void TSessionsList::Insert(TSessionsListEntry* AParent, int ARow, std::unique_ptr<TSessionsListEntry> AEntry)
{
    tell(FListener,
         [&](TSessionsListListener& AListener) { AListener.EntryAboutToBeInserted(AParent, ARow); });
    AEntry->FParent = AParent;
    AParent->FChildren.insert(AParent->FChildren.begin() + ARow, std::move(AEntry));
    tell(FListener, [](TSessionsListListener& AListener) { AListener.EntryInserted(); });
}

// Hands ownership of the entry to the caller, which may drop it and so free the whole subtree, or
// relink it. The entry must have a parent. No listener call is made, so callers announce the
// change themselves.
std::unique_ptr<TSessionsListEntry> TSessionsList::Take(TSessionsListEntry* AEntry)
{
    TSessionsListEntry* parent = AEntry->FParent;
    const int row = AEntry->Row();
    std::unique_ptr<TSessionsListEntry> taken = std::move(parent->FChildren[size_t(row)]);
    parent->FChildren.erase(parent->FChildren.begin() + row);
    taken->FParent = nullptr;
    return taken;
}

// Example: texts [title=A, junk, title=B] with ALast 2 keep [title=A, title=B] and select index 1,
// because selected takes the kept count when the selected text is reached; if ALast points at a
// dropped text, selected stays -1.
TSessionsListEntry* TSessionsList::LoadStored(const QStringList& AStored, int ALast)
{
    QStringList kept;
    int selected = -1;
    for (int index = 0; index < AStored.size(); ++index) {
        if (!AStored[index].startsWith(kStoredEntryStart))
            continue;
        if (index == ALast)
            selected = int(kept.size());
        kept << AStored[index];
    }
    return BuildSessionsTree(kept, selected);
}

TSessionsListEntry* TSessionsList::BuildSessionsTree(const QStringList& AMruList, int AMruSelect)
{
    // The exchange below keeps every insertion made during the rebuild from reaching the listener,
    // which hears only the start and the end.
    tell(FListener, [](TSessionsListListener& AListener) { AListener.ListAboutToBeRebuilt(); });
    // Built quietly: the listener hears of the whole new list at once.
    TSessionsListListener* listener = std::exchange(FListener, nullptr);
    // Clearing frees every old entry with its subtree, so pointers into the old list are invalid
    // from here on.
    FRoot.FChildren.clear();
    TSessionsListEntry* group = AddMruItem(nullptr, QStringLiteral("New"), snNew, 0, siNew, nullptr, false);
    TSessionsListEntry* compareTwo = nullptr;
    for (const auto& fixed : kFixedEntries) {
        TSessionsListEntry* entry = AddMruItem(group, QString::fromLatin1(fixed.Caption), snNewSession,
                                               fixed.Files, fixed.Image, nullptr, false);
        entry->FormPage = fixed.Page;
        // Kept as the fallback selection for when nothing is selected and there is no recent
        // entry.
        if (fixed.Page == fpTwoProjects)
            compareTwo = entry;
    }
    // Made in this order, the groups stand at the top level as "New", "Pinned Sessions", "Recent
    // Sessions".
    TSessionsListEntry* pinned =
        AddMruItem(nullptr, QStringLiteral("Pinned Sessions"), snPinned, 0, siGroup, nullptr, false);
    TSessionsListEntry* recent =
        AddMruItem(nullptr, QStringLiteral("Recent Sessions"), snRecent, 0, siGroup, nullptr, false);

    TSessionsListEntry* selected = nullptr;
    for (int index = 0; index < AMruList.size(); ++index) {
        // Each text is parsed once, and that node is moved into its entry, so the caption, file
        // count and node agree.
        TSessionNode stored;
        stored.LoadFromString(AMruList[index]);
        TSessionsListEntry* entry = AddMruItem(stored.Pinned ? pinned : recent, stored.Title, snMruSession,
                                               int(stored.Files.size()), -1, nullptr, false);
        entry->Node = std::move(stored);
        if (index == AMruSelect)
            selected = entry;
    }
    // An empty pinned group is dropped, and the discarded unique_ptr frees it; GetGroupNode makes
    // the group again when it is asked for.
    if (pinned->Count() == 0)
        Take(pinned);
    FListener = listener;
    tell(FListener, [](TSessionsListListener& AListener) { AListener.ListRebuilt(); });
    if (!selected)
        selected = recent->Count() > 0 ? recent->Child(0) : compareTwo;
    return selected;
}

TStoredSessions TSessionsList::Store(const TSessionsListEntry* ASelected)
{
    TStoredSessions stored;
    // Pinned entries are taken first, so when the cap is reached it is recent entries that are
    // left out; a missing group is null and the inner loop skips it.
    for (TSessionsListEntry* group : {Group(snPinned), Group(snRecent)}) {
        for (int row = 0;
             group && row < group->Count() && stored.Texts.size() < TSessionNode::kMaxStoredEntries; ++row) {
            TSessionsListEntry* entry = group->Child(row);
            // Writing the flag from the group means an entry moved between groups is stored as it
            // now stands.
            entry->Node.Pinned = group->Node.SessionType == snPinned;
            // Selected is an index among the stored texts; a selected entry past the cap, or a
            // fixed entry, leaves -1.
            if (entry == ASelected)
                stored.Selected = int(stored.Texts.size());
            stored.Texts << entry->Node.SaveToString();
        }
    }
    return stored;
}

TSessionsListEntry* TSessionsList::AddMruItem(TSessionsListEntry* ARoot, const QString& ACaption,
                                              TSessionNodeType AType, int AColumnCount, int AImageIndex,
                                              QObject* ATag, bool AInsertTop)
{
    auto entry = std::make_unique<TSessionsListEntry>(AType, AColumnCount);
    entry->Caption = ACaption;
    // Example: an image of -1 with 3 columns gives siThreeProjects, and any other column count
    // gives siTwoProjects.
    entry->ImageIndex = AImageIndex >= 0 ? AImageIndex : AColumnCount == 3 ? siThreeProjects : siTwoProjects;
    entry->Session = ATag;
    TSessionsListEntry* parent = ARoot ? ARoot : &FRoot;
    TSessionsListEntry* added = entry.get();
    Insert(parent, AInsertTop ? 0 : parent->Count(), std::move(entry));
    // A pinned group made later stands between "New" and "Recent Sessions".
    if (FRoot.Count() > 2 && FRoot.Child(1)->Node.SessionType == snRecent) {
        // Example: with "New" and "Recent Sessions" at rows 0 and 1, a new pinned group is
        // appended as row 2, so Recent moves to the end, giving New, Pinned, Recent; the
        // destination row counts the rows before the removal.
        tell(FListener, [&](TSessionsListListener& AListener) {
            AListener.EntryAboutToBeMoved(&FRoot, 1, &FRoot, FRoot.Count());
        });
        std::unique_ptr<TSessionsListEntry> recent = Take(FRoot.Child(1));
        recent->FParent = &FRoot;
        FRoot.FChildren.push_back(std::move(recent));
        tell(FListener, [](TSessionsListListener& AListener) { AListener.EntryMoved(); });
    }
    return added;
}

TSessionsListEntry* TSessionsList::Group(TSessionNodeType AType) const
{
    // The first top-level entry of that type, or null when there is none.
    for (int row = 0; row < FRoot.Count(); ++row) {
        if (FRoot.Child(row)->Node.SessionType == AType)
            return FRoot.Child(row);
    }
    return nullptr;
}

TSessionsListEntry* TSessionsList::GetGroupNode(int AKind)
{
    // Any kind other than 0 and 1 asks for the recent group.
    const TSessionNodeType wanted = AKind == 0 ? snNew : AKind == 1 ? snPinned : snRecent;
    if (TSessionsListEntry* group = Group(wanted))
        return group;
    // Only the pinned group is made on demand; a missing "New" or "Recent Sessions" gives null.
    if (wanted != snPinned)
        return nullptr;
    return AddMruItem(nullptr, QStringLiteral("Pinned Sessions"), snPinned, 0, siGroup, nullptr, false);
}

bool TSessionsList::IsPinnedNode(const TSessionsListEntry* Node) const
{
    // Climbs to the top-level ancestor; the root itself has type snNew and null gives false.
    while (Node && Node->FParent && Node->FParent != &FRoot)
        Node = Node->FParent;
    return Node && Node->Node.SessionType == snPinned;
}

void TSessionsList::MoveMruItem(TSessionsListEntry* Node, bool APinned)
{
    // Asking for the pinned group creates it when missing, so pinning works after the empty group
    // was dropped.
    TSessionsListEntry* group = GetGroupNode(APinned ? 1 : 2);
    TSessionsListEntry* parent = Node->FParent;
    if (!parent || !group)
        return;
    const int row = Node->Row();
    // An entry already first in the target group stays where it is, and the listener hears
    // nothing.
    if (parent == group && row == 0)
        return;
    // Destination row 0 is given before the entry leaves its old place; within the same group that
    // is still the top.
    tell(FListener,
         [&](TSessionsListListener& AListener) { AListener.EntryAboutToBeMoved(parent, row, group, 0); });
    std::unique_ptr<TSessionsListEntry> taken = Take(Node);
    taken->FParent = group;
    group->FChildren.insert(group->FChildren.begin(), std::move(taken));
    tell(FListener, [](TSessionsListListener& AListener) { AListener.EntryMoved(); });
}

void TSessionsList::Rename(TSessionsListEntry* AEntry, const QString& ATitle)
{
    AEntry->Node.Title = ATitle;
    AEntry->Caption = ATitle;
    // Only the title and caption change, so the listener hears of a data change and not a
    // structural one.
    tell(FListener, [AEntry](TSessionsListListener& AListener) { AListener.EntryChanged(AEntry); });
}

void TSessionsList::Delete(TSessionsListEntry* AEntry)
{
    TSessionsListEntry* parent = AEntry->FParent;
    if (!parent)
        return;
    // The row is read here, while the entry is still linked; the entry and its children are freed
    // when Take's result is dropped.
    tell(FListener,
         [&](TSessionsListListener& AListener) { AListener.EntryAboutToBeRemoved(parent, AEntry->Row()); });
    Take(AEntry);
    tell(FListener, [](TSessionsListListener& AListener) { AListener.EntryRemoved(); });
}

void TSessionsList::DeleteEmptyPinnedGroup()
{
    // Leaves the top level as a rebuild would: there is no pinned group without entries.
    if (TSessionsListEntry* pinned = Group(snPinned); pinned && pinned->Count() == 0)
        Delete(pinned);
}

TSessionsListEntry* TSessionsList::EntryOfSession(const QObject* ASession) const
{
    if (!ASession)
        return nullptr;
    // Only direct children of the two remembered groups are searched; a QPointer turns null once
    // its object is destroyed, so a closed window matches nothing.
    for (TSessionsListEntry* group : {Group(snPinned), Group(snRecent)}) {
        for (int row = 0; group && row < group->Count(); ++row) {
            if (group->Child(row)->Session.data() == ASession)
                return group->Child(row);
        }
    }
    return nullptr;
}
