/*
 * Drives the Subversion client for the svn command. RunSvn first checks that Subversion support is
 * switched on and takes an optional --config folder for the client. It then calls RunSvnAction
 * inside a try block, so any std::exception becomes an error line and exit code 1. checkout and
 * import need no working copy. Every other action first points the client at the absolute
 * working-copy path. Apart from status, which prints all items, those actions then make their
 * change, refresh the items and print only the changed ones. A return of 2 means wrong arguments,
 * and RunSvn reports it once.
 */
#include "tools/vcsdrv/Command.h"

#include "platform/svn/SvnError.h"
#include "vcs/QZSvnClient.h"
#include "vcs/QZSvnSupport.h"

#include <QDir>
#include <QFileInfo>

// svn ACTION ...: the Subversion client as the project store drives it, with --svn.
//   status WC                      every item below WC as "<status> <relative path>"
//   add|delete|revert WC FILE...   then the changed items of WC
//   commit WC MESSAGE [PATH...]    "committed", then the changed items
//   update WC [PATH...]            then the changed items
//   checkout URL DEST              then the items of DEST
//   import PATH URL [--recheckout]
//   lock|unlock WC FILE... [--comment TEXT]
//   resolve WC FILE mine-full|theirs-full|base|merged|postpone
//   commit-dialog WC [--comment TEXT]  the commit dialog, then the changed items
// Libsvn's configuration lives in --config DIR when given.
namespace {

using platform::svn::TSvnItem;

// Walks the tree depth first, printing a parent before its children. The root, with an empty
// relative path, is never printed. With AChangedOnly, items whose text status is normal are
// skipped, but their children are still visited.
void PrintItems(TSvnItem* AItem, bool AChangedOnly, QTextStream& out)
{
    if (!AItem)
        return;
    if (!AItem->RelativePath().isEmpty() && (!AChangedOnly || AItem->TextStatus() != svnWcStatusNormal))
        out << SvnStatusKindName(AItem->TextStatus()) << ' ' << AItem->RelativePath() << '\n';
    for (const auto& child : AItem->Children())
        PrintItems(child.get(), AChangedOnly, out);
}

// Resolves each path against the current directory, keeping order and duplicates.
QStringList Absolute(const QStringList& APaths)
{
    QStringList paths;
    for (const QString& path : APaths)
        paths << QFileInfo(path).absoluteFilePath();
    return paths;
}

// Returns the position of AName in this list, or -1 when unknown. The position is cast straight to
// TSvnWcConflictChoice, so the order must match that enumeration; for example "base" gives 1.
int ConflictChoice(const QString& AName)
{
    const QStringList names{QStringLiteral("postpone"),        QStringLiteral("base"),
                            QStringLiteral("theirs-full"),     QStringLiteral("mine-full"),
                            QStringLiteral("theirs-conflict"), QStringLiteral("mine-conflict"),
                            QStringLiteral("merged")};
    return int(names.indexOf(AName));
}

int RunSvnAction(TQZSvnClient& AClient, const QString& AAction, QStringList AArguments, QTextStream& out,
                 QTextStream& err)
{
    if (AAction == QLatin1String("checkout")) {
        // Checkout needs exactly a URL and a destination. The absolute destination then becomes
        // the client's path, so every item of the fresh copy prints.
        if (AArguments.size() != 2)
            return 2;
        const QString dest = QFileInfo(AArguments[1]).absoluteFilePath();
        AClient.SvnCheckout(AArguments[0], dest);
        AClient.SetSvnPath(dest);
        PrintItems(AClient.SvnItems(), false, out);
        return 0;
    }
    if (AAction == QLatin1String("import")) {
        // removeAll returns how many were removed, so --recheckout may stand anywhere and may be
        // repeated.
        const bool recheckout = AArguments.removeAll(QStringLiteral("--recheckout")) > 0;
        if (AArguments.size() != 2)
            return 2;
        AClient.SvnImport(QFileInfo(AArguments[0]).absoluteFilePath(), AArguments[1], recheckout);
        out << "imported\n";
        return 0;
    }
    // --comment is removed before the working copy is read, so it may stand anywhere among the
    // arguments; actions that do not use it simply ignore it.
    const QString comment = TakeOption(AArguments, QStringLiteral("--comment"));
    if (AArguments.isEmpty())
        return 2;
    // From here the first remaining argument is always the working copy, made absolute and set as
    // the client's path before any action runs.
    const QString workingCopy = QFileInfo(AArguments.takeFirst()).absoluteFilePath();
    AClient.SetSvnPath(workingCopy);
    if (AAction == QLatin1String("status")) {
        PrintItems(AClient.SvnItems(), false, out);
        return 0;
    }
    if (AAction == QLatin1String("commit")) {
        if (AArguments.isEmpty())
            return 2;
        const QString message = AArguments.takeFirst();
        // With no paths after the message, the whole working copy is committed.
        AClient.SvnCheckin(AArguments.isEmpty() ? QStringList{workingCopy} : Absolute(AArguments), message,
                           true);
        out << "committed\n";
    } else if (AAction == QLatin1String("commit-dialog")) {
        RunSvnCommitDialog(AClient, comment);
    } else if (AAction == QLatin1String("update")) {
        AClient.SvnUpdate(AArguments.isEmpty() ? QStringList{workingCopy} : Absolute(AArguments), true,
                          nullptr);
    } else if (AArguments.isEmpty()) {
        // Only the file actions below reach here with no files left, since they all need at least
        // one. An unknown action given without files also ends here, as wrong arguments.
        return 2;
    } else if (AAction == QLatin1String("add")) {
        AClient.SvnAdd(Absolute(AArguments), false, nullptr);
    } else if (AAction == QLatin1String("delete")) {
        AClient.SvnDelete(Absolute(AArguments), false, nullptr);
    } else if (AAction == QLatin1String("revert")) {
        AClient.SvnRevert(Absolute(AArguments));
    } else if (AAction == QLatin1String("lock")) {
        AClient.SvnLock(Absolute(AArguments), comment);
        out << "locked\n";
    } else if (AAction == QLatin1String("unlock")) {
        AClient.SvnUnLock(Absolute(AArguments), comment);
        out << "unlocked\n";
    } else if (AAction == QLatin1String("resolve")) {
        // resolve takes exactly a file and a choice word; any other count, or an unknown word,
        // gives -1 and so wrong arguments.
        const int choice = AArguments.size() == 2 ? ConflictChoice(AArguments[1]) : -1;
        if (choice < 0)
            return 2;
        AClient.SvnResolve(QFileInfo(AArguments[0]).absoluteFilePath(), TSvnWcConflictChoice(choice));
    } else {
        err << "svn: unknown action " << AAction << '\n';
        return 2;
    }
    // Items are refreshed after the change so the printout reflects it; status returns earlier
    // without this step.
    AClient.SvnRefreshItems();
    PrintItems(AClient.SvnItems(), true, out);
    return 0;
}

int RunSvn(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Checked before anything else; by its message, the switch is turned on by --svn given ahead
    // of the command.
    if (!SvnSupportSwitch()) {
        err << "svn: Subversion support is off; give --svn first\n";
        return 2;
    }
    QStringList options = arguments;
    const QString configDir = TakeOption(options, QStringLiteral("--config"));
    // --config is removed first, so the action is the first word left after it.
    const QString action = options.takeFirst();
    TQZSvnClient client(configDir);
    try {
        const int result = RunSvnAction(client, action, options, out, err);
        if (result == 2)
            err << "svn " << action << ": wrong arguments\n";
        return result;
    } catch (const std::exception& error) {
        // Standard output is flushed before the error line, so item lines already written come out
        // ahead of it when both streams share a terminal.
        out.flush();
        err << "svn: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}

// The action word is the only required argument.
const Command kSvnCommands[] = {
    {"svn",
     "[--config DIR] "
     "status|add|delete|revert|commit|commit-dialog|update|checkout|import|lock|unlock|resolve ...",
     1, 1000, RunSvn},
};

} // namespace

std::span<const Command> SvnCommands()
{
    return kSvnCommands;
}
