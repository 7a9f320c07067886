#pragma once

#include <QString>
#include <QStringList>

// The parameter text of a file link as an argument list: blanks separate, double quotes
// group (two of them inside quotes stand for one); nothing else is special.
QStringList SplitHotspotParameters(const QString& AParameters);

// The question asked before a file link's program starts, naming it and every argument.
QString HotspotProgramQuestion(const QString& AProgram, const QStringList& AArguments);

// Tries a file link as the topic holds it: an address opens through the desktop (http,
// https and mailto only), a document with its default program, and a program starts only
// after the user agreed to the question. AFile counts from the project file's folder.
void TestHotspotFileLink(void* ASender, const QString& AProjectFile, const QString& AFile,
                         const QString& AParameters);
