/*
 * Splits a file link's parameter text into arguments, words the question asked before a program
 * starts, and tests a link. Addresses with a scheme open through the shell, existing
 * non-executable files open as documents, and executables start only after the question is
 * answered with Yes. FileTest supplies the path and name fields joined, the parameter field, and
 * the current project file that relative paths count from.
 */
#include "editor/dialogs/UInsertHotspotFileTest.h"

#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/uQZCommonFiles.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

// Blanks and tabs outside quotes end an argument. Example: a "b c" "say ""hi""" gives three
// arguments: a, then b c, then say "hi".
QStringList SplitHotspotParameters(const QString& AParameters)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < AParameters.size(); ++i) {
        const QChar c = AParameters[i];
        if (c == u'"') {
            // A doubled quote inside quotes yields one literal quote and skips the second.
            if (quoted && i + 1 < AParameters.size() && AParameters[i + 1] == u'"') {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            // Set on any quote, so "" on its own yields an empty argument.
            inArgument = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

QString HotspotProgramQuestion(const QString& AProgram, const QStringList& AArguments)
{
    QString text = QStringLiteral("Do you want to start the program\n  %1\n").arg(AProgram);
    if (AArguments.isEmpty())
        return text + QStringLiteral("without arguments?");
    text += QStringLiteral("with the arguments");
    for (const QString& argument : AArguments)
        text += QStringLiteral("\n  [%1]").arg(argument);
    return text + QLatin1Char('?');
}

void TestHotspotFileLink(void* ASender, const QString& AProjectFile, const QString& AFile,
                         const QString& AParameters)
{
    const QString target = AFile.trimmed();
    // A blank target does nothing.
    if (target.isEmpty())
        return;
    // A scheme of two or more letters: "c:" stays a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch()) {
        platform::shell::openUrl(target);
        return;
    }
    // A relative target is expanded from the project file before it is resolved.
    const QString path = platform::fs::resolvePath(ExpandRelativePath(AProjectFile, target));
    const QFileInfo file(path);
    // A missing path or a directory does nothing.
    if (!file.isFile())
        return;
    if (!file.isExecutable()) {
        platform::shell::openDocument(path);
        return;
    }
    const QStringList arguments = SplitHotspotParameters(AParameters);
    // The program starts only when DoAskQuestion returns 1.
    if (DoAskQuestion(ASender, QZKindWarning, QStringLiteral("Test"),
                      {QStringLiteral("Yes"), QStringLiteral("No")},
                      HotspotProgramQuestion(file.absoluteFilePath(), arguments)) == 1)
        platform::shell::startProgram(file.absoluteFilePath(), arguments);
}

void TFrmInsertHotspot::FileTest()
{
    // The publish path is joined straight to the name, with no separator added.
    TestHotspotFileLink(this, CurrentProjectFile(), EdFilepath->text() + EdFilename->text(),
                        EdFileParams->text());
}
