/*
 * Makes files the user inserts reachable through the project's search path.
 * EnsureFilesInSearchPath checks the first file's folder against the list, then adds that folder,
 * copies the files into the first search-path folder or gives up, as the user answers.
 * AddFolderToSearchPath stores the changed list in the project at once.
 */
#include "shell/QZSearchPathMaintenance.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZProjectSearchPath.h"
#include "shell/QZAppUtils.h"
#include "shell/QZProjectFileLookup.h"

namespace {

// EnsureFilesInSearchPath reads these two answers of AskForChoice as copy and add; any other
// answer clears its result.
enum TSearchPathChoice
{
    spcCopyFile = 1,
    spcAddFolder = 2
};

// The task dialog turns the two characters backslash and n into a line break; a folder
// such as "C:\new\" must keep them.
QString FolderText(const QString& AFolder)
{
    QString text = AFolder;
    return text.replace(QLatin1String("\\n"), QLatin1String("\\ n"));
}

// Whole folders are compared with SameFileName, so a folder below a search-path folder does not
// count as in it.
bool FolderInSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFolder)
{
    const TQZStringList& folders = ADAL.Project().SearchPath();
    for (int i = 0; i < folders.Count(); ++i) {
        if (SameFileName(folders.Strings(i), AFolder))
            return true;
    }
    return false;
}

int AskForChoice(bool AInsertImage)
{
    QStringList buttons = {
        QStringLiteral("Copy file\\nCopies the file to the first folder of the search path"),
        QStringLiteral(
            "Add folder to list\\nAdds the folder of this image to the search path of this project")};
    // Each button text is its caption and a note after "\n"; Cancel is offered only when an image
    // is being inserted.
    if (AInsertImage)
        buttons << QStringLiteral("Cancel\\nDo not insert image");
    return DoAskQuestion(
        nullptr, 0, QStringLiteral("Add file to project"), buttons,
        QStringLiteral("The folder of this file is not in the search path of the help "
                       "project.\\n\\nYou can either copy this file to the project folder or, "
                       "alternatively, add the file folder to the search list."));
}

void CopyFilesToSearchPath(TQZDataAbstractionLayer& ADAL, delphi::TStringList& AFiles, bool AInsertImage)
{
    QString target = GetFirstSearchFolder(ADAL);
    // With an empty search path the target folder is added first, so the copied files are found
    // through it.
    if (ADAL.Project().SearchPath().Count() == 0)
        AddFolderToSearchPath(ADAL, target);
    for (int i = 0; i < AFiles.Count(); ++i) {
        const QString source = AFiles.Strings(i);
        if (source.isEmpty())
            continue;
        const QString name = ExtractFileNameEx(source);
        if (platform::fs::exists(target + name)) {
            DoShowMessage(
                nullptr, 0,
                QStringLiteral("File \"%1\" already exists in folder \"%2\"!").arg(name, FolderText(target)));
            continue;
        }
        if (platform::fs::copyFile(source, target + name, false))
            continue;
        DoShowMessage(
            nullptr, QZKindError,
            QStringLiteral("Cannot copy file \"%1\" to folder \"%2\"!").arg(source, FolderText(target)));
        if (AInsertImage)
            AFiles.Put(i, QString());
    }
}

} // namespace

void AddFolderToSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFolder)
{
    TQZProjectDescriptor& project = ADAL.Project();
    project.SearchPath().Add(AFolder);
    // The whole list is stored again, relative to the project file, after every single addition.
    project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("SEARCHPATH"),
                        SearchPathRelativeTo(ADAL, project.ProjectFileName()));
}

void EnsureFilesInSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFiles, bool AAsk,
                             QString& AResult, bool AInsertImage)
{
    // The early returns keep the files unchanged.
    AResult = AFiles;
    delphi::TStringList files;
    files.SetText(AFiles);
    // Only the first file's folder is checked; the others must share it.
    const QString folder = files.Count() > 0 ? ExtractFilePathEx(files.Strings(0)) : QString();
    if (FolderInSearchPath(ADAL, folder))
        return;
    if (!AAsk) {
        AddFolderToSearchPath(ADAL, folder);
        return;
    }
    switch (AskForChoice(AInsertImage)) {
    case spcCopyFile:
        CopyFilesToSearchPath(ADAL, files, AInsertImage);
        // trimmed() drops the line breaks at both ends, including those left by emptied first or
        // last lines.
        AResult = files.Text().trimmed();
        break;
    case spcAddFolder:
        AddFolderToSearchPath(ADAL, folder);
        for (int i = 0; i < files.Count(); ++i) {
            if (!files.Strings(i).isEmpty())
                files.Put(i, folder + ExtractFileNameEx(files.Strings(i)));
        }
        AResult = files.Text().trimmed();
        break;
    default:
        AResult.clear();
        break;
    }
}
