// qzsession: the compare tree of two or three projects as text, copies of the
// demonstration projects, synchronization of a translation with its master, the shell's
// project-file helpers, translation packages, new language siblings and the bulk translation
// of a translation, for checks from the shell.
#include "tests/support/TreePrinter.h"
#include "tools/driver/CommandDriver.h"
#include "tools/qzsession/PackageCommands.h"
#include "tools/qzsession/ProjectFileCommands.h"
#include "tools/qzsession/TranslateCommand.h"

#include "core/QZHooks.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"
#include "session/SessionModel.h"
#include "session/SessionSync.h"
#include "tests/support/DemoProjects.h"
#include "topic/QZTopicStartup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Opens two or three projects into one session, each with the true flag, compares them by content
// when --content is given and prints the compare tree.
int Tree(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList projects = arguments;
    // --content may stand anywhere; the remaining names give the sides in argument order.
    const bool byContent = projects.removeAll(QStringLiteral("--content")) > 0;
    if (projects.size() < 2 || projects.size() > 3) {
        err << "qzsession: tree needs two or three project files\n";
        return 2;
    }
    QZShowMessageHook = [&err](void*, int, const QString& AText) {
        err << "qzsession: " << AText << '\n';
    };
    TSessionModel session;
    session.SetColumnCount(int(projects.size()));
    session.SetIsUpdating(true);
    for (int side = 0; side < projects.size(); ++side)
        session.OpenProject(side, QFileInfo(projects[side]).absoluteFilePath(), true);
    session.SetIsUpdating(false);
    if (byContent)
        session.CompareBy(cfContent);
    session.DoCompareTree(nullptr);
    PrintCompareTree(session, out);
    return 0;
}

int Demo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString target = QFileInfo(arguments[0]).absoluteFilePath();
    if (!TDemoProjects::CopyTo(target)) {
        err << "qzsession: cannot copy the demonstration projects to " << target << '\n';
        return 1;
    }
    for (const char* project : {"manual_en_v1", "manual_en", "manual_de"})
        out << target << '/' << project << '/' << project << ".qzxp\n";
    return 0;
}

// Every part but the search path, as the dialog proposes; the options follow the flags.
int Sync(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    // take removes a flag together with the value after it. If the flag is absent or is the last
    // argument, it returns a null string and leaves rest unchanged. For example, [m, t, --by,
    // time] gives "time" and leaves [m, t].
    const auto take = [&rest](const QString& AFlag) {
        const int at = int(rest.indexOf(AFlag));
        if (at < 0 || at + 1 >= rest.size())
            return QString();
        const QString value = rest[at + 1];
        rest.remove(at, 2);
        return value;
    };
    const QString older = take(QStringLiteral("--older"));
    const QString by = take(QStringLiteral("--by"));
    const QString reportFile = take(QStringLiteral("--report"));
    const bool overwrite = rest.removeAll(QStringLiteral("--overwrite")) > 0;
    // Exactly the master and the translation must remain, --report is required, and --by may only
    // be time or content.
    if (rest.size() != 2 || reportFile.isEmpty() || (!by.isEmpty() && by != u"time" && by != u"content")) {
        err << "qzsession: sync needs a master, a translation and --report <file>\n";
        return 2;
    }
    QZShowMessageHook = [&err](void*, int, const QString& AText) {
        err << "qzsession: " << AText << '\n';
    };
    QStringList projects = rest;
    // An --older file becomes side 0, which moves the master and the translation to sides 1 and 2;
    // the translation is always the last side.
    if (!older.isEmpty())
        projects.prepend(older);
    TSessionModel session;
    session.SetColumnCount(int(projects.size()));
    session.SetIsUpdating(true);
    for (int side = 0; side < projects.size(); ++side)
        session.OpenProject(side, QFileInfo(projects[side]).absoluteFilePath(), side < projects.size() - 1);
    session.SetIsUpdating(false);
    TSessionOptions options{coSyncTOC,         coSyncTopics,          coSyncBaggage,   coSyncStyles,
                            coSyncHelpContext, coSyncConfig,          coSyncVariables, coSyncBuilds,
                            coSyncStatus,      coApplyTranslateOnCopy};
    if (overwrite)
        options.Include(coOverwrite);
    // Timestamps are compared when --by time is given, or with no --by and only two projects. With
    // --older and no --by, or with --by content, this option is left out.
    if (by == u"time" || (by.isEmpty() && projects.size() == 2))
        options.Include(coSyncCompareTimestamp);
    QString report;
    Synchronize(session, options, report);
    QFile file(reportFile);
    // The report is written before the save, so a failed write exits 1 without saving the
    // translation.
    if (!file.open(QIODevice::WriteOnly) || file.write(report.toUtf8()) < 0) {
        err << "qzsession: cannot write " << reportFile << '\n';
        return 1;
    }
    if (!session.InternalSave(session.RightSide())) {
        err << "qzsession: cannot save the translation\n";
        return 1;
    }
    out << reportFile << '\n';
    return 0;
}

// sync's minimum of 4 is the two files plus --report and its value. Its maximum of 9 adds --older
// and --by with their values and --overwrite.
const Command kCommands[] = {
    {"tree", "<project> <project> [<project>] [--content]", 2, 4, Tree},
    {"demo", "<folder>", 1, 1, Demo},
    {"sync", "<master> <translation> [--older <file>] [--overwrite] [--by time|content] --report <file>", 4,
     9, Sync},
};

} // namespace

int main(int argc, char** argv)
{
    // Previews draw with widgets but need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TQZXmlDAL::Register();
    StartRepositoryServices();
    InitializeTopicUnit();
    const int code =
        RunCommandDriver(QStringLiteral("qzsession"),
                         {kCommands, ProjectFileCommands(), PackageCommands(), TranslateCommands()},
                         QCoreApplication::arguments().mid(1));
    // Stopped only after the driver returns, so every command runs while the repository services
    // are started.
    StopRepositoryServices();
    return code;
}
