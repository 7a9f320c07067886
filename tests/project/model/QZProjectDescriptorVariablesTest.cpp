/*
 * Checks the order in which GetVariableValue answers: project variables first, then built-in
 * names, then the given default. The built-in names are derived from the PROJECT config values,
 * the store's project name, and the current date and time. The fixture writes config values
 * through SetAdminKey and reads with "?" as the default, so an unknown name is easy to tell apart.
 */
#include "tests/support/InMemoryStore.h"

#include "core/delphi/StringList.h"
#include "project/model/QZProjectDescriptor.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class QZProjectDescriptorVariables : public ::testing::Test
{
protected:
    void SetConfig(const char* AName, const char* AValue)
    {
        Project.SetAdminKey(QStringLiteral("PROJECT"), QLatin1String(AName), QLatin1String(AValue));
    }

    QString Value(const char* AName)
    {
        // The "?" default separates an unknown name from one that answers with an empty string.
        return Project.GetVariableValue(QLatin1String(AName), QStringLiteral("?"));
    }

    InMemoryStore Store{InMemoryStore::Reading, InMemoryStore::kProjectFile};
    TQZProjectDescriptor Project{&Store};
};

struct BuiltInCase
{
    const char* Name;
    const char* Expected;
};

} // namespace

TEST_F(QZProjectDescriptorVariables, BuiltInVariablesAnswerFromTheConfigValues)
{
    Store.SetProjectName(QStringLiteral("/work/manuals/guide.qzxp"));
    SetConfig("LCID", "de-DE");
    SetConfig("TITLE", "Guide");
    SetConfig("VERSIONMAJOR", "5");
    SetConfig("VERSIONBUILD", "3");
    // Unset text values give a single space rather than the default. VERSION joins only the set
    // parts, so major 5 and build 3 give "5.3". SELF is the file's base name. NOW("x") returns its
    // quoted text, and the unclosed "DATE(" gives an empty string.
    const BuiltInCase cases[] = {
        {"XMLLANG", "de-DE"},
        {"title", "Guide"},
        {"AUTHOR", " "},
        {"SUMMARY", " "},
        {"COPYRIGHT", " "},
        {"VERSION_MAJOR", "5"},
        {"VERSION_MINOR", " "},
        {"VERSION_BUILD", "3"},
        {"VERSION", "5.3"},
        {"SELF", "guide"},
        {"SELFFULLNAME", "/work/manuals/guide.qzxp"},
        {"NOW(\"x\")", "x"},
        {"DATE(", ""},
        {"UNKNOWN", "?"},
    };
    for (const BuiltInCase& c : cases)
        EXPECT_EQ(Value(c.Name), QString::fromUtf8(c.Expected)) << c.Name;
}

TEST_F(QZProjectDescriptorVariables, DateVariablesFormatToday)
{
    const QString year = QString::number(QDate::currentDate().year());

    EXPECT_EQ(Value("DATE(yyyy)"), year);
    EXPECT_EQ(Value("YEAR"), year);
    EXPECT_EQ(Value("NOW(yyyy)"), year);
    EXPECT_TRUE(Value("DATELONG").contains(year));
    EXPECT_FALSE(Value("MONTHNAME").isEmpty());
}

TEST_F(QZProjectDescriptorVariables, DateAndTimeVariablesFollowTheGivenFormatSettings)
{
    // Invariant settings with quoted literal formats make the output predictable; NOW joins the
    // short date and the short time with ", ".
    delphi::TFormatSettings settings = delphi::InvariantFormatSettings();
    settings.ShortDateFormat = QStringLiteral("'d'yyyy");
    settings.ShortTimeFormat = QStringLiteral("'t'");
    settings.LongTimeFormat = QStringLiteral("'long'");
    const QString year = QString::number(QDate::currentDate().year());
    const auto value = [&](const char* AName) {
        return Project.GetVariableValue(QLatin1String(AName), QString(), settings);
    };

    EXPECT_EQ(value("DATE"), QStringLiteral("d") + year);
    EXPECT_EQ(value("TIME"), QStringLiteral("t"));
    EXPECT_EQ(value("TIMELONG"), QStringLiteral("long"));
    EXPECT_EQ(value("NOW"), QStringLiteral("d") + year + QStringLiteral(", t"));
}

TEST_F(QZProjectDescriptorVariables, AProjectVariableGoesBeforeABuiltInOne)
{
    // The project variable is found by any case and shadows the built-in TITLE.
    Project.SetVariableValue(QStringLiteral("TITLE"), QStringLiteral("text"), QStringLiteral("Own"));

    EXPECT_EQ(Value("TITLE"), QStringLiteral("Own"));
    EXPECT_EQ(Project.FindVariable(QStringLiteral("title"))->VarType(), QStringLiteral("text"));
}

TEST_F(QZProjectDescriptorVariables, AnEmptyValueRemovesTheVariable)
{
    Project.SetVariableValue(QStringLiteral("product"), QString(), QStringLiteral("Tool"));
    // Setting an empty value deletes the variable.
    Project.SetVariableValue(QStringLiteral("product"), QString(), QString());

    EXPECT_EQ(Project.FindVariable(QStringLiteral("product")), nullptr);
}

TEST_F(QZProjectDescriptorVariables, TheVariableListKeepsTheListedPositionOfAKnownName)
{
    TQZVariableItem* first = Project.AddVariable(QStringLiteral("first"));
    TQZVariableItem* second = Project.AddVariable(QStringLiteral("second"));
    delphi::TStringList list;
    // A name already in the list keeps its position and only gets its object attached; names that
    // are not listed are appended.
    list.Add(QStringLiteral("second"));

    Project.FillVariableList(list);

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Objects(0), second);
    EXPECT_EQ(list.Strings(1), QStringLiteral("first"));
    EXPECT_EQ(list.Objects(1), first);
}

TEST_F(QZProjectDescriptorVariables, MergingExpandsReferencesByTheirWholeText)
{
    Project.SetVariableValue(QStringLiteral("<%x%>"), QString(), QStringLiteral("<%y%>"));
    Project.SetVariableValue(QStringLiteral("<%y%>"), QString(), QStringLiteral("1"));

    // Variable names here include their delimiters, so "<%x%>" is matched as whole text, and its
    // value "<%y%>" is expanded again to 1. With 5 as the second argument, the text is returned
    // unchanged.
    EXPECT_EQ(Project.DoMergeProjectVariables(QStringLiteral("a<%x%>b"), 0), QStringLiteral("a1b"));
    EXPECT_EQ(Project.DoMergeProjectVariables(QStringLiteral("a<%x%>b"), 5), QStringLiteral("a<%x%>b"));
}
