/*
 * Checks TRVItemPool's Allocate and Free directly, and then through items that are created and
 * dropped around items that are kept. Live slots must be distinct and freed slots must be reused.
 */
#include "richtext/model/RVItemPool.h"
#include "richtext/model/RVTable.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>

using namespace rv;

TEST(RVItemPoolTest, SlotsOfOneSizeAreDistinctAndFreedOnesComeBack)
{
    // Sizes of one slot class, one above it, and one too large for any slot.
    for (const std::size_t size : {std::size_t(72), std::size_t(80), std::size_t(100), std::size_t(4096)}) {
        std::set<void*> slots;
        for (int count = 0; count < 5000; ++count) {
            void* slot = TRVItemPool::Allocate(size);
            std::memset(slot, 0xAB, size);
            EXPECT_TRUE(slots.insert(slot).second) << size;
        }
        for (void* slot : slots)
            TRVItemPool::Free(slot, size);
        // A pooled size takes a freed slot back; the heap may or may not.
        void* again = TRVItemPool::Allocate(size);
        // Sizes up to 512 are treated as pooled, so the next allocation must be one of the slots
        // just freed. Size 4096 may go to the heap.
        if (size <= 512) {
            EXPECT_EQ(slots.count(again), 1u) << size;
        }
        TRVItemPool::Free(again, size);
    }
}

TEST(RVItemPoolTest, ItemsOfEveryKindKeepTheirContentWhileOthersComeAndGo)
{
    TCustomRVData data;
    for (int round = 0; round < 3; ++round) {
        data.AddNL(QStringLiteral("kept %1").arg(round), round, 0);
        data.AddItem(std::make_unique<TRVTableItemInfo>(2, 2, &data));
        // Both scratch items are destroyed at the end of each iteration, so their slots are freed
        // and reused while the kept items stay alive.
        for (int count = 0; count < 100; ++count) {
            auto scratch = std::make_unique<TRVTextItemInfo>(7, QStringLiteral("scratch"));
            auto tab = std::make_unique<TRVTabItemInfo>();
        }
    }
    ASSERT_EQ(data.ItemCount(), 6);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(data.GetItemText(2 * round), QStringLiteral("kept %1").arg(round));
        EXPECT_EQ(data.GetItemStyle(2 * round), round);
        // A new 2 × 2 table starts with one item in each cell.
        EXPECT_EQ(TableItemAt(data, 2 * round + 1)->Cells(1, 1)->ItemCount(), 1);
    }
}
