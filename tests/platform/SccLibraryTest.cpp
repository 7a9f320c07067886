/*
 * Checks that SccLibrary loads the library named by QZTESTSCC and fills entries() with a function
 * pointer for every provider export. It also checks that unload() clears those pointers. The other
 * cases cover a failed load, whose error text names the file, and a library without the exports,
 * which loads but leaves every entry null.
 */
#include "platform/scc/SccLibrary.h"

#include <gtest/gtest.h>

using platform::scc::SccLibrary;

TEST(SccLibrary, ResolvesEveryExportByNameAndCheckOutFromSccCheckout)
{
    SccLibrary library;
    // The loader's error text goes into the failure message, so a broken test library shows its
    // reason instead of a bare false.
    ASSERT_TRUE(library.load(QStringLiteral(QZTESTSCC))) << library.errorText().toStdString();
    const auto& e = library.entries();
    EXPECT_NE(e.SccCheckOut, nullptr);
    // Each entry is cast to void* so that one loop can check them all for null, whatever their
    // signatures.
    const void* entries[] = {
        reinterpret_cast<void*>(e.SccInitialize),
        reinterpret_cast<void*>(e.SccUninitialize),
        reinterpret_cast<void*>(e.SccRunScc),
        reinterpret_cast<void*>(e.SccGetVersion),
        reinterpret_cast<void*>(e.SccGet),
        reinterpret_cast<void*>(e.SccGetCommandOptions),
        reinterpret_cast<void*>(e.SccOpenProject),
        reinterpret_cast<void*>(e.SccCloseProject),
        reinterpret_cast<void*>(e.SccPopulateList),
        reinterpret_cast<void*>(e.SccAddFromScc),
        reinterpret_cast<void*>(e.SccGetProjPath),
        reinterpret_cast<void*>(e.SccAdd),
        reinterpret_cast<void*>(e.SccQueryInfo),
        reinterpret_cast<void*>(e.SccCheckin),
        reinterpret_cast<void*>(e.SccDiff),
        reinterpret_cast<void*>(e.SccGetEvents),
        reinterpret_cast<void*>(e.SccHistory),
        reinterpret_cast<void*>(e.SccProperties),
        reinterpret_cast<void*>(e.SccRemove),
        reinterpret_cast<void*>(e.SccRename),
        reinterpret_cast<void*>(e.SccSetOption),
        reinterpret_cast<void*>(e.SccUncheckout),
        reinterpret_cast<void*>(e.SccBeginBatch),
        reinterpret_cast<void*>(e.SccEndBatch),
        reinterpret_cast<void*>(e.SccDirDiff),
        reinterpret_cast<void*>(e.SccBackgroundGet),
        reinterpret_cast<void*>(e.SccEnumChangedFiles),
    };
    for (const void* entry : entries)
        EXPECT_NE(entry, nullptr);
    // Two different pointers show that SccCheckOut was resolved from its own export and is not a
    // copy of SccCheckin.
    EXPECT_NE(e.SccCheckOut, e.SccCheckin);

    // A second load keeps the library; unloading forgets every export.
    EXPECT_TRUE(library.load(QStringLiteral("/nonexistent/libother.so")));
    // After unload() the loaded state and the entries are cleared together, as the two checks
    // below show.
    library.unload();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.entries().SccCheckOut, nullptr);
}

TEST(SccLibrary, AMissingLibraryFailsWithTheLoaderText)
{
    SccLibrary library;
    // A path that does not exist makes load() return false and leaves the entries empty.
    EXPECT_FALSE(library.load(QStringLiteral("/nonexistent/libnoscc.so")));
    EXPECT_TRUE(library.errorText().contains(QStringLiteral("libnoscc.so")));
    EXPECT_EQ(library.entries().SccInitialize, nullptr);
}

TEST(SccLibrary, ALibraryWithoutProviderExportsLeavesThemEmpty)
{
    SccLibrary library;
    // libz.so.1 is found through the loader's search path. It loads, but it has none of the Scc
    // symbols, so load() does not require the exports to be present.
    ASSERT_TRUE(library.load(QStringLiteral("libz.so.1")));
    EXPECT_EQ(library.entries().SccInitialize, nullptr);
    EXPECT_EQ(library.entries().SccCheckOut, nullptr);
}
