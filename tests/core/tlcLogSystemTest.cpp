/*
 * Checks the log class, which builds text lines from a set indent width and prefix, with an
 * optional timestamp before each line. It also checks that the log can continue the last line,
 * report its own formatting errors, and mirror each change into an attached list while calling
 * back the change handler. The tests cover saving as Windows-1252 text with CR LF line ends to a
 * file, a stream or a provider, and the process-wide logs looked up by name. The fixture fixes the
 * clock and the logon user name in SetUp and clears both overrides in TearDown, so every timestamp
 * and header line is predictable.
 */
#include "core/tlcLogSystem.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "platform/clock/Clock.h"
#include "platform/user/User.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The rule line the log writes: 89 dashes.
const QString kRule(89, QLatin1Char('-'));

// Each test gets a fresh log, while the clock and user overrides are process-wide and must be
// reset after every test.
class TtlLOGTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::clock::setNowOverride(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4)));
        platform::user::setUserNameOverride(QStringLiteral("jdoe"));
    }
    void TearDown() override
    {
        platform::clock::setNowOverride(std::nullopt);
        platform::user::setUserNameOverride(std::nullopt);
    }

    TtlLOG log;
};

TEST_F(TtlLOGTest, LogWritesIndentPrefixAndOptionalTimeStamp)
{
    log.SetIndentWidth(4);
    log.SetIndent(QStringLiteral("> "));
    log.Log(QStringLiteral("plain"));
    log.Log(QStringLiteral("timed"), true);
    // The indent is width spaces followed by the prefix, so "> " at width 4 gives "    > ". A
    // timed line puts the timestamp and two spaces before that indent.
    EXPECT_EQ(log.LogList(), QStringList({QStringLiteral("    > plain"),
                                          QStringLiteral("07.03.2024 09:05:04      > timed")}));
    // The joined text ends every line, the last one included, with CR LF.
    EXPECT_EQ(log.LogText(), QStringLiteral("    > plain\r\n07.03.2024 09:05:04      > timed\r\n"));
    EXPECT_EQ(log.ToString(), log.LogText());
}

// Increment adds 2, and Decrement from width 1 stops at 0 instead of going negative.
TEST_F(TtlLOGTest, IndentStepsByTwoAndNeverGoesBelowZero)
{
    log.IncrementIndent();
    EXPECT_EQ(log.IndentWidth(), 2);
    log.SetIndentWidth(1);
    log.DecrementIndent();
    EXPECT_EQ(log.IndentWidth(), 0);
}

TEST_F(TtlLOGTest, RuleLineAndEmptyLineAreNotIndented)
{
    log.SetIndentWidth(6);
    log.SetIndent(QStringLiteral("#"));
    log.LogLine();
    log.LogCR();
    // LogLine and LogCR ignore both the width and the prefix.
    EXPECT_EQ(log.LogList(), QStringList({kRule, QString()}));
}

TEST_F(TtlLOGTest, FormattedLogOrItsFormattingError)
{
    // Arguments are filled in printf style, so this line becomes "n=5".
    log.Log(QStringLiteral("%s=%d"), {QStringLiteral("n"), 5});
    // A failed format still adds a line: it holds "Exception: " and a message, timestamped here
    // because the flag is set.
    log.Log(QStringLiteral("%d"), {QStringLiteral("text")}, true);
    // Log2 appends to the line before with one space, so the error line ends in " and 6" and no
    // new line appears.
    log.Log2(QStringLiteral("and %d"), {6});
    // A failing Log2 starts its own "LogException: " line, which brings the count to three.
    log.Log2(QStringLiteral("%d"), {QStringLiteral("text")});
    ASSERT_EQ(log.LogList().size(), 3);
    EXPECT_EQ(log.LogList()[0], QStringLiteral("n=5"));
    EXPECT_TRUE(log.LogList()[1].startsWith(QStringLiteral("07.03.2024 09:05:04  Exception: ")));
    EXPECT_GT(log.LogList()[1].size(), QStringLiteral("07.03.2024 09:05:04  Exception: ").size());
    EXPECT_TRUE(log.LogList()[1].endsWith(QStringLiteral(" and 6")));
    EXPECT_TRUE(log.LogList()[2].startsWith(QStringLiteral("LogException: ")));
}

TEST_F(TtlLOGTest, LogOfExceptionNamesClassAndMessage)
{
    // A null exception adds nothing.
    log.Log(static_cast<const std::exception*>(nullptr));
    EXPECT_TRUE(log.LogList().isEmpty());

    const EConvertError error(QStringLiteral("bad number"));
    log.SetIndentWidth(2);
    log.Log(&error);
    // The line has the exception's class name, two spaces, a dash, two spaces and the message,
    // after the indent.
    EXPECT_EQ(log.LogList(), QStringList({QStringLiteral("  Exception: EConvertError  -  bad number")}));
}

TEST_F(TtlLOGTest, Log2ContinuesTheLastLineOrStartsANewOne)
{
    log.SetIndentWidth(2);
    log.Log2(QStringLiteral("first"));
    // Without the flag the text joins the last line after a space, and the indent is not repeated.
    log.Log2(QStringLiteral("more"));
    // With the flag set, Log2 starts a new indented line.
    log.Log2(QStringLiteral("second"), true);
    EXPECT_EQ(log.LogList(), QStringList({QStringLiteral("  first more"), QStringLiteral("  second")}));
}

TEST_F(TtlLOGTest, MirrorFollowsEveryChangeButNotClearing)
{
    QStringList mirror;
    int changes = 0;
    // The handler receives the log itself and counts every change.
    log.SetOnLogChanged([&](TtlLOG* sender) {
        EXPECT_EQ(sender, &log);
        ++changes;
    });
    log.AttachToLines(&mirror);
    log.Log(QStringLiteral("a"));
    log.Log2(QStringLiteral("b"));
    log.LogLine();
    log.LogCR();
    // By now the mirror holds "a b", the rule and the empty line, just like the log.
    EXPECT_EQ(mirror, log.LogList());
    log.Clear();
    EXPECT_TRUE(log.LogList().isEmpty());
    // Clear empties the log but not the mirror.
    EXPECT_EQ(mirror.size(), 3);
    log.DetachFromLines();
    log.Log(QStringLiteral("c"));
    EXPECT_EQ(mirror.size(), 3);
    // Six calls: the four writes and Clear before detaching, plus the Log after it, so the handler
    // keeps firing once the mirror is gone.
    EXPECT_EQ(changes, 6);
}

TEST_F(TtlLOGTest, HeaderAndFooter)
{
    log.SetApplicationUserName(QStringLiteral("Ann"));
    log.SetIndentWidth(2);
    // The header is an indented rule, the title, a timestamp line, the three identity lines and a
    // closing rule. The footer puts the timestamped text between two indented rules.
    log.CreateLogHeader(QStringLiteral("Build"));
    log.CreateLogFooter(QStringLiteral("Done"));
    const QString indentedRule = QStringLiteral("  ") + kRule;
    const QStringList expected = {
        indentedRule,
        QStringLiteral("  Build"),
        QStringLiteral("07.03.2024 09:05:04    "),
        QStringLiteral("  Username: Ann"),
        QStringLiteral("  Computername: ") + QSysInfo::machineHostName(),
        QStringLiteral("  Windows Logon: jdoe"),
        indentedRule,
        indentedRule,
        QStringLiteral("07.03.2024 09:05:04    Done"),
        indentedRule,
    };
    EXPECT_EQ(log.LogList(), expected);
}

TEST_F(TtlLOGTest, SavesInWindows1252WithCrLf)
{
    // The accented character must come out as the single byte 0xE9 in the file.
    log.Log(QStringLiteral("caf\u00e9"));
    log.Log(QStringLiteral("x"));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("log.txt"));
    log.SaveLogToFile(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("caf\xe9\r\nx\r\n"));

    // A path whose folder does not exist throws EFCreateError instead of creating the folder.
    EXPECT_THROW(log.SaveLogToFile(dir.filePath(QStringLiteral("missing/log.txt"))), EFCreateError);

    delphi::TMemoryStream stream(QByteArray("head:"));
    // Saving writes at the stream's position, so the existing "head:" bytes stay in front.
    stream.Seek(0, delphi::TSeekOrigin::End);
    log.SaveLogToStream(stream);
    EXPECT_EQ(stream.Memory(), QByteArray("head:caf\xe9\r\nx\r\n"));
}

// SaveLog passes the log and the caller's parameters to the provider unchanged.
TEST_F(TtlLOGTest, SaveLogHandsTheLogToTheProvider)
{
    struct Provider : ItlLogSaveProvider
    {
        QString text;
        QVariantList params;
        void SaveLog(const TtlLOG& ALog, const QVariantList& AParams) override
        {
            text = ALog.LogText();
            params = AParams;
        }
    } provider;
    log.Log(QStringLiteral("x"));
    log.SaveLog(provider, {42});
    EXPECT_EQ(provider.text, QStringLiteral("x\r\n"));
    EXPECT_EQ(provider.params, QVariantList({42}));
}

TEST(NamedLogTest, OneLogPerNameInAnyLetterCaseUntilReleased)
{
    // Named logs are shared process-wide, so this test releases every name it creates.
    TtlLOG* rest = TtlLOG::NamedLog(QStringLiteral("REST"));
    rest->Log(QStringLiteral("line"));
    // The lookup ignores letter case, so "rest" finds the log created as "REST".
    EXPECT_EQ(TtlLOG::NamedLog(QStringLiteral("rest")), rest);
    EXPECT_NE(TtlLOG::NamedLog(QStringLiteral("other")), rest);

    TtlLOG::ReleaseNamedLog(QStringLiteral("REST"));
    // A second release of a name that is already gone does nothing.
    TtlLOG::ReleaseNamedLog(QStringLiteral("REST"));
    // After release, the same name in another case gives a new, empty log.
    EXPECT_TRUE(TtlLOG::NamedLog(QStringLiteral("Rest"))->LogList().isEmpty());
    TtlLOG::ReleaseNamedLog(QStringLiteral("rest"));
    TtlLOG::ReleaseNamedLog(QStringLiteral("other"));
}

} // namespace
