/*
 * Checks the user-registry helpers against a registry that SetUp points at a fresh temporary
 * folder for each test, so every test starts empty, and TearDown restores writing and clears the
 * folder setting. Most helpers come in two forms. One takes only a key path. The other reuses a
 * TRegistry that the caller passes in. The tests fix case-insensitive key and value names,
 * defaults for missing or empty values, deletion, failure when writing is disabled, and which form
 * lets a type mismatch escape as an exception. The rest cover project file names and
 * comma-separated option lists.
 */
#include "core/QZRegistryUtils.h"

#include "platform/registry/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::registry::TRegistry;

namespace {

// The leading backslash makes the path start at the registry root; tests below look it up again
// under other letter cases.
const QString ProductKey = QStringLiteral("\\SOFTWARE\\Tests\\Product");

class RegistryHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test before the registry is pointed at a folder that was never created.
        ASSERT_TRUE(m_folder.isValid());
        platform::registry::setRegistryFolder(m_folder.path());
    }
    void TearDown() override
    {
        // Turns writing back on even if a test disabled it and stopped early, so the setting
        // cannot carry into later tests.
        platform::registry::setWritingEnabled(true);
        // An empty folder resets the redirection; TearDown runs before m_folder is destroyed, so
        // the registry lets go of the directory before it is removed.
        platform::registry::setRegistryFolder(QString());
    }

private:
    // Removed with its contents when the fixture is destroyed, which discards everything the test
    // wrote.
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(RegistryHelpers, WrittenValueReadsBackWithOtherLetterCase)
{
    ASSERT_TRUE(
        WriteUserRegistryString(ProductKey, QStringLiteral("LastProject"), QStringLiteral("/p/a.qzxp")));

    // Every part of the key path and the value name differs in case from the write, yet the value
    // is found.
    const QString otherCaseKey = QStringLiteral("\\software\\TESTS\\product");
    EXPECT_EQ(ReadUserRegistryString(otherCaseKey, QStringLiteral("lastproject")),
              QStringLiteral("/p/a.qzxp"));

    // The passed registry already has another key open, and the overload still reads the value
    // from the key path it is given.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\SOFTWARE"), false));
    EXPECT_EQ(ReadUserRegistryString(registry, otherCaseKey, QStringLiteral("LASTPROJECT")),
              QStringLiteral("/p/a.qzxp"));
}

TEST_F(RegistryHelpers, MissingOrEmptyValuesGiveTheDefault)
{
    // The write stores an empty string, so the value exists but is empty. The Def read treats that
    // the same as an absent value.
    ASSERT_TRUE(WriteUserRegistryString(ProductKey, QStringLiteral("Empty"), QString()));
    const QString fallback = QStringLiteral("default");
    EXPECT_EQ(ReadUserRegistryStringDef(ProductKey, QStringLiteral("Missing"), fallback), fallback);
    EXPECT_EQ(ReadUserRegistryStringDef(ProductKey, QStringLiteral("Empty"), fallback), fallback);
    // A key that does not exist at all also yields the fallback rather than an error.
    EXPECT_EQ(ReadUserRegistryStringDef(QStringLiteral("\\No\\Such\\Key"), QStringLiteral("x"), fallback),
              fallback);
    // With no default given, the plain read of a missing key returns an empty string.
    EXPECT_EQ(ReadUserRegistryString(QStringLiteral("\\No\\Such\\Key"), QStringLiteral("x")), QString());
}

TEST_F(RegistryHelpers, DeleteRemovesTheValueAndIgnoresMissingKeys)
{
    TRegistry registry;
    ASSERT_TRUE(
        WriteUserRegistryString(registry, ProductKey, QStringLiteral("Session1"), QStringLiteral("a=b")));
    // The name is given in lower case, and deletion still matches the value written as Session1.
    DeleteUserRegistryValue(registry, ProductKey, QStringLiteral("session1"));
    EXPECT_EQ(ReadUserRegistryString(registry, ProductKey, QStringLiteral("Session1")), QString());

    // Deleting from a missing key does not raise, and the next check shows it does not create the
    // key either.
    DeleteUserRegistryValue(QStringLiteral("\\No\\Such\\Key"), QStringLiteral("x"));
    EXPECT_FALSE(TRegistry(false).KeyExists(QStringLiteral("\\No\\Such\\Key")));
}

TEST_F(RegistryHelpers, WriteReportsFailureWhenWritingIsOff)
{
    // With writing disabled the write returns false instead of raising; writing is turned back on
    // so that the following read is not affected by the setting.
    platform::registry::setWritingEnabled(false);
    EXPECT_FALSE(WriteUserRegistryString(ProductKey, QStringLiteral("Name"), QStringLiteral("value")));
    platform::registry::setWritingEnabled(true);
    EXPECT_EQ(ReadUserRegistryString(ProductKey, QStringLiteral("Name")), QString());
}

TEST_F(RegistryHelpers, ValueOfAnotherTypeRaisesOnlyInTheSelfContainedRead)
{
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(ProductKey, true));
    // An integer is stored under the name, so a later string read meets a value of another type.
    ASSERT_TRUE(writer.WriteInteger(QStringLiteral("Count"), 3));
    writer.CloseKey();

    // The key-path-only overload lets ERegistryException escape, while the overload given a
    // TRegistry turns the same mismatch into an empty string.
    EXPECT_THROW(ReadUserRegistryString(ProductKey, QStringLiteral("Count")), ERegistryException);
    TRegistry registry;
    EXPECT_EQ(ReadUserRegistryString(registry, ProductKey, QStringLiteral("Count")), QString());
}

TEST_F(RegistryHelpers, OpenWithFallbackTakesTheFirstKeyThatOpens)
{
    const QString newer = QStringLiteral("\\SOFTWARE\\Tests\\Product 9");
    const QString older = QStringLiteral("\\SOFTWARE\\Tests\\Product 8");
    TRegistry registry;
    QString opened = QStringLiteral("stale");
    // Neither key exists yet, so the call fails and also clears the out parameter that held
    // "stale".
    EXPECT_FALSE(OpenRegistryKeyWithFallback(registry, newer, older, opened));
    EXPECT_TRUE(opened.isEmpty());

    // With only the older key present, the fallback succeeds and reports the older path.
    ASSERT_TRUE(WriteUserRegistryString(older, QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(OpenRegistryKeyWithFallback(registry, newer, older, opened));
    EXPECT_EQ(opened, older);

    // Once the newer key exists it wins over the older one, even with the same TRegistry reused
    // across calls.
    ASSERT_TRUE(WriteUserRegistryString(newer, QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(OpenRegistryKeyWithFallback(registry, newer, older, opened));
    EXPECT_EQ(opened, newer);
}

TEST(ProjectFileName, RecognisesBothProjectExtensionsInAnyCase)
{
    // Both project extensions match in any letter case. A bare extension without a name and dot
    // does not match, and neither does a name with a further suffix.
    const struct
    {
        const char* name;
        bool expected;
    } cases[] = {
        {"/p/Manual.qzxp", true}, {"C:\\p\\Manual.QZXP", true}, {"m.QzXz", true}, {"m.xml", false},
        {"qzxp", false},          {"m.qzxp.bak", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsProjectFileName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(CommaLists, IsInCommaListMatchesWholeItemsOnly)
{
    const struct
    {
        const char* name;
        const char* list;
        bool expected;
    } cases[] = {
        {"CH", "CHM,PDF", false}, {"chm", "CHM,PDF", true}, {"PDF", "chm,pdf", true},
        {"HM", "CHM", false},     {"x", "", false},         {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInCommaList(QString::fromUtf8(c.name), QString::fromUtf8(c.list)), c.expected)
            << c.name << " in " << c.list;
}

TEST(CommaLists, AnyInCommaListNeedsAtLeastOneItem)
{
    // An empty item list has no items, so nothing can match.
    EXPECT_FALSE(AnyInCommaList(QString(), QStringLiteral("CHM")));
    EXPECT_TRUE(AnyInCommaList(QStringLiteral("html,chm"), QStringLiteral("CHM,PDF")));
    EXPECT_FALSE(AnyInCommaList(QStringLiteral("html,ebook"), QStringLiteral("CHM,PDF")));
}

TEST(CommaLists, MatchesIncludeOptionsTable)
{
    const struct
    {
        const char* options;
        const char* filter;
        bool expected;
    } cases[] = {
        {"", "NONE", true},           {"CHM", "NONE", false}, {"chm,pdf", "PDF", true},
        {"CHM", "HTML,EBOOK", false}, {"CHM", "none", false}, {"ALL", "HTML", true},
        {"CHM", "ALL", true},         {"CHM", "*", true},     {"", "ALL", true},
        {"all", "HTML", false},       {"CHM", "all", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesIncludeOptions(QString::fromUtf8(c.options), QString::fromUtf8(c.filter)),
                  c.expected)
            << "options '" << c.options << "' filter '" << c.filter << "'";
}

TEST(CommaLists, CustomBuildNamesTakeTheNamesOfNonEmptyLines)
{
    // Each line gives its name before the first = in upper case, and the names are joined with
    // commas. Empty lines and lines with an empty name are skipped.
    EXPECT_EQ(CustomBuildNamesFromText(QStringLiteral("a=1\r\nb=2")), QStringLiteral("A,B"));
    EXPECT_EQ(CustomBuildNamesFromText(QStringLiteral("web\r\n\r\n=x\r\nprint=on=off\r\n")),
              QStringLiteral("WEB,PRINT"));
}
