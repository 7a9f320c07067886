/*
 * Opens Qt's folder dialog at a resolved start folder, then trims the answer and drops it when it
 * is cancelled, or when it is not an existing folder and mustExist asks for one.
 */
#include "core/ui/SelectFolder.h"

#include "platform/fs/FileSystem.h"

#include <QFileDialog>

QString SelectFolder(const QString& title, const QString& startFolder, bool mustExist, QWidget* parent)
{
    // An empty start folder is passed on empty instead of being resolved.
    const QString start = startFolder.isEmpty() ? QString() : platform::fs::resolvePath(startFolder);
    const QString chosen =
        TrimChosenFolder(QFileDialog::getExistingDirectory(parent, SelectFolderTitle(title), start));
    // A cancelled dialog returns empty, and so does a missing folder under mustExist.
    if (chosen.isEmpty() || (mustExist && !platform::fs::isDirectory(chosen)))
        return {};
    return chosen;
}

QString SelectFolderTitle(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Select Folder") : title;
}

QString TrimChosenFolder(const QString& folder)
{
    const bool endsWithDelimiter = folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'));
    // Example: "C:\Data\" becomes "C:\Data", while "/" alone has size 1 and is kept.
    if (!endsWithDelimiter || folder.size() == 1)
        return folder;
    return folder.chopped(1);
}
