/*
 * Checks project properties reached through the store by dotted, case-insensitive names. It covers
 * creating properties only on request, changing an existing property's data class, and storing
 * string values as descriptor admin keys split at the dot.
 */
#include "project/model/QZProjectDescriptor.h"
#include "tests/support/InMemoryStore.h"

#include <gtest/gtest.h>

TEST(QZDataAbstractionLayerProperties, AMissingPropertyIsCreatedOnlyWhenAsked)
{
    InMemoryStore store;

    // A lookup without the create flag gives null for a missing property.
    EXPECT_EQ(store.ProjectProperty(QStringLiteral("project.bookmarks")), nullptr);
    IQZPropertyItem* created =
        store.ProjectProperty(QStringLiteral("project.bookmarks"), true, qzdkCollection);

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetDataClass(), qzdkCollection);
    // The name lookup ignores case, so the upper-case name returns the same item that was created.
    EXPECT_EQ(store.ProjectProperty(QStringLiteral("PROJECT.BOOKMARKS")), created);
    EXPECT_EQ(store.ProjectProperty(QStringLiteral("project.other"), false, qzdkString), nullptr);
}

TEST(QZDataAbstractionLayerProperties, AnExistingPropertyTakesTheAskedDataClass)
{
    InMemoryStore store;
    store.ProjectSetPropertyString(QStringLiteral("project.title"), QStringLiteral("Guide"));

    // The create flag is false, yet the existing string property is returned with its data class
    // changed to qzdkInteger.
    IQZPropertyItem* item = store.ProjectProperty(QStringLiteral("project.title"), false, qzdkInteger);

    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetDataClass(), qzdkInteger);
}

TEST(QZDataAbstractionLayerProperties, PropertyStringsGoThroughTheDescriptorsConfigValues)
{
    InMemoryStore store;
    store.ProjectSetPropertyString(QStringLiteral("Project.Title"), QStringLiteral("Guide"));

    EXPECT_EQ(store.ProjectGetPropertyString(QStringLiteral("project.title")), QStringLiteral("Guide"));
    // "Project.Title" is stored as admin key TITLE in section PROJECT, and upper-case lookups find
    // it.
    EXPECT_EQ(store.Project().GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TITLE"), QString()),
              QStringLiteral("Guide"));

    // Setting an empty string removes the property, so a later lookup without create gives null.
    store.ProjectSetPropertyString(QStringLiteral("project.title"), QString());
    EXPECT_EQ(store.ProjectProperty(QStringLiteral("project.title")), nullptr);
}
