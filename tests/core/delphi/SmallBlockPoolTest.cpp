#include "core/delphi/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using namespace delphi;

namespace {

// Under the address sanitizer the pool hands every block to the heap, which holds freed
// memory back in quarantine instead of giving it out again.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedMemoryComesBackAtOnce = false;
#else
constexpr bool kFreedMemoryComesBackAtOnce = true;
#endif

struct TBlock
{
    unsigned char* Memory;
    size_t Bytes;
    unsigned char Mark;
};

// Enough blocks of each size to span several chunks.
std::vector<TBlock> TakeMarked(int count, unsigned char firstMark)
{
    const size_t sizes[] = {1, 16, 17, 48, 80, 200, smallblocks::LargestBlock};
    std::vector<TBlock> blocks;
    for (int index = 0; index < count; ++index) {
        const size_t bytes = sizes[size_t(index) % std::size(sizes)];
        auto* memory = static_cast<unsigned char*>(smallblocks::Take(bytes));
        const auto mark = static_cast<unsigned char>(firstMark + index);
        std::memset(memory, mark, bytes);
        blocks.push_back({memory, bytes, mark});
    }
    return blocks;
}

// Every block still holds its own mark: no two live blocks overlap.
bool KeptTheirMarks(const std::vector<TBlock>& blocks)
{
    for (const TBlock& block : blocks)
        for (size_t offset = 0; offset < block.Bytes; ++offset)
            if (block.Memory[offset] != block.Mark)
                return false;
    return true;
}

void GiveAll(const std::vector<TBlock>& blocks)
{
    for (const TBlock& block : blocks)
        smallblocks::Give(block.Memory);
}

} // namespace

TEST(SmallBlockPool, BlocksAreAlignedAndKeepTheirContentWhileOthersComeAndGo)
{
    const std::vector<TBlock> kept = TakeMarked(20000, 0);
    for (const TBlock& block : kept)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Memory) % smallblocks::Granule, 0u);
    for (int round = 0; round < 3; ++round)
        GiveAll(TakeMarked(20000, 100));
    EXPECT_TRUE(KeptTheirMarks(kept));
    GiveAll(kept);
}

// Were chunks never taken back, or taken back too early, the pages touched would keep growing
// round after round, or live blocks would lose their marks.
TEST(SmallBlockPool, MemoryGivenBackIsTakenAgain)
{
    const auto pagesOf = [](const std::vector<TBlock>& blocks) {
        std::set<std::uintptr_t> pages;
        for (const TBlock& block : blocks)
            pages.insert(reinterpret_cast<std::uintptr_t>(block.Memory) / 4096);
        return pages;
    };
    const std::vector<TBlock> first = TakeMarked(50000, 0);
    const size_t roundPages = pagesOf(first).size();
    std::set<std::uintptr_t> allPages = pagesOf(first);
    GiveAll(first);
    for (int round = 0; round < 20; ++round) {
        const std::vector<TBlock> blocks = TakeMarked(50000, static_cast<unsigned char>(round));
        ASSERT_TRUE(KeptTheirMarks(blocks));
        allPages.merge(pagesOf(blocks));
        GiveAll(blocks);
    }
    if (kFreedMemoryComesBackAtOnce) {
        EXPECT_LT(allPages.size(), 2 * roundPages);
    }
}

// A reader thread takes the blocks and ends; the blocks are given back elsewhere.
TEST(SmallBlockPool, BlocksOfAnEndedThreadStayTheirsUntilGivenBack)
{
    std::vector<TBlock> fromReader;
    std::thread reader([&fromReader] { fromReader = TakeMarked(20000, 0); });
    reader.join();
    std::thread other([] {
        for (int round = 0; round < 3; ++round)
            GiveAll(TakeMarked(20000, 100));
    });
    other.join();
    EXPECT_TRUE(KeptTheirMarks(fromReader));
    GiveAll(fromReader);
    const std::vector<TBlock> after = TakeMarked(20000, 50);
    EXPECT_TRUE(KeptTheirMarks(after));
    GiveAll(after);
}
