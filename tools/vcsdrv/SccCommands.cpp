/*
 * Implements the scc command. RunScc takes the action word and an optional registry folder, and
 * answers providers straight from the provider registry. For any other action it opens a session
 * through OpenSccSession and then sends the action to the open project. Opening the session
 * removes the connection options from the argument list, so whatever is left is treated as file
 * names. Exit codes are 0 on success, 1 when the operation fails and 2 for wrong arguments.
 */
#include "tools/vcsdrv/Command.h"

#include "core/delphi/Exceptions.h"
#include "platform/registry/Registry.h"
#include "vcs/QZSCCProject.h"
#include "vcs/QZSCCProvider.h"
#include "vcs/QZSCCRegistry.h"

#include <array>
#include <memory>

namespace {

// Indexed by flag ordinal: position N names TQZSCCQueryStatusFlags(N), so this order must follow
// that enumeration, and the array size bounds the loop in SccStatusText.
const std::array<const char*, 15> kSccStatusFlagNames{
    "sfInvalid",
    "sfNotControlled",
    "sfControlled",
    "sfCheckedOutByCurrentUser",
    "sfCheckedOutToAnotherUser",
    "sfCheckedOutExclusivelyToSomeone",
    "sfCheckedOutToMultipleUsers",
    "sfOutOfDate",
    "sfDeletedFromProject",
    "sfNoMoreVersionsAllowed",
    "sfHasBeenMerged",
    "sfSharedBetweenProjects",
    "sfSharedToExplicitVersion",
    "sfHasBeenModified",
    "sfCheckedOutToCurrentUser",
};

QString SccStatusText(TQZSCCQueryStatus AStatus)
{
    QStringList names;
    // Tests each ordinal from 0 to 14 in turn; a status holding flags 2 and 13 yields
    // "sfControlled,sfHasBeenModified".
    for (std::size_t flag = 0; flag < kSccStatusFlagNames.size(); ++flag) {
        if (AStatus.Contains(TQZSCCQueryStatusFlags(flag)))
            names << QString::fromLatin1(kSccStatusFlagNames[flag]);
    }
    // An empty set prints a single dash, so every status line keeps exactly two fields.
    return names.isEmpty() ? QStringLiteral("-") : names.join(u',');
}

// A provider with one open project, as the project store binds one.
struct SccSession
{
    // Owns the provider; Project comes from Provider->AddProject and is not deleted by the
    // session.
    std::unique_ptr<TQZSCCProvider> Provider;
    TQZSCCProject* Project = nullptr;
};

// Removes each option it reads from AArguments, so RunScc sees only the remaining names
// afterwards. Returns 2 when --server or --local is missing, 1 when the provider has no server
// library or the project fails to open, and 0 with ASession filled otherwise.
int OpenSccSession(QStringList& AArguments, SccSession& ASession, QTextStream& out, QTextStream& err)
{
    QString provider = TakeOption(AArguments, QStringLiteral("--provider"));
    const QString server = TakeOption(AArguments, QStringLiteral("--server"));
    const QString local = TakeOption(AArguments, QStringLiteral("--local"));
    QString project = TakeOption(AArguments, QStringLiteral("--project"));
    QString user = TakeOption(AArguments, QStringLiteral("--user"));
    if (server.isEmpty() || local.isEmpty()) {
        err << "scc: --server and --local are needed\n";
        return 2;
    }
    // Without --provider the first registered provider is used; with none registered, value(0)
    // gives an empty name instead of failing.
    if (provider.isEmpty())
        provider = ReadSCCProviderNames().value(0);
    if (project.isEmpty())
        project = QStringLiteral("vcsdrv");
    if (user.isEmpty())
        user = QStringLiteral("vcsdrv");
    const QString library = ReadSCCProviderServerPath(provider);
    if (library.isEmpty()) {
        err << "scc: provider \"" << provider << "\" is not installed\n";
        return 1;
    }
    // The provider must exist before the project, since the project is obtained from it by binding
    // the local folder.
    ASession.Provider = std::make_unique<TQZSCCProvider>(provider, library, 0, user);
    ASession.Project = ASession.Provider->AddProject(local);
    // An open failure goes to out, not err, in the same shape as a failed result line, so readers
    // of standard output see the error text.
    if (!ASession.Project->OpenProject(server, project, user, QString())) {
        out << "open false: " << ASession.Project->LastError() << '\n';
        return 1;
    }
    return 0;
}

// Maps success to exit code 0 or 1 and appends the project's LastError only on failure.
int PrintSccResult(bool AOk, const TQZSCCProject& AProject, QTextStream& out)
{
    out << "result " << (AOk ? "true" : "false");
    if (!AOk)
        out << ": " << AProject.LastError();
    out << '\n';
    return AOk ? 0 : 1;
}

int RunScc(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    // takeFirst assumes at least one argument, as the command table's minimum of 1 declares.
    const QString action = rest.takeFirst();
    const QString registry = TakeOption(rest, QStringLiteral("--registry"));
    // The registry folder is set before any provider lookup, so both the providers listing and
    // session opening read from it.
    if (!registry.isEmpty())
        platform::registry::setRegistryFolder(registry);
    if (action == QLatin1String("providers")) {
        for (const QString& name : ReadSCCProviderNames())
            out << name << '\t' << ReadSCCProviderServerPath(name) << '\n';
        return 0;
    }
    SccSession session;
    if (const int failed = OpenSccSession(rest, session, out, err))
        return failed;
    TQZSCCProject& project = *session.Project;
    // The batch operations take one newline-joined string of names; status instead queries each
    // name separately.
    const QString names = rest.join(u'\n');
    if (action == QLatin1String("status")) {
        for (const QString& name : rest)
            out << name << ' ' << SccStatusText(project.GetFileStatus(name)) << '\n';
        return 0;
    }
    if (action == QLatin1String("checkout"))
        return PrintSccResult(project.CheckoutFiles(names, QString()), project, out);
    if (action == QLatin1String("checkin"))
        return PrintSccResult(project.CheckInFiles(names, QString()), project, out);
    if (action == QLatin1String("get-optimized"))
        return PrintSccResult(
            project.GetFilesOptimized(names.isEmpty() ? project.UserDirectory() + u'/' : names), project,
            out);
    err << "scc: unknown action \"" << action << "\"\n";
    return 2;
}

// The action word is the one required argument; everything else is options and names.
const Command kSccCommands[] = {
    {"scc",
     "providers|status|checkout|checkin|get-optimized [--registry DIR] [--provider NAME] --server DIR "
     "--local DIR [--project P] [--user U] [NAMES...]: source-code-control providers of the machine and "
     "operations on one project (get-optimized without names refreshes the whole local folder)",
     1, 1000000, RunScc},
};

} // namespace

// The span views static storage, so it stays valid for the program's lifetime.
std::span<const Command> SccCommands()
{
    return kSccCommands;
}
