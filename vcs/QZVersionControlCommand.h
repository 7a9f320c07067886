#pragma once

#include "project/store/QZVersionControlTools.h"

#include <QString>
#include <QStringList>

struct TQZVersionControlToolItem
{
    QString Code;
    QString DisplayName;
    QString CommandFile;
    QString ExeName;
    QString MergeTool;
    // Kept; an action runs in its own path.
    QString HomeDirectory;
    TQZVersionControlIsPathVersionizedProc TestProc;
};

// How an action of a tool starts: the command file itself when it may be executed, else the
// shell reading it, and then one argument each for the verb, the executable, the path and the
// merge tool. No shell ever reads the arguments; Shown is the quoted line the window shows.
struct TQZVersionControlCommandLine
{
    QString Program;
    QStringList Arguments;
    QString Shown;
};

// The path loses a trailing delimiter; the command file is found with any letter case.
TQZVersionControlCommandLine BuildVersionControlCommand(const TQZVersionControlToolItem& ATool,
                                                        const QString& APath,
                                                        TQZVersionControlActionKind AKind);
// APath without a trailing "/" or "\" (the root stays).
QString StripTrailingDelimiter(const QString& APath);
