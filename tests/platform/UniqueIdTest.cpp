/*
 * Tests newGuid(), which gives random version-4 UUIDs by default. setGuidSource() replaces that
 * source until it is reset with an empty function, including a source that returns no value.
 */
#include "platform/ids/UniqueId.h"

#include <gtest/gtest.h>

using namespace platform::ids;

TEST(UniqueId, RealGuidsAreRandomAndDistinct)
{
    const std::optional<QUuid> first = newGuid();
    const std::optional<QUuid> second = newGuid();

    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    // QUuid::Random is version 4, the randomly generated kind.
    EXPECT_EQ(first->version(), QUuid::Random);
}

TEST(UniqueId, ASourceReplacesTheRealOneUntilCleared)
{
    const QUuid fixed(QStringLiteral("{0d1f8e5a-0000-0000-0000-000000000001}"));

    setGuidSource([fixed] { return std::optional<QUuid>(fixed); });
    EXPECT_EQ(newGuid(), fixed);
    // A source can return no value, and newGuid then returns none, so callers must handle an empty
    // optional.
    setGuidSource([] { return std::optional<QUuid>(); });
    EXPECT_FALSE(newGuid().has_value());

    // An empty function brings back the real generator.
    setGuidSource({});
    EXPECT_TRUE(newGuid().has_value());
    EXPECT_NE(newGuid(), fixed);
}
