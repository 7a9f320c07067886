/*
 * Builds the program, the arguments and the quoted display line for one action of an outside
 * version-control tool; the manager then starts the result through its console runner.
 */
#include "vcs/QZVersionControlCommand.h"

#include "platform/fs/FileSystem.h"

#include <QFileInfo>

namespace {

// An action kind outside these five gives an empty verb.
QString actionVerb(TQZVersionControlActionKind AKind)
{
    switch (AKind) {
    case qzvakGet:
        return QStringLiteral("GET");
    case qzvakSync:
        return QStringLiteral("SYNC");
    case qzvakCheckout:
        return QStringLiteral("CHECKOUT");
    case qzvakCheckin:
        return QStringLiteral("CHECKIN");
    case qzvakStatus:
        return QStringLiteral("STATUS");
    }
    return QString();
}

QString quotedArgument(const QString& AText)
{
    return u'"' + AText + u'"';
}

} // namespace

QString StripTrailingDelimiter(const QString& APath)
{
    QString path = APath;
    // The loop stops at one character, so "/" stays "/" while "a//" becomes "a".
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

TQZVersionControlCommandLine BuildVersionControlCommand(const TQZVersionControlToolItem& ATool,
                                                        const QString& APath,
                                                        TQZVersionControlActionKind AKind)
{
    const QString path = StripTrailingDelimiter(APath);
    const QString verb = actionVerb(AKind);
    // Only these three actions pass the merge tool, and only when the tool names an executable.
    const bool withMerge = AKind == qzvakSync || AKind == qzvakCheckout || AKind == qzvakCheckin;
    // Made absolute here: the action runs in its own path.
    const QString commandFile = QFileInfo(platform::fs::resolvePath(ATool.CommandFile)).absoluteFilePath();

    TQZVersionControlCommandLine line;
    const QFileInfo file(commandFile);
    // A command file that is not an executable regular file is handed to /bin/sh as its first
    // argument.
    if (file.isFile() && file.isExecutable()) {
        line.Program = file.absoluteFilePath();
    } else {
        line.Program = QStringLiteral("/bin/sh");
        line.Arguments.append(commandFile);
    }
    line.Arguments.append(verb);
    // The shown line starts with the command file as registered, not its absolute path, and it
    // quotes only the executable, the path and the merge tool.
    QStringList shown{ATool.CommandFile, verb};
    if (!ATool.ExeName.isEmpty()) {
        line.Arguments.append(ATool.ExeName);
        shown.append(quotedArgument(ATool.ExeName));
    }
    line.Arguments.append(path);
    shown.append(quotedArgument(path));
    if (!ATool.ExeName.isEmpty() && withMerge) {
        if (!ATool.MergeTool.isEmpty())
            line.Arguments.append(ATool.MergeTool);
        // With ExeName "svn", no merge tool, path "/w/" and SYNC, Arguments gets SYNC, svn, /w,
        // while Shown gets an empty last entry and so ends in a space.
        shown.append(ATool.MergeTool.isEmpty() ? QString() : quotedArgument(ATool.MergeTool));
    }
    line.Shown = shown.join(u' ');
    return line;
}
