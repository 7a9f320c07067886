/*
 * Tests how a project descriptor stores configuration values as property items whose path is the
 * lower-cased group and key joined by a dot. Each test works on a fresh descriptor whose main XML
 * source starts unmodified, so any later Modified() result comes from the call being tested. The
 * tests cover case-insensitive lookup, empty values, lookup across a list of groups, removal,
 * CDATA and translate flags, names kept exactly as given, read-only state, per-user values,
 * property lists and custom build names.
 */
#include "core/delphi/StringList.h"
#include "platform/user/User.h"
#include "project/model/QZProjectDescriptor.h"

#include <gtest/gtest.h>

namespace {

class QZProjectDescriptorConfig : public ::testing::Test
{
protected:
    // The modified flag is cleared before every test, so a test that checks Modified() only sees
    // changes made by its own calls.
    void SetUp() override { Project.MainXMLSource()->SetModified(false); }

    TQZProjectDescriptor Project;
};

} // namespace

TEST_F(QZProjectDescriptorConfig, AConfigValueIsTheLowerCasedDottedPropertyOfTheTree)
{
    // The group and key are written in upper case, yet the item is expected at "project.tidyxml",
    // and reading back with mixed or upper case finds the same value.
    Project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TIDYXML"), QStringLiteral("1"));

    const TQZPropertyItem* item = Project.Properties().FindItemByPath(QStringLiteral("project.tidyxml"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetValue(), QStringLiteral("1"));
    // A value written through SetAdminKey is expected to be stored with the string data class.
    EXPECT_EQ(item->GetDataClass(), qzdkString);
    EXPECT_EQ(Project.FindProperty(QStringLiteral("project.tidyxml")), item);
    EXPECT_EQ(Project.GetAdminKey(QStringLiteral("Project"), QStringLiteral("TidyXml"), QStringLiteral("0")),
              QStringLiteral("1"));
    EXPECT_EQ(Project.ProjectGetPropertyString(QStringLiteral("PROJECT.TIDYXML")), QStringLiteral("1"));
}

TEST_F(QZProjectDescriptorConfig, AnEmptyStoredValueCountsAsAbsent)
{
    // A stored value that is empty still makes the key exist, but GetAdminKey treats it like a
    // missing key and returns the default "x".
    Project.Properties().Add(QStringLiteral("project.title"))->SetValue(QString());

    EXPECT_TRUE(Project.AdminKeyExists(QStringLiteral("PROJECT"), QStringLiteral("TITLE")));
    EXPECT_EQ(Project.GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TITLE"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST_F(QZProjectDescriptorConfig, TheFirstGroupWithAValueAnswers)
{
    // "first" has no value, so the lookup over the group list goes on to "second" and answers "2",
    // even though "third" also holds a value.
    Project.SetAdminKey(QStringLiteral("second"), QStringLiteral("name"), QStringLiteral("2"));
    Project.SetAdminKey(QStringLiteral("third"), QStringLiteral("name"), QStringLiteral("3"));
    const QStringList groups = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};

    EXPECT_EQ(Project.GetAdminKey(groups, QStringLiteral("name"), QStringLiteral("d")), QStringLiteral("2"));
    // No group in the list has "other", so the default "d" is returned.
    EXPECT_EQ(Project.GetAdminKey(groups, QStringLiteral("other"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(QZProjectDescriptorConfig, SettingTheEmptyTextRemovesAValueAndMarksTheProjectModified)
{
    Project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("AUTHOR"), QStringLiteral("me"));
    // The modified flag is cleared again after the first write, so the check below only reflects
    // the removal.
    Project.MainXMLSource()->SetModified(false);

    // An empty text removes the stored item instead of storing an empty value, and the removal
    // counts as a change to the main source.
    Project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("AUTHOR"), QString());

    EXPECT_FALSE(Project.AdminKeyExists(QStringLiteral("PROJECT"), QStringLiteral("AUTHOR")));
    EXPECT_TRUE(Project.MainXMLSource()->Modified());
}

TEST_F(QZProjectDescriptorConfig, SettingAMissingValueToTheEmptyTextChangesNothing)
{
    // Removing a key that was never set creates nothing: not even the "project" group node
    // appears, and the source stays unmodified.
    Project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("AUTHOR"), QString());

    EXPECT_FALSE(Project.AdminKeyExists(QStringLiteral("PROJECT"), QStringLiteral("AUTHOR")));
    EXPECT_EQ(Project.Properties().FindItemByPath(QStringLiteral("project")), nullptr);
    EXPECT_FALSE(Project.MainXMLSource()->Modified());
}

TEST_F(QZProjectDescriptorConfig, TheExtendedSetterStoresTheCDataAndTranslateMarks)
{
    // The value holds a line break and the CDATA end marker "]]>", and the test expects it back
    // unchanged from the item.
    const QString value = QStringLiteral("line one\nline ]]> two");
    Project.SetAdminKeyEx(QStringLiteral("PROJECT"), QStringLiteral("FOOTER"), value, true, true);

    const TQZPropertyItem* item = Project.FindProperty(QStringLiteral("project.footer"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetValue(), value);
    EXPECT_TRUE(item->GetIsCDATA());
    EXPECT_TRUE(item->GetTranslate());
}

TEST_F(QZProjectDescriptorConfig, TheFixedSetterKeepsDotsAndLetterCaseOfTheName)
{
    // The fixed setter uses the group path and the name exactly as given, so "Intro.xml" keeps its
    // capital letter and is not split at its dot.
    Project.SetAdminKeyExFixed(QStringLiteral("project.files"), QStringLiteral("Intro.xml"),
                               QStringLiteral("1"), false, false);

    const TQZPropertyItem* item =
        Project.Properties().FindItemFixed(QStringLiteral("project.files"), QStringLiteral("Intro.xml"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), QStringLiteral("Intro.xml"));
    EXPECT_EQ(item->GetValue(), QStringLiteral("1"));

    // As with the normal setter, an empty text removes the item that was stored under the exact
    // name.
    Project.SetAdminKeyExFixed(QStringLiteral("project.files"), QStringLiteral("Intro.xml"), QString(), false,
                               false);
    EXPECT_EQ(
        Project.Properties().FindItemFixed(QStringLiteral("project.files"), QStringLiteral("Intro.xml")),
        nullptr);
}

TEST_F(QZProjectDescriptorConfig, AMissingKeyTakesTheReadOnlyMarkOfItsGroup)
{
    Project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TITLE"), QStringLiteral("t"));
    // The read-only state is set on the whole main source after the value is written.
    Project.MainXMLSource()->SetReadOnlyState(true);

    EXPECT_TRUE(Project.AdminKeyIsReadOnly(QStringLiteral("PROJECT"), QStringLiteral("TITLE")));
    // A key that does not exist takes the read-only state of its existing group, while a key in a
    // group that does not exist is expected not to be read-only.
    EXPECT_TRUE(Project.AdminKeyIsReadOnly(QStringLiteral("PROJECT"), QStringLiteral("MISSING")));
    EXPECT_FALSE(Project.AdminKeyIsReadOnly(QStringLiteral("NOGROUP"), QStringLiteral("MISSING")));
}

TEST_F(QZProjectDescriptorConfig, UserValuesLiveUnderTheUsersGroup)
{
    // The user name override makes the user path predictable; it is reset at the end so that later
    // tests do not see it.
    platform::user::setUserNameOverride(QStringLiteral("Ann"));
    Project.SetUserKey(QStringLiteral("EDITOR"), QStringLiteral("ZOOM"), QStringLiteral("120"));

    // The user name "Ann" appears lower-cased in the path "user.ann.editor.zoom", below the group
    // and key.
    EXPECT_EQ(Project.ProjectGetPropertyString(QStringLiteral("user.ann.editor.zoom")),
              QStringLiteral("120"));
    EXPECT_EQ(Project.GetUserKey(QStringLiteral("EDITOR"), QStringLiteral("ZOOM"), QStringLiteral("100")),
              QStringLiteral("120"));
    // Admin lookups do not see user values, so the default "100" comes back.
    EXPECT_EQ(Project.GetAdminKey(QStringLiteral("EDITOR"), QStringLiteral("ZOOM"), QStringLiteral("100")),
              QStringLiteral("100"));
    platform::user::setUserNameOverride(std::nullopt);
}

TEST_F(QZProjectDescriptorConfig, ThePropertyListKeepsTheListedPositionOfAKnownName)
{
    // The group given here is already a dotted path, and the keys are added in the order "b" then
    // "a".
    Project.SetAdminKey(QStringLiteral("project.bookmarks"), QStringLiteral("b"), QStringLiteral("2"));
    Project.SetAdminKey(QStringLiteral("project.bookmarks"), QStringLiteral("a"), QStringLiteral("1"));
    delphi::TStringList list;
    // The list already holds "a" before it is filled, so "a" is expected to keep position 0 and
    // the remaining key "b" to be appended after it.
    list.Add(QStringLiteral("a"));

    Project.FillPropertyList(QStringLiteral("project.bookmarks"), list);

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), QStringLiteral("a"));
    // Each list entry carries the property item it names as its object.
    EXPECT_EQ(list.Objects(0), Project.FindProperty(QStringLiteral("project.bookmarks.a")));
    EXPECT_EQ(list.Strings(1), QStringLiteral("b"));
    EXPECT_EQ(list.Objects(1), Project.FindProperty(QStringLiteral("project.bookmarks.b")));
}

TEST_F(QZProjectDescriptorConfig, CustomBuildNamesComeFromTheCustomBuildsValue)
{
    Project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("CUSTOMBUILDS"),
                        QStringLiteral("web=Web pages\r\nprint=Printed"));

    EXPECT_EQ(Project.GetCustomBuilds(), QStringLiteral("web=Web pages\r\nprint=Printed"));
    // The names before each "=" in the custom builds value are upper-cased and joined with commas:
    // "web=Web pages" and "print=Printed" give "WEB,PRINT".
    EXPECT_EQ(Project.GetCustomBuildNames(), QStringLiteral("WEB,PRINT"));
}
