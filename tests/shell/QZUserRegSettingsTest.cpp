/*
 * Tests TQZUserRegSettings against a test registry. It covers defaults and range checks on load,
 * saving and loading back, the recent-document and recent-workspace lists, custom symbols and the
 * registration of version-control tools. The fixture reads and writes values under RegistryRootKey
 * directly, and wraps loading and workspace reading in helpers. RecordingToolManager stands in for
 * the tool manager: it keeps registered tools by code, records every action call and answers each
 * one according to StatusSucceeds. Most tests choose a registry seed with useSeed before building
 * settings.
 */
#include "shell/QZUserRegSettings.h"
#include "core/QZErrorHandler.h"
#include "core/QZRegistryUtils.h"
#include "platform/registry/Registry.h"
#include "project/store/QZVersionControlTools.h"
#include "shell/QZAppUtils.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"
#include "tests/shell/ShellTestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <memory>

using platform::registry::RootKey;
using platform::registry::TRegistry;

namespace {

class UserSettingsTest : public ShellTestRegistry
{
protected:
    // Reads straight from the current-user root key, past the settings object, so a test sees what
    // was actually stored.
    QString rootValue(const QString& name) const
    {
        return ReadRegistryValue(RootKey::CurrentUser, RegistryRootKey, name);
    }
    void writeRootValue(const QString& name, const QString& value) const
    {
        TRegistry registry;
        // The key is opened with creation allowed; a failed ASSERT here returns from this helper
        // only, not from the test.
        ASSERT_TRUE(registry.OpenKey(RegistryRootKey, true));
        ASSERT_TRUE(registry.WriteString(name, value));
    }
    std::unique_ptr<TQZUserRegSettings> loaded()
    {
        // A new object per call, so each load starts from defaults and not from an earlier load.
        auto settings = std::make_unique<TQZUserRegSettings>();
        TRegistry registry(false);
        settings->LoadFromRegistry(registry, RegistryRootKey);
        return settings;
    }
    QStringList workspaces(TQZUserRegSettings& settings, bool pinned = false)
    {
        QStringList list;
        settings.GetMRUWorkspaceDocuments(list, pinned);
        return list;
    }
};

// Records what the settings register, and answers every status action with one outcome.
class RecordingToolManager : public IQZVersionControlToolManager
{
public:
    struct Tool
    {
        QString DisplayName, CommandFile, ExeName, MergeTool;
        TQZVersionControlIsPathVersionizedProc Test;
    };

    // Registering a code again replaces its entry; the sixth string argument is not kept.
    void AddExternalVersionControl(const QString& ACode, const QString& ADisplayName,
                                   const QString& ACommandFile, const QString& AExeName,
                                   const QString& AMergeTool, const QString&,
                                   TQZVersionControlIsPathVersionizedProc ATestProc) override
    {
        Tools[ACode] = {ADisplayName, ACommandFile, AExeName, AMergeTool, ATestProc};
    }
    // An empty code clears every tool, and any other code removes only that one.
    void RemoveExternalVersionControl(const QString& ACode) override
    {
        if (ACode.isEmpty())
            Tools.clear();
        else
            Tools.remove(ACode);
    }
    TQZErrorHandler ExecuteAction(const QString& ACode, const QString& APath,
                                  TQZVersionControlActionKind AKind) override
    {
        // Records the code, the last part of the path and the action kind as a number, for example
        // "SVN wc 4".
        Actions << QStringLiteral("%1 %2 %3").arg(ACode, QDir(APath).dirName()).arg(AKind);
        TQZErrorHandler result;
        // A failed result makes a tool's path test report false, as the last check of the
        // version-control test shows.
        if (!StatusSucceeds)
            result.False(QStringLiteral("status failed"));
        return result;
    }

    QMap<QString, Tool> Tools;
    QStringList Actions;
    bool StatusSucceeds = true;
};

} // namespace

TEST_F(UserSettingsTest, EmptyRegistryLoadsTheDefaults)
{
    useSeed("empty");
    const auto settings = loaded();
    EXPECT_TRUE(settings->ApplicationShowHint);
    EXPECT_TRUE(settings->ApplicationShowHintExplorer);
    EXPECT_TRUE(settings->ProjectTranslateToggleSingleClick);
    EXPECT_TRUE(settings->EditorShowSymbols);
    EXPECT_TRUE(settings->EditorShowSpaces);
    // An empty registry gives zoom 100, the same value a non-number falls back to below.
    EXPECT_EQ(settings->EditorZoom, 100);
}

TEST_F(UserSettingsTest, ZoomIsKeptBetween50And500AndHintsOffSwitchExplorerHintsOff)
{
    useSeed("empty");
    const struct
    {
        const char* stored;
        int zoom;
    } cases[] = {{"20", 50}, {"900", 500}, {"abc", 100}, {"250", 250}};
    for (const auto& c : cases) {
        writeRootValue(QStringLiteral("EditorZoom"), QString::fromLatin1(c.stored));
        EXPECT_EQ(loaded()->EditorZoom, c.zoom) << c.stored;
    }
    // ShowHint "0" turns explorer hints off too, even though ShowHintExplorer is "1".
    writeRootValue(QStringLiteral("ShowHint"), QStringLiteral("0"));
    writeRootValue(QStringLiteral("ShowHintExplorer"), QStringLiteral("1"));
    EXPECT_FALSE(loaded()->ApplicationShowHint);
    EXPECT_FALSE(loaded()->ApplicationShowHintExplorer);
    // Only "0" switches a flag off.
    writeRootValue(QStringLiteral("ShowHint"), QStringLiteral("False"));
    EXPECT_TRUE(loaded()->ApplicationShowHint);
}

TEST_F(UserSettingsTest, SavedSettingsLoadAgainAndTheShortFormPrefersOurKeyOnceItIsSet)
{
    useSeed("full");
    const auto settings = loaded();
    EXPECT_TRUE(settings->ApplicationShowHint);
    EXPECT_FALSE(settings->ApplicationShowHintExplorer);
    EXPECT_FALSE(settings->ProjectTranslateToggleSingleClick);
    EXPECT_FALSE(settings->EditorShowSymbols);
    EXPECT_EQ(settings->EditorZoom, 150);

    settings->EditorZoom = 75;
    settings->ApplicationShowHint = false;
    TRegistry registry;
    settings->SaveToRegistry(registry, RegistryRootKey);
    // Saving also records the application's file path under APP.
    EXPECT_EQ(rootValue(QStringLiteral("APP")), QCoreApplication::applicationFilePath());
    EXPECT_EQ(rootValue(QStringLiteral("EditorZoom")), QStringLiteral("75"));
    EXPECT_EQ(rootValue(QStringLiteral("ShowHint")), QStringLiteral("0"));

    // A load without arguments reads our key while it holds CheckUpdateInterval, giving 75.
    TQZUserRegSettings ours;
    ours.LoadFromRegistry();
    EXPECT_EQ(ours.EditorZoom, 75);
    // Once CheckUpdateInterval is deleted, the load without arguments takes the other seeded
    // values: zoom 300 and hints off.
    TRegistry remover;
    DeleteUserRegistryValue(remover, RegistryRootKey, QStringLiteral("CheckUpdateInterval"));
    TQZUserRegSettings earlier;
    earlier.LoadFromRegistry();
    EXPECT_EQ(earlier.EditorZoom, 300);
    EXPECT_FALSE(earlier.ApplicationShowHint);
}

TEST_F(UserSettingsTest, RecentDocumentsKeepTopicsAndPinsAndMoveToTheTop)
{
    TQZUserRegSettings settings;
    // Entries are stored as "path=topics", or as the path alone when there are no topics, with the
    // newest first.
    settings.AddDocumentToMRU(QStringLiteral("/p/a.qzxp"), QStringLiteral("intro,setup"));
    settings.AddDocumentToMRU(QStringLiteral("/p/b.qzxp"), QString());
    // Only the path before "=" is used to find the entry, and a pin does not show in the stored
    // text.
    settings.SetMRUPinned(QStringLiteral("/p/a.qzxp=ignored"), true);
    EXPECT_EQ(settings.MRUFiles.Text(), QStringLiteral("/p/b.qzxp\r\n/p/a.qzxp=intro,setup\r\n"));

    // Re-adding without topics keeps the stored ones, the pin and moves the line up.
    settings.AddDocumentToMRU(QStringLiteral("/p/a.qzxp"), QString());
    EXPECT_EQ(settings.MRUFiles[0], QStringLiteral("/p/a.qzxp=intro,setup"));
    EXPECT_TRUE(settings.GetMRUPinned(QStringLiteral("/p/a.qzxp")));
    EXPECT_FALSE(settings.GetMRUPinned(QStringLiteral("/p/b.qzxp")));
    EXPECT_EQ(settings.GetMRUDocumentTopics(QStringLiteral("/p/a.qzxp")), QStringLiteral("intro,setup"));

    settings.UpdateMRUDocumentTopics(QStringLiteral("/p/b.qzxp"), QStringLiteral("faq"));
    // Updating a document that is not listed adds nothing.
    settings.UpdateMRUDocumentTopics(QStringLiteral("/p/none.qzxp"), QStringLiteral("faq"));
    EXPECT_EQ(settings.MRUFiles.Text(), QStringLiteral("/p/a.qzxp=intro,setup\r\n/p/b.qzxp=faq\r\n"));

    // Pinning a document that is not listed adds it at the top.
    settings.SetMRUPinned(QStringLiteral("/p/new.qzxp"), true);
    EXPECT_EQ(settings.MRUIndexOfDocument(QStringLiteral("/p/new.qzxp")), 0);
    settings.RemoveDocumentFromMRU(QStringLiteral("/p/a.qzxp"));
    // b was never pinned but is still listed and counts as a favourite, while the removed a loses
    // its pin and its topics.
    EXPECT_FALSE(settings.IsFavoriteDocument(QStringLiteral("/p/a.qzxp")));
    EXPECT_TRUE(settings.IsFavoriteDocument(QStringLiteral("/p/b.qzxp")));
    EXPECT_EQ(settings.GetMRUDocumentTopics(QStringLiteral("/p/a.qzxp")), QString());
}

TEST_F(UserSettingsTest, WorkspaceListKeepsFifteenNewestWithoutDuplicates)
{
    useSeed("empty");
    TQZUserRegSettings settings;
    // Sixteen adds into a list kept at fifteen push /w/0 out, leaving /w/15 first and /w/1 last.
    for (int index = 0; index < 16; ++index)
        settings.AddWorkspaceToMRU(QStringLiteral("/w/%1.qzxp").arg(index));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspaceCount")), QStringLiteral("15"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspace0")), QStringLiteral("/w/15.qzxp"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspace14")), QStringLiteral("/w/1.qzxp"));

    // Re-adding /w/7 with a topics suffix moves it to the top and stores only the path. The count
    // stays at 15 because it was a duplicate.
    settings.AddWorkspaceToMRU(QStringLiteral("/w/7.qzxp=topics"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspaceCount")), QStringLiteral("15"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspace0")), QStringLiteral("/w/7.qzxp"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspace1")), QStringLiteral("/w/15.qzxp"));

    // Removal shifts later entries up: /w/14 moves into slot 1.
    settings.RemoveWorkspaceFromMRU(QStringLiteral("/w/15.qzxp"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspaceCount")), QStringLiteral("14"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspace1")), QStringLiteral("/w/14.qzxp"));
}

TEST_F(UserSettingsTest, StoredWorkspacesAreReadCarefullyAndAShorterListDropsSurplusValuesUpToTheFirstGap)
{
    useSeed("full");
    makeFile(QStringLiteral("w0.qzxp"));
    makeFile(QStringLiteral("w1.qzxp"));
    TQZUserRegSettings settings;
    // The count bounds the list; empty and missing files are left out.
    EXPECT_EQ(workspaces(settings),
              QStringList({path(QStringLiteral("w0.qzxp")), path(QStringLiteral("w1.qzxp"))}));

    // Storing one entry writes count 1 and deletes the surplus values from slot 1 on.
    settings.StoreMRUWorkspaceDocuments({QStringLiteral("/x.qzxp")}, false);
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspaceCount")), QStringLiteral("1"));
    EXPECT_TRUE(RegistryValueExists(RegistryRootKey, QStringLiteral("MRUWorkspace0")));
    for (const char* gone : {"MRUWorkspace1", "MRUWorkspace2", "MRUWorkspace3", "MRUWorkspace4"})
        EXPECT_FALSE(RegistryValueExists(RegistryRootKey, QLatin1String(gone))) << gone;

    // Slot 3 is written behind empty slots 1 and 2, so later clearing stops at the gap and leaves
    // it.
    writeRootValue(QStringLiteral("MRUWorkspace3"), QStringLiteral("/after-a-gap.qzxp"));
    // With registry writing off nothing changes, and storing still ends.
    platform::registry::setWritingEnabled(false);
    settings.StoreMRUWorkspaceDocuments({}, false);
    platform::registry::setWritingEnabled(true);
    EXPECT_TRUE(RegistryValueExists(RegistryRootKey, QStringLiteral("MRUWorkspace0")));
    // With writing on again, an empty list removes slot 0 but keeps slot 3 behind the gap.
    settings.StoreMRUWorkspaceDocuments({}, false);
    EXPECT_FALSE(RegistryValueExists(RegistryRootKey, QStringLiteral("MRUWorkspace0")));
    EXPECT_TRUE(RegistryValueExists(RegistryRootKey, QStringLiteral("MRUWorkspace3")));
}

TEST_F(UserSettingsTest, WorkspacesOnlyUnderTheEarlierProductAreCopiedToOursOnce)
{
    useSeed("quorvel8");
    makeFile(QStringLiteral("a.qzxp"));
    TQZUserRegSettings settings;
    const QStringList expected = {path(QStringLiteral("a.qzxp")),
                                  QStringLiteral("\\\\server\\share\\b.qzxp")};
    // Workspaces found only under the legacy key are read and copied to our key. The share path is
    // kept without a file check.
    EXPECT_EQ(workspaces(settings), expected);
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspaceCount")), QStringLiteral("2"));
    EXPECT_EQ(rootValue(QStringLiteral("MRUWorkspace1")), QStringLiteral("\\\\server\\share\\b.qzxp"));

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(LegacyRegistryKey, false));
    // A zero legacy count changes nothing, because the list now comes from our key.
    ASSERT_TRUE(registry.WriteString(QStringLiteral("MRUWorkspaceCount"), QStringLiteral("0")));
    EXPECT_EQ(workspaces(settings), expected);
}

TEST_F(UserSettingsTest, AWorkspaceOnARemoteDriveCountsWithoutALook)
{
    useSeed("empty");
    TQZUserRegSettings settings;
    settings.StoreMRUWorkspaceDocuments(
        {QStringLiteral("/net/share/p.qzxp"), QStringLiteral("/local/p.qzxp")}, false);
    // The probe marks /net/share/ as remote, so that entry is kept without a look, while the
    // missing local file is dropped.
    SetRemovableOrRemoteDriveProbe(
        [](const QString& drive) { return drive == QLatin1String("/net/share/"); });
    const QStringList found = workspaces(settings);
    SetRemovableOrRemoteDriveProbe(nullptr);
    EXPECT_EQ(found, QStringList({QStringLiteral("/net/share/p.qzxp")}));
    // The kept entry really does not exist, which shows it was never checked.
    EXPECT_FALSE(FileExistsSafe(QStringLiteral("/net/share/p.qzxp"), false));
}

TEST_F(UserSettingsTest, CustomSymbolsComeFromOurKeyOrTheEarlierOne)
{
    useSeed("full");
    TQZUserRegSettings settings;
    // The stale entry shows that GetCustomSymbols replaces the list instead of appending to it.
    QStringList symbols = {QStringLiteral("stale")};
    settings.GetCustomSymbols(symbols);
    EXPECT_EQ(symbols, QStringList({QStringLiteral("€"), QStringLiteral("→")}));

    TRegistry remover;
    // Without our count, the symbols come from the other seeded key.
    DeleteUserRegistryValue(remover, RegistryRootKey, QStringLiteral("CustomSymbolCount"));
    settings.GetCustomSymbols(symbols);
    EXPECT_EQ(symbols, QStringList({QStringLiteral("§")}));

    // Storing writes our key, so the stored symbols win over the other key from now on.
    settings.StoreCustomSymbols({QStringLiteral("α"), QStringLiteral("β")});
    settings.GetCustomSymbols(symbols);
    EXPECT_EQ(symbols, QStringList({QStringLiteral("α"), QStringLiteral("β")}));
}

TEST_F(UserSettingsTest, VersionControlToolsAreRegisteredWhenEnabledAndConfigured)
{
    RecordingToolManager manager;
    manager.Tools[QStringLiteral("OLD")] = {};
    SetVersionControlToolManager(&manager);
    TQZUserRegSettings settings;
    settings.VersionControlSVNenabled = true;
    settings.VersionControlSVNexe = QStringLiteral("svn");
    settings.VersionControlSVNcmd = QStringLiteral("svn.cmd");
    settings.VersionControlSVNmerge = QStringLiteral("meld");
    settings.VersionControlGITenabled = true;
    settings.VersionControlCUSTOMenabled = true;
    settings.VersionControlCUSTOMcmd = QStringLiteral("custom.cmd");
    settings.VersionControlCUSTOMdir = QStringLiteral("_vc");
    settings.VersionControlCUSTOMdirLevels = 1;
    settings.ApplyVersionControlSettings();
    SetVersionControlToolManager(nullptr);

    // Git has no executable, so it is left out, and the old tool is gone.
    ASSERT_EQ(manager.Tools.keys(), QStringList({QStringLiteral("CUSTOM"), QStringLiteral("SVN")}));
    const RecordingToolManager::Tool& svn = manager.Tools[QStringLiteral("SVN")];
    EXPECT_EQ(svn.DisplayName, QStringLiteral("Subversion"));
    EXPECT_EQ(svn.CommandFile, QStringLiteral("svn.cmd"));
    EXPECT_EQ(svn.ExeName, QStringLiteral("svn"));
    EXPECT_EQ(svn.MergeTool, QStringLiteral("meld"));
    const RecordingToolManager::Tool& custom = manager.Tools[QStringLiteral("CUSTOM")];
    EXPECT_TRUE(custom.DisplayName.isEmpty());
    EXPECT_TRUE(custom.ExeName.isEmpty());

    QTemporaryDir root;
    for (const char* folder : {"wc/.svn", "wc/sub/deep", "plain", "_vc"})
        ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(folder)));
    // wc holds .svn, so its test runs a status action that succeeds. plain has no marker, and the
    // Actions list shows that no SVN action runs for it.
    EXPECT_TRUE(svn.Test(root.filePath(QStringLiteral("wc"))));
    EXPECT_FALSE(svn.Test(root.filePath(QStringLiteral("plain"))));
    // The custom marker is looked for in the folder and one parent.
    EXPECT_TRUE(custom.Test(root.filePath(QStringLiteral("plain"))));
    EXPECT_FALSE(custom.Test(root.filePath(QStringLiteral("wc/sub"))));
    EXPECT_EQ(manager.Actions, QStringList({QStringLiteral("SVN wc 4"), QStringLiteral("CUSTOM plain 4")}));

    manager.StatusSucceeds = false;
    // With the status action failing, a marked folder no longer counts.
    EXPECT_FALSE(svn.Test(root.filePath(QStringLiteral("wc"))));
}

TEST_F(UserSettingsTest, StoredListCountsAreReadAtMostAsLongAsTheListsAreKept)
{
    useSeed("empty");
    TQZUserRegSettings settings;
    const struct
    {
        const char* base;
        int most;
        std::function<QStringList()> read;
    } lists[] = {
        {"MRUWorkspace", 15, [&] { return workspaces(settings); }},
        {"MRUWorkspacePinned", 15, [&] { return workspaces(settings, true); }},
        {"CustomSymbol", 256,
         [&] {
             QStringList symbols;
             settings.GetCustomSymbols(symbols);
             return symbols;
         }},
    };
    // Paths on a share count as existing without a look; missing values are skipped.
    const auto value = [](int AIndex) {
        return QStringLiteral("\\\\server\\share\\%1.qzxp").arg(AIndex);
    };
    // Each list stores a count one past its limit and values at 0, limit-1 and limit. For
    // workspaces that is count 16 with values at 0, 14 and 15; reading stops at 15 entries, so
    // slot 15 is ignored and the empty slots between are skipped.
    for (const auto& list : lists) {
        const QString base = QLatin1String(list.base);
        {
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey(RegistryRootKey, true));
            registry.WriteString(base + QStringLiteral("Count"), QString::number(list.most + 1));
            // WriteString's result is not checked; a missed value would show in the comparison
            // below.
            for (const int index : {0, list.most - 1, list.most})
                registry.WriteString(base + QString::number(index), value(index));
        }
        EXPECT_EQ(list.read(), QStringList({value(0), value(list.most - 1)})) << list.base;
    }
}
