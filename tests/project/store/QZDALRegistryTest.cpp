/*
 * Checks how locations are split into a media type and a path, and how the registry finds store
 * classes by media type. It also checks how OpenDALForLocation builds, opens and returns a store
 * or nothing. Fixture tests swap the process-wide registry for one holding only InMemoryStore,
 * backed by a shared in-memory world with one project. They restore the saved registry afterwards.
 */
#include "project/store/QZDALRegistry.h"

#include "core/delphi/Exceptions.h"
#include "tests/support/InMemoryStore.h"

#include <gtest/gtest.h>

namespace {

class QZDALRegistryTest : public ::testing::Test
{
protected:
    // Each test sees a registry of the test store alone, whatever other tests of the process
    // registered before it.
    void SetUp() override
    {
        FSaved = DALRegistry();
        DALRegistry() = TQZDALRegistry();
        InMemoryStore::Register();
        // A new world per test, so readable projects and unreadable marks from one test do not
        // leak into the next.
        InMemoryStore::RegisteredWorld() = std::make_shared<InMemoryStore::TWorld>();
        InMemoryStore::RegisteredWorld()->Projects.insert(QStringLiteral("proj.qzproj"), {});
    }
    void TearDown() override { DALRegistry() = FSaved; }

private:
    TQZDALRegistry FSaved;
};

// Builds a class entry whose location check accepts any location and whose factory makes an
// InMemoryStore.
TQZDALClass classNamed(const QString& AMediaType)
{
    return {AMediaType, [](const QString&) { return true; },
            [] {
                return std::make_unique<InMemoryStore>();
            }};
}

// Runs the step and returns the message of the first EQZAssertion it raises, after checking that
// the assertion comes from unit QZDAL. If nothing is raised, it returns "no assertion" so the
// comparison fails readably.
QString assertionMessage(const std::function<void()>& AStep)
{
    try {
        AStep();
    } catch (const EQZAssertion& error) {
        EXPECT_EQ(error.UnitName(), QStringLiteral("QZDAL"));
        return error.Message();
    }
    return QStringLiteral("no assertion");
}

TEST(QZDALLocationTest, SplitsMediaTypeAndPath)
{
    struct Case
    {
        QString location;
        QString mediaType;
        QString path;
    };
    // Text before the first "::" is the media type, and the rest, including any later "::", is the
    // path. A location without "::" or with an empty prefix gets the media type FILE.
    const Case cases[] = {
        {"FILE::C:\\help\\proj.qzproj", "FILE", "C:\\help\\proj.qzproj"},
        {"/home/u/proj.qzproj", "FILE", "/home/u/proj.qzproj"},
        {"::proj.qzproj", "FILE", "proj.qzproj"},
        {"TEST::a::b", "TEST", "a::b"},
        {"", "FILE", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocationMediaType(c.location), c.mediaType) << c.location.toStdString();
        EXPECT_EQ(LocationPath(c.location), c.path) << c.location.toStdString();
    }
}

TEST(QZDALRegistryClassTest, FindsByMediaTypeIgnoringCaseAndKeepsTheFirstRegistration)
{
    // An empty registry raises on any lookup.
    TQZDALRegistry registry;
    EXPECT_EQ(assertionMessage([&] { registry.Find(QStringLiteral("FILE")); }),
              QStringLiteral("no DAL media format registered (QZDAL)"));

    registry.Register(classNamed(QStringLiteral("ZIP")));
    registry.Register(classNamed(QStringLiteral("FILE")));
    // A later registration under the same name in different case is ignored. The first FILE entry,
    // with its location check, stays in place.
    registry.Register({QStringLiteral("file"), nullptr, nullptr});

    EXPECT_EQ(registry.Find(QStringLiteral("File")).MediaType, QStringLiteral("FILE"));
    EXPECT_TRUE(registry.Find(QStringLiteral("FILE")).CanOpenLocation);
    // An empty media type finds the first class registered, ZIP here.
    EXPECT_EQ(registry.Find(QString()).MediaType, QStringLiteral("ZIP"));
    EXPECT_EQ(assertionMessage([&] { registry.Find(QStringLiteral("SQL")); }),
              QStringLiteral("media format SQL not found. (QZDAL)"));
}

TEST_F(QZDALRegistryTest, OpensAStoreForAnExistingLocation)
{
    // LiveDALCount counts stores still alive. The returned store adds exactly one, owned by the
    // caller through the unique_ptr.
    const int storesBefore = LiveDALCount();
    std::unique_ptr<TQZDataAbstractionLayer> store =
        OpenDALForLocation(QStringLiteral("TEST::proj.qzproj"), {qzofReadOnly}, QByteArray("secret"));

    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<InMemoryStore*>(store.get()), nullptr);
    EXPECT_EQ(store->ProjectName(), QStringLiteral("proj.qzproj"));
    EXPECT_EQ(store->ProjectState(), qzpsOpen);
    EXPECT_TRUE(store->GetProjectOpenFlags().Contains(qzofReadOnly));
    EXPECT_EQ(store->Password(), QByteArray("secret"));
    EXPECT_FALSE(store->ProjectDirty());
    EXPECT_FALSE(store->IsUpdating());
    EXPECT_EQ(LiveDALCount(), storesBefore + 1);
}

TEST_F(QZDALRegistryTest, LocationWithEmptyMediaTypeUsesTheFirstRegisteredClass)
{
    std::unique_ptr<TQZDataAbstractionLayer> store =
        OpenDALForLocation(QStringLiteral("::proj.qzproj"), {}, QByteArray());

    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->ProjectName(), QStringLiteral("proj.qzproj"));
}

TEST_F(QZDALRegistryTest, GivesNoStoreWhenTheProjectIsMissingOrCannotBeRead)
{
    // The project is marked unreadable in the world. After this, both a missing project and a
    // project that exists but cannot be read give no store.
    InMemoryStore::RegisteredWorld()->Unreadable.insert(QStringLiteral("proj.qzproj"));
    const int storesBefore = LiveDALCount();

    EXPECT_EQ(OpenDALForLocation(QStringLiteral("TEST::missing.qzproj"), {}, QByteArray()), nullptr);
    EXPECT_EQ(OpenDALForLocation(QStringLiteral("TEST::proj.qzproj"), {}, QByteArray()), nullptr);
    // A failed open leaves no live store behind.
    EXPECT_EQ(LiveDALCount(), storesBefore);
}

TEST_F(QZDALRegistryTest, UnregisteredMediaTypeRaises)
{
    EXPECT_EQ(assertionMessage([] { OpenDALForLocation(QStringLiteral("SQL::proj"), {}, QByteArray()); }),
              QStringLiteral("media format SQL not found. (QZDAL)"));
}

} // namespace
