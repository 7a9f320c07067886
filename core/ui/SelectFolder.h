#pragma once

#include <QString>

class QWidget;

// Asks the user for a folder; empty when cancelled. With mustExist only a folder
// that exists is returned. The result carries no trailing delimiter.
QString SelectFolder(const QString& title, const QString& startFolder, bool mustExist,
                     QWidget* parent = nullptr);

// The dialog's caption: the title, or "Select Folder" when none is given.
QString SelectFolderTitle(const QString& title);
// The chosen folder without a trailing "\" or "/"; the root "/" stays as it is.
QString TrimChosenFolder(const QString& folder);
