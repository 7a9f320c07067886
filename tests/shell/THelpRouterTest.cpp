/*
 * Tests THelpRouter, which turns help commands, jumps, pop-ups and link look-ups into HelpCall
 * records for the platform help backend. It also tests LocalHelpFileCopy, which keeps a private
 * copy of a help file. The fixture installs a backend that records every call and reports success,
 * and it sets the application help file that call paths are built from. TearDown clears both so
 * the next test starts with neither. Each test then checks the recorded calls for command, file,
 * context and keywords.
 */
#include "shell/THelpRouter.h"

#include "core/delphi/Exceptions.h"
#include "platform/fs/FileSystem.h"
#include "shell/QZHelpFileCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using platform::help::HelpCall;
using platform::help::HelpCommand;

namespace {

class HelpRouter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The backend returns true for every call, so the router always sees success.
        platform::help::setBackend([this](const HelpCall& ACall) {
            calls << ACall;
            return true;
        });
        SetApplicationHelpFile(QStringLiteral("/opt/lingrove/lingrove.chm"));
    }
    void TearDown() override
    {
        SetApplicationHelpFile(QString());
        platform::help::setBackend({});
    }

    QList<HelpCall> calls;
};

} // namespace

TEST_F(HelpRouter, HelpCommandsBecomeCallsOfTheCompiledHelpEngine)
{
    THelpRouter router;
    router.ShowType = stMain;
    bool callHelp = true;

    // A handled command returns true and clears callHelp.
    EXPECT_TRUE(router.HelpCommand(qzhcContents, 0, callHelp));
    EXPECT_FALSE(callHelp);
    router.HelpCommand(qzhcContext, 40100, callHelp);
    // A context pop-up shows as a normal topic.
    router.HelpCommand(qzhcContextPopup, 40200, callHelp);
    // The tab command opens the index.
    router.HelpCommand(qzhcTab, 1, callHelp);
    router.HelpCommand(qzhcKey, QStringLiteral("glossary"), callHelp);
    // Setting the pop-up position makes no backend call, so seven commands give the six calls
    // checked below.
    EXPECT_FALSE(router.HelpCommand(qzhcSetPopupPos, 0, callHelp));
    router.HelpCommand(qzhcQuit, 0, callHelp);

    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls[0].command, HelpCommand::DisplayToc);
    EXPECT_EQ(calls[0].file, QStringLiteral("/opt/lingrove/lingrove.chm"));
    EXPECT_EQ(calls[1].command, HelpCommand::HelpContext);
    EXPECT_EQ(calls[1].context, 40100u);
    EXPECT_EQ(calls[2].context, 40200u);
    EXPECT_EQ(calls[3].command, HelpCommand::DisplayIndex);
    EXPECT_EQ(calls[4].keywords, QStringLiteral("glossary"));
    EXPECT_EQ(calls[5].command, HelpCommand::CloseAll);
}

TEST_F(HelpRouter, TheWindowsHelpButtonAndTheOlderEngineGoThroughTheRouter)
{
    {
        THelpRouter router;
        QWidget form;
        // The form's context is stored as -40300 and arrives as 40300 in the second of the two
        // calls ShowFormHelpTopic makes.
        SetFormHelpContext(&form, -40300);
        ShowFormHelpTopic(&form);
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(calls[1].context, 40300u);

        // With the older engine selected, the router refuses commands and jumps and makes no
        // further calls.
        router.HelpType = htWinhelp;
        bool callHelp = true;
        EXPECT_FALSE(router.HelpCommand(qzhcContents, 0, callHelp));
        EXPECT_FALSE(router.HelpJump(QString(), QStringLiteral("intro")));
        EXPECT_EQ(calls.size(), 2);
    }
    // Once the router is destroyed, QZHelpCommandHook is left empty.
    EXPECT_FALSE(QZHelpCommandHook);
}

TEST_F(HelpRouter, TheHelpEventComesFirstAndMayEndTheCommand)
{
    THelpRouter router;
    QList<int> seen;
    // OnHelp sees every command before the backend, and it lets each command through except Quit.
    router.OnHelp = [&seen](int ACommand, const QVariant&, bool& ACallHelp) {
        seen << ACommand;
        ACallHelp = ACommand != qzhcQuit;
        return true;
    };
    bool callHelp = true;
    router.HelpCommand(qzhcContents, 0, callHelp);
    callHelp = true;
    // Quit is still reported as handled, but only Contents reached the backend.
    EXPECT_TRUE(router.HelpCommand(qzhcQuit, 0, callHelp));
    EXPECT_EQ(seen, (QList<int>{qzhcContents, qzhcQuit}));
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(HelpRouter, JumpsOpenATopicPageOfTheHelpFile)
{
    THelpRouter router;
    // A topic without an extension gets ".htm" and is addressed inside the help file as
    // "file::/topic".
    router.HelpJump(QString(), QStringLiteral("intro"));
    router.HelpJump(QString(), QStringLiteral("intro.html"));
    // The ".hlp" file name becomes ".chm", and "a b.c" still gets ".htm", while ".html" in the
    // previous jump is kept.
    router.HelpJump(QStringLiteral("/other/manual.hlp"), QStringLiteral("a b.c"));
    router.ValidateID = true;
    // With ValidateID set, the expected page name replaces accented letters, spaces and
    // punctuation, as the expected "Grose_+_(Mase)_5_.htm" shows.
    router.HelpJump(QString(), QStringLiteral("Größe & [Maße]: 5%"));

    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].command, HelpCommand::DisplayTopic);
    EXPECT_EQ(calls[0].file, QStringLiteral("/opt/lingrove/lingrove.chm::/intro.htm"));
    EXPECT_EQ(calls[1].file, QStringLiteral("/opt/lingrove/lingrove.chm::/intro.html"));
    EXPECT_EQ(calls[2].file, QStringLiteral("/other/manual.chm::/a b.c.htm"));
    EXPECT_EQ(calls[3].file, QStringLiteral("/opt/lingrove/lingrove.chm::/Grose_+_(Mase)_5_.htm"));
}

TEST_F(HelpRouter, PopUpsAndLinkLookUps)
{
    THelpRouter router;
    router.HelpPopup(10, 20, QStringLiteral("A hint"), 0);
    // A pop-up without text is looked up by context 1234 in the help file's CSHelp.txt.
    router.HelpPopup(10, 20, QString(), 1234);
    // A link look-up produces two calls: it displays a topic, then looks up the keyword.
    router.HelpKLink(QStringLiteral("sessions"));

    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].text, QStringLiteral("A hint"));
    EXPECT_EQ(calls[0].position, QPoint(10, 20));
    EXPECT_EQ(calls[1].file, QStringLiteral("/opt/lingrove/lingrove.chm::/CSHelp.txt"));
    EXPECT_EQ(calls[1].context, 1234u);
    EXPECT_EQ(calls[2].command, HelpCommand::DisplayTopic);
    EXPECT_EQ(calls[3].command, HelpCommand::KeywordLookup);
    EXPECT_EQ(calls[3].keywords, QStringLiteral("sessions"));
}

TEST_F(HelpRouter, ASecondRouterIsRefused)
{
    const THelpRouter router;
    try {
        // Constructing a router while another exists throws EQZException.
        THelpRouter second;
        FAIL() << "a second router was made";
    } catch (const EQZException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Multiple instances of THelpRouter are not allowed"));
    }
}

TEST(HelpFileCache, AHelpFileIsCopiedOnceAndAgainWhenItChanges)
{
    QTemporaryDir home;
    const QString original = home.filePath(QStringLiteral("share/lingrove.chm"));
    const QString cache = home.filePath(QStringLiteral("cache/help"));
    platform::fs::makePath(home.filePath(QStringLiteral("share")));
    ASSERT_TRUE(platform::fs::writeFile(original, "first"));

    // The copy keeps the original's file name inside the cache folder.
    const QString copy = LocalHelpFileCopy(original, cache);
    EXPECT_EQ(copy, cache + QStringLiteral("/lingrove.chm"));
    EXPECT_EQ(platform::fs::readFile(copy), QByteArray("first"));
    // The cache folder is made unreadable to group and others.
    EXPECT_EQ(QFile::permissions(cache) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // A copy that still matches is used as it is.
    ASSERT_TRUE(platform::fs::writeFile(copy, "stale"));
    // "stale" and "first" are both five bytes, so once the times match, nothing tells the copy
    // apart from the original.
    ASSERT_TRUE(platform::fs::setLastModified(copy, *platform::fs::lastModified(original)));
    EXPECT_EQ(platform::fs::readFile(LocalHelpFileCopy(original, cache)), QByteArray("stale"));

    // Same size, other time: copied again.
    ASSERT_TRUE(platform::fs::setLastModified(original, platform::fs::lastModified(original)->addSecs(60)));
    EXPECT_EQ(platform::fs::readFile(LocalHelpFileCopy(original, cache)), QByteArray("first"));

    // A source that does not exist gives an empty path.
    EXPECT_TRUE(LocalHelpFileCopy(home.filePath(QStringLiteral("share/missing.chm")), cache).isEmpty());
}
