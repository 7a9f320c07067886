/*
 * Handles the link dialog's buttons and field exits: testing an internet address or a file,
 * browsing for a file or picture, completing the export path and loading or saving the script.
 * Files are resolved first relative to the current project file and then through the project's
 * search path. An executable is started only after the user confirms it with its arguments listed;
 * other files go to the desktop.
 */
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"
#include "editor/dialogs/UInsertHotspotFileTest.h"
#include "editor/dialogs/UInsertLink.h"
#include "editor/dialogs/UOpenPicture.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZHtmlSnippetFiles.h"
#include "shell/QZProjectFileLookup.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>

namespace {

// The schemes the desktop may open for a test; anything else could start a program.
bool IsOpenableAddress(const QString& AAddress)
{
    for (const char* scheme : {"http:", "https:", "mailto:"}) {
        // The check ignores case, so "HTTPS:" passes while "file:" or any other scheme fails.
        if (AAddress.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

void TFrmInsertLink::InternetTest()
{
    QString address = EdInternetAddress->text().trimmed();
    // The caption placeholder is replaced by the current caption text before testing.
    address.replace(QStringLiteral("<%LINK_CAPTION%>"), EdCaption->text());
    // For the e-mail kind the field holds the address without a scheme; prefixing mailto: lets it
    // pass the scheme check.
    if (rbInternetEmail->isChecked())
        address.prepend(QStringLiteral("mailto:"));
    if (address.isEmpty())
        return;
    // The same message appears whether the scheme was refused or the desktop could not open the
    // address.
    if (!IsOpenableAddress(address) || !platform::shell::openUrl(address))
        DoShowMessage(this, QZKindError,
                      QStringLiteral("\"%1\" cannot be tested. Only web addresses (http, https) and e-mail "
                                     "addresses (mailto) are opened.")
                          .arg(address));
}

void TFrmInsertLink::FileTest()
{
    const QString name = EdFilename->text().trimmed();
    if (name.isEmpty())
        return;
    QString path = platform::fs::resolvePath(ExpandRelativePath(CurrentProjectFile(), name));
    // The search path is tried only when the project-relative path is not a file and a project
    // store is bound; it may return an empty path.
    if (!QFileInfo(path).isFile() && FMainDAL)
        path = FindFileInSearchPath(*FMainDAL, name, QString());
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        DoShowMessage(
            this, QZKindError,
            QStringLiteral("Cannot locate \"%1\" to test it. This file might not be included in the "
                           "search path.")
                .arg(name));
        return;
    }
    if (!file.isExecutable()) {
        // A file that is not executable is handed to the desktop to open.
        platform::shell::openDocument(file.absoluteFilePath());
        return;
    }
    // A program starts only when the user agreed to it and each of its arguments.
    const QStringList arguments = SplitHotspotParameters(EdFileParams->text());
    if (DoAskQuestion(this, QZKindWarning, QStringLiteral("Test"),
                      {QStringLiteral("Yes"), QStringLiteral("No")},
                      HotspotProgramQuestion(file.absoluteFilePath(), arguments)) == 1)
        platform::shell::startProgram(file.absoluteFilePath(), arguments);
}

void TFrmInsertLink::FileNameEllipsis()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), ExpandRelativePath(CurrentProjectFile(), EdFilename->text()),
        QStringLiteral("All files (*)"));
    if (!chosen.isEmpty())
        EdFilename->setText(ExtractFileNameEx(chosen));
}

void TFrmInsertLink::FilePathExit()
{
    QString path = EdFilePath->text().trimmed();
    // Adds a trailing backslash unless either separator is already there. "docs" becomes "docs\",
    // "docs/" stays, and an empty field stays empty.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('\\');
    // The field is rewritten only when the text actually changed.
    if (path != EdFilePath->text())
        EdFilePath->setText(path);
}

void TFrmInsertLink::LoadScript()
{
    const QByteArray bytes = LoadHTMLSnippetFromFile(this);
    // A cancelled load or an empty file leaves the script unchanged.
    if (bytes.isEmpty())
        return;
    // The loaded UTF-8 text replaces the current selection, or is inserted at the caret when
    // nothing is selected.
    MeScript->ReplaceRange(MeScript->Selection(), QString::fromUtf8(bytes));
    MeScript->ScrollCaret();
}

void TFrmInsertLink::SaveScript()
{
    MeScript->SelectAll();
    // The whole script is saved as UTF-8.
    SaveHTMLSnippetToFile(MeScript->Text().toUtf8(), this);
}

void TFrmInsertLink::PictureEllipsis()
{
    TQZObjectDialogContext context;
    context.DAL = FMainDAL;
    context.TopicID = FCurrentTopicID;
    context.HEADER = FHEADER;
    context.TEXT = FTEXT;
    TFrmOpenPicture chooser(context, this);
    TQZPictureDialogValues values;
    if (FMainDAL) {
        // The default folders are the project name followed by each search-path entry in order.
        values.DefaultFolders << FMainDAL->ProjectName();
        const TQZStringList& searchPath = FMainDAL->Project().SearchPath();
        for (int index = 0; index < searchPath.Count(); ++index)
            values.DefaultFolders << searchPath.Strings(index);
    }
    values.FileName = PictureFile();
    // The chooser opens in the folder of the current picture file.
    values.InitialDir = ExtractFilePathEx(values.FileName);
    chooser.Init(values, false);
    chooser.EnableProperties(false);
    // An accepted choice sets the chosen file name as the link caption.
    if (chooser.Execute() == 1)
        EdCaption->setText(chooser.FileName());
}
