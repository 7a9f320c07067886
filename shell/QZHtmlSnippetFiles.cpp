/*
 * Loads and saves HTML snippets through Qt file dialogs built from a "|"-separated filter string.
 * Both dialogs go through prepareDialog for filters and start folder. Each accepted pick stores
 * the chosen file's folder under HTMLSnippetsDir, which startFolder reads back first the next
 * time. Snippet text passes through TAnsiStringList, so it stays 8-bit bytes.
 */
#include "shell/QZHtmlSnippetFiles.h"

#include "core/BRKAnsiStrings.h"
#include "core/QZHooks.h"
#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"

#include <QFileDialog>

const QString HTMLSnippetFileFilter = QStringLiteral(
    "HTML and Javascript files (*.htm,*.js)|*.htm|Text files (*.txt)|*.txt|All files (*.*)|*.*");

namespace {

const QString kFolderValue = QStringLiteral("HTMLSnippetsDir");

// The registry value comes first; when it is empty and no user settings exist, the empty string is
// returned and the dialog keeps its own default folder.
QString startFolder()
{
    platform::registry::TRegistry registry(false);
    const QString folder = ReadUserRegistryString(registry, RegistryRootKey, kFolderValue);
    if (!folder.isEmpty() || !UserSettings)
        return folder;
    return UserSettings->LastOpenDir;
}

void rememberFolder(const QString& AFileName)
{
    WriteUserRegistryString(RegistryRootKey, kFolderValue, ExtractFilePathEx(AFileName));
}

// The snippet dialogs, with the filter at that index chosen.
void prepareDialog(QFileDialog& ADialog, int AFilterIndex)
{
    // AFilterIndex indexes the converted list and must be below the number of description/pattern
    // pairs, three for HTMLSnippetFileFilter: 0 HTML and Javascript, 1 Text, 2 All files.
    const QStringList filters = DialogNameFilters(HTMLSnippetFileFilter);
    ADialog.setNameFilters(filters);
    ADialog.selectNameFilter(filters[AFilterIndex]);
    ADialog.setDirectory(startFolder());
}

} // namespace

QStringList DialogNameFilters(const QString& AFilter)
{
    const QStringList parts = AFilter.split(u'|');
    QStringList filters;
    // Steps through description/pattern pairs, and a trailing description with no pattern is
    // dropped. Several patterns separated by ";" become space-separated. Example: "Text files
    // (*.txt)|*.txt" gives "Text files (*.txt) (*.txt)".
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        // "*.*" means every file, with or without an extension.
        QString patterns = parts[index + 1].split(u';').join(u' ');
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        filters << QStringLiteral("%1 (%2)").arg(parts[index], patterns);
    }
    return filters;
}

QByteArray LoadHTMLSnippetFromFile(QWidget* AParent)
{
    QFileDialog dialog(AParent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Index 2 selects All files, so any file can be picked.
    prepareDialog(dialog, 2);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QByteArray();
    const QString fileName = dialog.selectedFiles().first();
    // The folder is remembered even when the file then turns out not to exist.
    rememberFolder(fileName);
    if (!platform::fs::isFile(fileName))
        return QByteArray();
    TAnsiStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Text();
}

void SaveHTMLSnippetToFile(const QByteArray& AText, QWidget* AParent)
{
    QFileDialog dialog(AParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own overwrite prompt is turned off because the question below replaces it, and
    // declining that question reopens the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Index 1 picks Text files, and the default suffix gives a name typed without an extension
    // ".txt".
    prepareDialog(dialog, 1);
    QString fileName;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        fileName = dialog.selectedFiles().first();
        if (!platform::fs::isFile(fileName))
            break;
        const int answer =
            DoAskQuestionFmt(nullptr, QZKindWarning, QStringLiteral("Overwrite File"),
                             {QStringLiteral("Overwrite file and continue"), QStringLiteral("Cancel")},
                             QStringLiteral("File \"%s\" already exists. Do you want to overwrite it?"),
                             {ExtractFileNameEx(fileName)});
        // Only the first button, "Overwrite file and continue", leaves the loop; any other answer,
        // including a closed dialog, shows the file dialog again.
        if (answer == 1)
            break;
    }
    // Reached only after a file was chosen and, if it already existed, the user agreed to
    // overwrite it.
    rememberFolder(fileName);
    TAnsiStringList lines;
    lines.SetText(AText);
    lines.SaveToFile(fileName);
}
