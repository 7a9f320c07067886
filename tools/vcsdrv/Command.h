#pragma once

#include "tools/driver/CommandDriver.h"
#include "vcs/QZDiff.h"

class TQZSvnClient;

#include <vector>

// Each group lives in its own file and is listed in main.cpp.
// Console processes and the outside version-control tools of the user settings.
std::span<const Command> ToolCommands();
// The folder watch and the Dropbox probe.
std::span<const Command> WatchCommands();
// Source-code-control providers.
std::span<const Command> SccCommands();
// The diff engine and file hashes.
std::span<const Command> DiffCommands();
// The Subversion client (with --svn).
std::span<const Command> SvnCommands();
// A bound folder's Team Foundation Server client, offline.
std::span<const Command> TfsCommands();
// "tfs connect|download|upload|fake ...": the TFS connector against a server.
int RunTfsConnect(const QStringList& arguments, QTextStream& out, QTextStream& err);
// "diff --window A B": the diffing window's rows, after the user's merge on a display.
int RunDiffWindow(const QString& AFileName1, const QString& AFileName2, QTextStream& out, QTextStream& err);
// "svn commit-dialog WC": the commit dialog over the working copy's changed and unversioned
// files; without a display it is answered with OK and the comment.
int RunSvnCommitDialog(TQZSvnClient& AClient, const QString& AComment);

// One row of a comparison: its kind and the line numbers of both sides, 0 where a side has none.
struct DiffRow
{
    TChangeKind kind;
    int line1;
    int line2;
};
// The rows as "= 1 1", "+ - 2", "- 3 -", "~ 4 4", then the counts of each kind.
void PrintDiffRows(const std::vector<DiffRow>& ARows, QTextStream& out);
