/*
 * Checks the SCC layer below the project: status and capability bits turned into flag sets, vendor
 * detection from provider names, provider lookup in a registry folder, and TQZSCCProvider itself.
 * The fixture loads the test provider at the interface version named in the server state, and the
 * tests then inspect SCCCheck's result texts, the entry points bound for each version, project
 * bookkeeping and vendor-specific behaviour. Each registry test points the registry at a folder of
 * its own and resets it to an empty path at the end.
 */
#include "SccTestProject.h"

#include "core/delphi/Exceptions.h"
#include "platform/registry/Registry.h"
#include "tests/support/RegistrySeed.h"
#include "vcs/QZSCCRegistry.h"
#include "vcs/QZSCCTypes.h"

#include <QFileInfo>

// -1 gives the invalid flag on its own; 0x1000 yields checked-out-by-current-user without the
// controlled bit, so each bit maps to its flag independently.
TEST(SccTypes, StatusBitsMapToFlags)
{
    struct Case
    {
        qint32 status;
        TQZSCCQueryStatus expected;
    };
    const Case cases[] = {
        {-1, {sfInvalid}},
        {0, {}},
        {0x1, {sfControlled}},
        {0x3, {sfControlled, sfCheckedOutByCurrentUser}},
        {0x1000, {sfCheckedOutByCurrentUser}},
        {0x41, {sfControlled, sfDeletedFromProject}},
        {0x0C, {sfCheckedOutToAnotherUser, sfCheckedOutExclusivelyToSomeone}},
        {0x0FF0,
         {sfCheckedOutToMultipleUsers, sfOutOfDate, sfDeletedFromProject, sfNoMoreVersionsAllowed,
          sfHasBeenMerged, sfSharedBetweenProjects, sfSharedToExplicitVersion, sfHasBeenModified}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCCStatusToQueryStatus(c.status).Bits(), c.expected.Bits()) << c.status;
}

// Four bits go in and only three flags come out, so a set bit that matches no listed capability is
// dropped rather than mapped.
TEST(SccTypes, CapabilityBitsKeepOnlyListedFlagsAndVendorsComeFromTheName)
{
    const TQZSCCProviderCapabilities caps =
        SCCCapabilitiesFromBits(0x40000000 | 0x8000 | 0x800000 | 0x100000);
    EXPECT_EQ(caps.Bits(), TQZSCCProviderCapabilities({pcReEntrant, pcSccTextOut, pcIgnoreCase}).Bits());

    // The vendor is chosen by the provider's name; a name matching no known vendor gives
    // qzpvUnknown.
    EXPECT_EQ(ProviderVendorFromName(QStringLiteral("Microsoft Team Test")), qzpvMicrosoftVSS);
    EXPECT_EQ(ProviderVendorFromName(QStringLiteral("PushOk Test")), qzpvPushOk);
    EXPECT_EQ(ProviderVendorFromName(QStringLiteral("QZ Test SCC")), qzpvUnknown);
}

TEST(SccRegistry, ProvidersAndTheirLibraryComeFromTheMachineRoot)
{
    QTemporaryDir home;
    const QString registry = home.path() + QStringLiteral("/registry");
    // The seed is copied with /opt/scc filled in as the library folder, which is why the server
    // path below expected under /opt/scc.
    ASSERT_TRUE(CopyRegistrySeed(QStringLiteral(LINGROVE_TEST_DATA "/vcs/registry"), registry,
                                 QStringLiteral("/opt/scc")));
    platform::registry::setRegistryFolder(registry);

    EXPECT_EQ(ReadSCCProviderNames(), QStringList{QStringLiteral("QZ Test SCC")});
    EXPECT_TRUE(AnySCCProviderInstalled());
    // The provider is looked up with its name in another case and still found; an unknown name
    // gives an empty path rather than an error.
    EXPECT_EQ(ReadSCCProviderServerPath(QStringLiteral("qz test scc")),
              QStringLiteral("/opt/scc/libqztestscc.so"));
    EXPECT_EQ(ReadSCCProviderServerPath(QStringLiteral("Other")), QString());

    // A folder without the seeded keys lists no providers at all.
    platform::registry::setRegistryFolder(home.path() + QStringLiteral("/empty"));
    EXPECT_TRUE(ReadSCCProviderNames().isEmpty());
    EXPECT_FALSE(AnySCCProviderInstalled());
    platform::registry::setRegistryFolder(QString());
}

using SccProvider = SccTestProject;

// Before each code LastError is set to "stale" to show that SCCCheck replaces it. Codes from 1 to
// 7 land in LastInfo with LastError cleared; negative codes and 8 land in LastError with LastInfo
// cleared. The result is true exactly when the code is not negative, so 8 counts as success while
// still leaving error text.
TEST_F(SccProvider, EachResultCodeGivesItsTextInLastErrorOrLastInfo)
{
    Open();
    struct Case
    {
        qint32 code;
        const char* text;
    };
    const Case cases[] = {
        {1, "The provider supports advanced options for the command"},
        {2, "Operation was cancelled"},
        {3, "Project created"},
        {4, "File not affected"},
        {5, "The version control system actually modified the on-disk file during the history"},
        {6, "The file on disk is different from the file in source code control"},
        {7, "Share subproject ok"},
        {8, "Undefined error or warning"},
        {-1, "Project could not be initialized"},
        {-2, "Project is unknown to SCCS"},
        {-3, "Could not create project"},
        {-4, "User has not checked-out the file so it can not be checked in"},
        {-5, "User already has file checked-out"},
        {-6, "File is locked prohibiting creation of new versions"},
        {-7, "Someone else has done an exclusive checkout on this file"},
        {-8, "Problem accessing the SCC system, network or contention problem. Try later"},
        {-9, "Check-in could not be performed because another user has checked-in ahead"},
        {-10, "The selected file is already under source code control"},
        {-11, "The selected file is not under source code control"},
        {-12, "Cannot remove a file that the user currently has checked-out"},
        {-13, "Specified an invalid version or date/time"},
        {-14, "The source code control system does not support this operation"},
        {-15, "Non-specific failure, no action was taken"},
        {-16, "Operation not performed"},
        {-17, "The type of the file (e.g. binary) is not one supported by the source code control system"},
        {-18, "File has been auto-merged, but has not been checked in pending user verification"},
        {-19, "File has been auto-merged, but has not been checked in due to a merge conflict which must be "
              "manually resolved"},
        {-20, "Shell failure"},
        {-21, "User could not login to SCC provider"},
        {-22, "Project already open"},
        {-23, "Invalid project syntax"},
        {-24, "Invalid or unusable file path"},
        {-25, "No project is currently open"},
        {-26, "The user is not allowed to perform this operation"},
        {-27, "File syntax error"},
        {-28, "Local file not found"},
        {-29, "Connection failure"},
        {-30, "Undefined error or warning"},
    };
    for (const Case& c : cases) {
        provider->SetLastError(QStringLiteral("stale"));
        const bool ok = provider->SCCCheck(c.code);
        // ok follows the sign only, so code 8 returns true here although its text goes to
        // LastError.
        EXPECT_EQ(ok, c.code >= 0) << c.code;
        const bool error = c.code < 0 || c.code > 7;
        EXPECT_EQ(error ? provider->LastError() : provider->LastInfo(), QString::fromLatin1(c.text))
            << c.code;
        EXPECT_TRUE((error ? provider->LastInfo() : provider->LastError()).isEmpty()) << c.code;
    }
    // Code 0 gives no text, so after the -30 case both LastError and LastInfo end up empty.
    EXPECT_TRUE(provider->SCCCheck(0));
    EXPECT_TRUE(provider->LastError().isEmpty() && provider->LastInfo().isEmpty());
}

// Version 1.1 binds neither batch export, 1.2 binds SccBeginBatch and SccEndBatch, and 1.3 adds
// SccEnumChangedFiles, SccDirDiff and SccBackgroundGet; the capabilities the test provider reports
// are the same for all three.
TEST_F(SccProvider, InitializeReportsCapabilitiesAndVersionGatesTheLaterExports)
{
    struct Case
    {
        const char* version;
        const char* text;
        bool batch;
        bool changedFiles;
    };
    for (const Case& c : {Case{"1.1", "1.1", false, false}, Case{"1.2", "1.2", true, false},
                          Case{"1.3", "1.3", true, true}}) {
        WriteState(QStringLiteral("{\"version\": \"%1\"}").arg(QLatin1String(c.version)).toUtf8());
        Open();
        EXPECT_EQ(provider->Version(), QLatin1String(c.text));
        const platform::scc::SccEntryPoints& e = provider->EntryPoints();
        EXPECT_EQ(e.SccBeginBatch != nullptr && e.SccEndBatch != nullptr, c.batch) << c.version;
        EXPECT_EQ(e.SccEnumChangedFiles != nullptr && e.SccDirDiff != nullptr &&
                      e.SccBackgroundGet != nullptr,
                  c.changedFiles)
            << c.version;
        EXPECT_TRUE(provider->ProviderCapabilities().Contains(pcSccPopulateList));
        EXPECT_TRUE(provider->ProviderCapabilities().Contains(pcReEntrant));
        EXPECT_FALSE(provider->ProviderCapabilities().Contains(pcSccRename));
        // The provider is reset so that the next round loads it afresh with the next version.
        provider.reset();
    }
}

// A library path that cannot be loaded makes the constructor throw EQZException with this fixed
// message, so no half-built provider is left behind.
TEST_F(SccProvider, AMissingLibraryRaisesTheLoadText)
{
    try {
        TQZSCCProvider broken(QStringLiteral("QZ Test SCC"), QStringLiteral("/nonexistent/libscc.so"), 0,
                              QStringLiteral("tester"));
        FAIL() << "no exception";
    } catch (const EQZException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("SCC DLL Loadlibrary failed"));
    }
}

// Open already added the local folder's project, so the count is 2. Removing by folder ignores
// case, and a folder with no project is ignored.
TEST_F(SccProvider, ProjectsAreAddedAndRemovedByFolderIgnoringCase)
{
    Open();
    provider->AddProject(QStringLiteral("/tmp/Other"));
    ASSERT_EQ(provider->ProjectCount(), 2);
    provider->RemoveProject(QStringLiteral("/TMP/other"));
    ASSERT_EQ(provider->ProjectCount(), 1);
    EXPECT_EQ(provider->GetProject(0)->UserDirectory(), Local());
    provider->RemoveProject(QStringLiteral("/nowhere"));
    EXPECT_EQ(provider->ProjectCount(), 1);
    provider->CloseAllProjects();
    EXPECT_EQ(provider->ProjectCount(), 0);
}

// The hook supplies the application window to a project opened without one; a PushOk provider
// leaves the handle at 0, even for a project it adds later.
TEST_F(SccProvider, AProjectWithoutWindowTakesTheApplicationWindowButForPushOk)
{
    SCCApplicationWindowHook() = [] {
        return quintptr(4242);
    };
    EXPECT_EQ(Open().WinHandle(), quintptr(4242));
    EXPECT_EQ(Open(QStringLiteral("PushOk Test")).WinHandle(), quintptr(0));
    EXPECT_EQ(provider->AddProject(QStringLiteral("/tmp/x"))->WinHandle(), quintptr(0));
    // The hook is reset so that later tests get no window from it.
    SCCApplicationWindowHook() = nullptr;
}

// For each vendor, GetFileList on two folders gives both files with their full local names and
// status 1. The Microsoft provider gets one SccPopulateList call per folder while the others get
// one for both, and after GetProjectPath only the QVCS provider leaves a project name, "default".
TEST_F(SccProvider, VendorRulesForListingAndProjectPaths)
{
    struct Case
    {
        const char* provider;
        int listCalls;
        const char* projectName;
    };
    const Case cases[] = {
        {"Microsoft Test", 2, ""},
        {"QZ Test SCC", 1, ""},
        {"QVCS Test", 1, "default"},
    };
    for (const Case& c : cases) {
        TQZSCCProject& project = Open(QString::fromLatin1(c.provider));
        Write(Server() + QStringLiteral("/one/a.xml"), "a");
        Write(Server() + QStringLiteral("/two/b.xml"), "b");
        ClearCalls();
        TQZSCCFileList files;
        ASSERT_TRUE(project.GetFileList(QStringLiteral("one;two"), files));
        EXPECT_EQ(Calls(QStringLiteral("SccPopulateList")).size(), c.listCalls) << c.provider;
        // Every vendor keeps what each call listed.
        ASSERT_EQ(files.size(), 2) << c.provider;
        EXPECT_EQ(files[1].FileName, Local() + QStringLiteral("/two/b.xml"));
        EXPECT_EQ(files[1].Status, 1);

        // The name is cleared first so that the value checked below comes from GetProjectPath
        // alone.
        project.SetProjectName(QString());
        ASSERT_TRUE(project.GetProjectPath(true));
        EXPECT_EQ(project.ProjectName(), QLatin1String(c.projectName)) << c.provider;
    }
}
