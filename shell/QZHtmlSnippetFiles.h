#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// HTML snippets loaded from and saved to files the user picks, as 8-bit text. Both dialogs
// start in the folder last used ("HTMLSnippetsDir"), else in the user's last open folder.

// "HTML and Javascript files (*.htm,*.js)|*.htm|Text files (*.txt)|*.txt|All files (*.*)|*.*"
extern const QString HTMLSnippetFileFilter;

// A filter of description and pattern pairs separated by "|" as Qt's dialogs take it.
QStringList DialogNameFilters(const QString& AFilter);

// The file's lines joined with line breaks; empty when the user cancels.
QByteArray LoadHTMLSnippetFromFile(QWidget* AParent = nullptr);
// Asks before it overwrites a file; declining shows the dialog again.
void SaveHTMLSnippetToFile(const QByteArray& AText, QWidget* AParent = nullptr);
