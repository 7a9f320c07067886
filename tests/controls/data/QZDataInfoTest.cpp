/*
 * Tests of the data-info layer: registering items by bookmark in the shared registration list,
 * lock counting and deferred freeing, notification during RefreshAll, column images, sorting, drag
 * accept modes and moves, parent lists, the data-info store, broadcast commands and the main verb.
 * Most tests build items with TTestDataInfo::Create and keep them registered through a TTestHold,
 * whose Holder records the notify modes it hears. Flagged lets a test see exactly when an item is
 * destroyed.
 */
#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZDataSystem.h"
#include "controls/data/QZPopupMenu.h"
#include "core/QZHooks.h"
#include "tests/support/TestDataInfo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Points the new item's DestroyedFlag at the caller's bool, so the test can observe the item being
// freed. The bool must outlive the item.
std::unique_ptr<TTestDataInfo> Flagged(const QString& AName, bool& AFlag)
{
    auto info = TTestDataInfo::Create(AName);
    info->DestroyedFlag = &AFlag;
    return info;
}

} // namespace

TEST(QZDataInfo, ASecondDataInfoOfARegisteredBookmarkGetsTheFirstAndIsFreedUnlessLocked)
{
    const TTestHold first(TTestDataInfo::Create(QStringLiteral("same")));
    TTestHolder holder;

    bool secondFreed = false;
    // Both items carry the bookmark "same", so registration answers with the item already
    // registered and frees the newcomer at once.
    TQZDataInfo* answer =
        RegisterDataInfoNotify(Flagged(QStringLiteral("same"), secondFreed), &holder, holder.Handler());
    EXPECT_EQ(answer, first.Info);
    EXPECT_TRUE(secondFreed);
    // Removes the holder that the call above added to the first item.
    UnregisterDataInfoNotify(answer, &holder, holder.Handler());

    bool lockedFreed = false;
    auto locked = Flagged(QStringLiteral("same"), lockedFreed);
    // The registration list takes ownership. The raw pointer stays usable only while the lock
    // below keeps the duplicate alive.
    TQZDataInfo* lockedInfo = DataRegistrationList().TakeOver(std::move(locked));
    lockedInfo->Lock();
    // The locked duplicate still resolves to the first item, but it is not freed until its lock
    // count drops back to zero.
    EXPECT_EQ(DataRegistrationList().RegisterData(lockedInfo, true), first.Info);
    EXPECT_FALSE(lockedFreed);
    lockedInfo->Unlock();
    EXPECT_TRUE(lockedFreed);
}

TEST(QZDataInfo, ALockedDataInfoOutlivesItsLastHolderUntilItsLastUnlock)
{
    bool freed = false;
    TTestHolder holder;
    TQZDataInfo* info =
        RegisterDataInfoNotify(Flagged(QStringLiteral("locked"), freed), &holder, holder.Handler());
    // Two locks need two unlocks; the item is freed only on the second one.
    info->Lock();
    info->Lock();

    // While locked, the item leaves the registration list when its last holder goes, but the same
    // pointer is returned and it is not freed.
    EXPECT_EQ(UnregisterDataInfoNotify(info, &holder, holder.Handler()), info);
    EXPECT_FALSE(DataRegistrationList().ExistsDataInfo(info));
    info->Unlock();
    EXPECT_FALSE(freed);
    info->Unlock();
    EXPECT_TRUE(freed);
}

TEST(QZDataInfo, UnlockBelowZeroRaises)
{
    const TTestHold held(TTestDataInfo::Create(QStringLiteral("unlocked")));
    // The lock count starts at zero here, so an Unlock without a Lock raises EQZException.
    EXPECT_THROW(held->Unlock(), EQZException);
}

TEST(QZDataInfo, AHolderUnregisteredDuringRefreshAllIsNotCalled)
{
    TTestHold held(TTestDataInfo::Create(QStringLiteral("refresh")));
    TTestHolder late;
    TTestHolder remover;
    const TQZDataNotifyEvent removeLate = [&](TQZNotifyMode, void*, TQZDataInfo* DataInfo, void*) {
        UnregisterDataInfoNotify(DataInfo, &late, late.Handler());
    };
    // remover is registered before late, so its handler runs first and unregisters late in the
    // middle of the pass.
    RegisterDataInfoNotify(held.Info, &remover, removeLate);
    RegisterDataInfoNotify(held.Info, &late, late.Handler());

    held->RefreshAll(nmChanged, nullptr);

    // The hold's own holder still hears the single nmChanged. late hears nothing, because it was
    // removed before its turn.
    EXPECT_EQ(held.Holder.Heard, QList<TQZNotifyMode>{nmChanged});
    EXPECT_TRUE(late.Heard.isEmpty());
    UnregisterDataInfoNotify(held.Info, &remover, removeLate);
}

TEST(QZDataInfo, ADataInfoWhoseLastHoldersLetGoDuringRefreshAllIsFreedAfterThePass)
{
    bool freed = false;
    // Starts true, so it turns false only if the leave handler actually ran and found the item
    // still alive.
    bool freedDuringPass = true;
    TTestHolder holder;
    TTestHolder leaver;
    TQZDataInfo* info =
        RegisterDataInfoNotify(Flagged(QStringLiteral("pass"), freed), &holder, holder.Handler());
    // Removes both remaining holders, itself included, so the item has no holder left while the
    // pass is still running.
    const TQZDataNotifyEvent leave = [&](TQZNotifyMode, void*, TQZDataInfo* DataInfo, void*) {
        UnregisterDataInfoNotify(DataInfo, &holder, holder.Handler());
        UnregisterDataInfoNotify(DataInfo, &leaver, leave);
        freedDuringPass = freed;
    };
    RegisterDataInfoNotify(info, &leaver, leave);

    info->RefreshAll(nmRemoved, nullptr);

    EXPECT_FALSE(freedDuringPass);
    EXPECT_TRUE(freed);
}

TEST(QZDataInfo, NotifyEntriesMatchByMethodAndData)
{
    TTestHold held(TTestDataInfo::Create(QStringLiteral("entries")));
    TTestHolder one;
    TTestHolder two;
    RegisterDataInfoNotify(held.Info, &one, one.Handler());
    RegisterDataInfoNotify(held.Info, &two, two.Handler());
    // The method alone decides, not the object it is bound to; the data tells them apart.
    UnregisterDataInfoNotify(held.Info, &one, two.Handler());

    held->RefreshAll(nmChanged, nullptr);

    EXPECT_TRUE(one.Heard.isEmpty());
    EXPECT_EQ(two.Heard, QList<TQZNotifyMode>{nmChanged});
    UnregisterDataInfoNotify(held.Info, &two, two.Handler());
}

TEST(QZDataInfo, ColumnImagesGrowWithMinusOneAndColumnZeroIsTheImage)
{
    auto info = TTestDataInfo::Create(QStringLiteral("images"));
    info->SetImageIndex(4);
    // Setting column 3 fills columns 1 and 2 with -1. Column 0 reads the image index (4), and any
    // index past the end or below zero gives -1.
    info->SetListColumnImages(3, 7);

    const QList<int> columns{info->GetListColumnImages(1), info->GetListColumnImages(2),
                             info->GetListColumnImages(3)};
    EXPECT_EQ(columns, (QList<int>{-1, -1, 7}));
    EXPECT_EQ(info->GetListColumnImages(0), 4);
    EXPECT_EQ(info->GetListColumnImages(5), -1);
    EXPECT_EQ(info->GetListColumnImages(-1), -1);
}

TEST(QZDataInfo, ABookmarkChangeMovesTheRegistrationAndATakenOneRaises)
{
    TTestHold held(TTestDataInfo::Create(QStringLiteral("old")));
    const TTestHold other(TTestDataInfo::Create(QStringLiteral("taken")));

    // Bookmarks are read back with the "TEST$" prefix, so "new" becomes "TEST$new". The move frees
    // "TEST$old", and moving onto an existing bookmark raises.
    held->SetBookmark(QStringLiteral("TEST$new"));
    EXPECT_EQ(DataRegistrationList().FindDataInfo(QStringLiteral("TEST$new")), held.Info);
    EXPECT_EQ(DataRegistrationList().FindDataInfo(QStringLiteral("TEST$old")), nullptr);
    EXPECT_THROW(held->SetBookmark(QStringLiteral("TEST$taken")), EQZException);
}

TEST(QZDataInfo, SortSubDataOrdersEqualValuesByColumnZero)
{
    TTestHold parent(TTestDataInfo::Create(QStringLiteral("sorted")));
    const QList<QStringList> rows{{QStringLiteral("c"), QStringLiteral("1")},
                                  {QStringLiteral("a"), QStringLiteral("2")},
                                  {QStringLiteral("b"), QStringLiteral("1")}};
    for (const QStringList& row : rows)
        parent->AddChild(TTestDataInfo::Create(QStringLiteral("sorted-") + row[0], row));
    const auto order = [&] {
        QString text;
        for (TQZDataInfo* child : parent->DataList())
            text += child->GetListColumns(0);
        return text;
    };

    // Column 1 holds c=1, a=2, b=1. Ascending puts the two "1" rows first and breaks the tie by
    // column 0, giving b, c, then a: "bca". Descending reverses the tie-break too: a, c, b gives
    // "acb".
    parent->SortSubData(1, qzsdAscending);
    EXPECT_EQ(order(), QStringLiteral("bca"));
    parent->SortSubData(1, qzsdDescending);
    EXPECT_EQ(order(), QStringLiteral("acb"));
    // Comparing against a null item yields 0.
    EXPECT_EQ(CompareDataInfoColumn(parent->GetSubData(0), nullptr, 0), 0);
}

TEST(QZDataInfo, ShiftToAcceptModeReadsTheKeysWithoutTheMouse)
{
    struct Case
    {
        TShiftState shift;
        TQZAcceptMode expected;
    };
    // Ctrl gives copy even with Shift and the right button down. Shift alone gives move, Alt gives
    // no drag, and no key or the left button alone gives qzamLink, which is also the default
    // passed here.
    const Case cases[] = {
        {{}, qzamLink},        {{ssLeft}, qzamLink},
        {{ssCtrl}, qzamCopy},  {{ssCtrl, ssShift, ssRight}, qzamCopy},
        {{ssShift}, qzamMove}, {{ssAlt}, qzamNoDrag},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftToAcceptMode(c.shift, qzamLink), c.expected) << c.shift.Bits();
}

TEST(QZDataInfo, AParentlessDataInfoHasADragGroupOfItsOwnWithTheWholeAddress)
{
    const TTestHold one(TTestDataInfo::Create(QStringLiteral("group-one")));
    const TTestHold two(TTestDataInfo::Create(QStringLiteral("group-two")));

    EXPECT_NE(one->ParentDragGroup(), two->ParentDragGroup());
    // A parentless item's group is "$" followed by 16 upper-case hex digits, and it differs
    // between the two items.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\$[0-9A-F]{16}$")).match(one->ParentDragGroup()).hasMatch());
}

TEST(QZDataInfo, OnNodeDropsMoveIntoTheSameDragGroupButNotOntoTheirOwnParent)
{
    TTestHold source(TTestDataInfo::Create(QStringLiteral("source")));
    TTestHold target(TTestDataInfo::Create(QStringLiteral("target")));
    source->SetDragGroupName(QStringLiteral("files"));
    target->SetDragGroupName(QStringLiteral("files"));
    TTestDataInfo* child = source->AddChild(TTestDataInfo::Create(QStringLiteral("child")));

    TQZDataInfoStore store;
    store.AddDataInfo(child);
    // target shares the "files" group and is not the child's parent, so the drop is a move. source
    // is the child's own parent and is refused.
    EXPECT_EQ(target->AcceptDrag(&store, {}, qzdmOnNode), qzamMove);
    EXPECT_EQ(source->AcceptDrag(&store, {}, qzdmOnNode), qzamNoDrag);
}

TEST(QZDataInfo, ADroppedDataInfoStaysHeldByItsNewParentAfterTheDrag)
{
    TTestHold source(TTestDataInfo::Create(QStringLiteral("drop-source")));
    TTestHold target(TTestDataInfo::Create(QStringLiteral("drop-target")));
    source->SetDragGroupName(QStringLiteral("g"));
    target->SetDragGroupName(QStringLiteral("g"));
    bool freed = false;
    TTestDataInfo* child = source->AddChild(Flagged(QStringLiteral("dropped"), freed));
    {
        TQZDataInfoStore store;
        store.AddDataInfo(child);
        TQZDataInfo* selected = nullptr;
        EXPECT_TRUE(target->DoDrag(&store, selected, {}, qzdmOnNode));
    }
    EXPECT_FALSE(freed);
    EXPECT_EQ(target->DataList(), QList<TQZDataInfo*>{child});
    EXPECT_TRUE(source->DataList().isEmpty());
    EXPECT_EQ(child->FirstParent(), target.Info);
}

TEST(QZDataInfo, DropsAboveAndBelowReorderAManuallySortedParent)
{
    TTestHold parent(TTestDataInfo::Create(QStringLiteral("manual")));
    parent->SetManualSortEnabled(true);
    QList<TTestDataInfo*> children;
    for (const char* name : {"m0", "m1", "m2", "m3"})
        children << parent->AddChild(TTestDataInfo::Create(QString::fromLatin1(name)));
    const auto order = [&] {
        QString text;
        for (TQZDataInfo* child : parent->DataList())
            text += child->GetTreeText().mid(1);
        return text;
    };
    TQZDataInfo* selected = nullptr;

    TQZDataInfoStore below;
    below.AddDataInfo(children[0]);
    EXPECT_EQ(children[2]->AcceptDrag(&below, {}, qzdmBelow), qzamMove);
    // Starting from 0,1,2,3, taking m0 out and putting it after m2 gives 1,2,0,3.
    EXPECT_TRUE(children[2]->DoDrag(&below, selected, {}, qzdmBelow));
    EXPECT_EQ(order(), QStringLiteral("1203"));

    TQZDataInfoStore above;
    above.AddDataInfo(children[3]);
    // Starting from 1,2,0,3, taking m3 out and putting it before m1 gives 3,1,2,0.
    EXPECT_TRUE(children[1]->DoDrag(&above, selected, {}, qzdmAbove));
    EXPECT_EQ(order(), QStringLiteral("3120"));
}

TEST(QZDataInfo, AddParentedDataInfoAppendsForMinusOneAndTheCount)
{
    TTestHold parent(TTestDataInfo::Create(QStringLiteral("parented")));
    parent->AddChild(TTestDataInfo::Create(QStringLiteral("first")));
    TTestHold second(TTestDataInfo::Create(QStringLiteral("second")));
    TTestHold third(TTestDataInfo::Create(QStringLiteral("third")));

    // The parent holds "first" at 0, so -1 appends "second" at 1. Index 2 equals the current
    // count, so "third" is appended at 2, and its own Index() agrees.
    parent->AddParentedDataInfo(second.Info, -1);
    parent->AddParentedDataInfo(third.Info, 2);
    EXPECT_EQ(parent->SubDataIndex(second.Info), 1);
    EXPECT_EQ(parent->SubDataIndex(third.Info), 2);
    EXPECT_EQ(third->Index(), 2);
    parent->RemoveParentedDataInfo(second.Info);
    parent->RemoveParentedDataInfo(third.Info);
}

TEST(QZDataInfo, AFreedParentLeavesItsChildrensParentLists)
{
    TTestHold child(TTestDataInfo::Create(QStringLiteral("orphan")));
    {
        TTestHold parent(TTestDataInfo::Create(QStringLiteral("gone")));
        // Only the child's side is linked here. Freeing the parent at the end of the block still
        // removes it from the child's parent list.
        child->AddParent(parent.Info);
        EXPECT_TRUE(child->HasParent(parent.Info));
    }
    EXPECT_EQ(child->FirstParent(), nullptr);
}

TEST(QZDataInfoStore, HomogeneityNeedsADataInfoInEveryStore)
{
    const TTestHold one(TTestDataInfo::Create(QStringLiteral("h1")));
    TQZDataInfoStore store;
    // An empty store counts as homogeneous. One null entry makes it non-homogeneous.
    EXPECT_TRUE(store.IsHomogeneous());
    store.AddDataInfo(one.Info);
    EXPECT_TRUE(store.IsHomogeneous());
    store.AddDataInfo(nullptr);
    EXPECT_FALSE(store.IsHomogeneous());
}

TEST(QZDataInfoStore, AnEntryLeavesItsStoreWhenItsDataInfoIsRemoved)
{
    TTestHold one(TTestDataInfo::Create(QStringLiteral("r1")));
    TTestHold two(TTestDataInfo::Create(QStringLiteral("r2")));
    TQZDataInfoStore store;
    store.AddDataInfo(one.Info)->AddDataInfo(two.Info);

    EXPECT_EQ(store.AsDataInfoArray(true), (TQZDataInfoArray{one.Info, two.Info}));
    // nmRemoved on an item drops its entry from the store.
    two->RefreshAll(nmRemoved, nullptr);
    EXPECT_EQ(store.AsDataInfoArray(true), TQZDataInfoArray{one.Info});
    // While the store is locked, a removal notification does not shrink it, so the count stays 1
    // until Unlock.
    store.Lock();
    one->RefreshAll(nmRemoved, nullptr);
    EXPECT_EQ(store.Count(), 1);
    store.Unlock();
}

TEST(QZDataRegistrationList, ABroadcastGoesOnPastAFailureAndSkipsDataInfosThatLeft)
{
    struct TBroadcastInfo : TTestDataInfo
    {
        using TTestDataInfo::TTestDataInfo;
        std::function<void()> OnCommand;
        void BroadcastCMD(TQZDataInfo*, const QString&, void*) override { OnCommand(); }
    };
    QStringList heard;
    QStringList logged;
    // The global log hook is swapped for a collector and restored right after the broadcast, so
    // later tests log as before.
    const TQZLogMessageHook previous = QZLogMessageHook;
    QZLogMessageHook = [&](void*, int, const QString& Text, quint8, quint8) {
        logged << Text;
    };
    auto make = [&](const QString& AName) {
        auto info = std::make_unique<TBroadcastInfo>(AName);
        info->BookmarkChanged();
        return info;
    };
    auto failing = make(QStringLiteral("b1"));
    failing->OnCommand = [] {
        // b1's exception must not stop the broadcast. It reaches the log hook as one message
        // containing "boom".
        throw EQZException(QStringLiteral("boom"));
    };
    auto leaving = make(QStringLiteral("b3"));
    leaving->OnCommand = [&] {
        heard << QStringLiteral("b3");
    };
    auto remover = make(QStringLiteral("b2"));
    TTestHold third(std::move(leaving));
    remover->OnCommand = [&] {
        heard << QStringLiteral("b2");
        UnregisterDataInfoNotify(third.Info, &third.Holder, third.Holder.Handler());
        // Cleared so the hold no longer refers to the item that was just unregistered.
        third.Info = nullptr;
    };
    TTestHold first(std::move(failing));
    TTestHold second(std::move(remover));

    DataRegistrationList().SafeBroadcastCommand(nullptr, QStringLiteral("PING"), nullptr);
    QZLogMessageHook = previous;

    // Only b2 answers. b1 threw, and b3 was removed by b2 during the same pass, so it is skipped.
    EXPECT_EQ(heard, QStringList{QStringLiteral("b2")});
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("boom")));
}

TEST(QZDataInfo, TheMainVerbIsTheLastDefaultItemOrElseTheFirst)
{
    struct TMenuInfo : TTestDataInfo
    {
        using TTestDataInfo::TTestDataInfo;
        TQZPopupMenu Menu;
        TQZPopupMenu* GetPopupMenu(TQZViewMode) override { return &Menu; }
    };
    QStringList clicked;
    TMenuInfo info(QStringLiteral("menu"));
    const auto click = [&](const QString& AName) {
        return [&clicked, AName](void* Sender) {
            // A non-null Sender adds "!", which shows the info itself is passed through as the
            // sender.
            clicked << AName + (Sender ? QStringLiteral("!") : QString());
        };
    };
    info.Menu.AddItem(QStringLiteral("Open"), click(QStringLiteral("open")));
    // With no default item yet, the first item, Open, runs.
    info.DoMainVerb(vmListView, &info, 0);
    info.Menu.AddItem(QStringLiteral("Edit"), click(QStringLiteral("edit")), true);
    info.Menu.AddItem(QStringLiteral("Show"), click(QStringLiteral("show")), true);
    // Edit and Show are both defaults, and the last one, Show, wins.
    info.DoMainVerb(vmListView, &info, 0);

    EXPECT_EQ(clicked, (QStringList{QStringLiteral("open!"), QStringLiteral("show!")}));
}
