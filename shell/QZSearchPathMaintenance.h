#pragma once

#include <QString>

class TQZDataAbstractionLayer;

// Appends a folder (ending with its delimiter) to the project's search path and stores
// the search path relative to the project file as PROJECT/"SEARCHPATH".
void AddFolderToSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFolder);

// Makes files the user inserts (one full path a line, all in the folder of the first)
// reachable through the project's search path. Files in a search-path folder change
// nothing. Otherwise, without AAsk their folder joins the search path; with it the user
// chooses: copy the files into the first search-path folder (never over a file there),
// add their folder to the search path (the lines then name the files there), or, when
// AInsertImage, cancel (AResult becomes empty). AResult starts as AFiles; a file that
// cannot be copied is reported and, when AInsertImage, its line emptied.
void EnsureFilesInSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFiles, bool AAsk,
                             QString& AResult, bool AInsertImage);
