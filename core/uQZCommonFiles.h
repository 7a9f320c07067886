#pragma once

#include <QString>

// Path routines take "\" and "/" alike. A reference beginning with "%" or "<%"
// names a path variable that is resolved elsewhere and stays as it is. None of
// them changes the process's current folder.

// The path made absolute against the folder of the reference file.
QString ExpandRelativePath(const QString& referenceFile, const QString& path);
// The path relative to the folder of the reference file (".\img\a.png", "a.png", "..\b.png").
QString MakeRelativePath(const QString& referenceFile, const QString& path);
// The part after the last "/", "\" or ":".
QString ExtractFilePart(const QString& text);
// Equal without regard to case, as given or once made absolute.
bool SameFileName(const QString& a, const QString& b);

// Last-write time; the current time when the file is missing or has none.
double GetFileDateTime(const QString& fileName);
// By the lower-cased extension; "unknown/unknown" for any other.
QString GetMimeType(const QString& fileName);
// Empty when it cannot be found.
QString GetCurrentUserName();
// Opens the file manager on the file's folder; false when the file is missing or nothing starts.
bool ShowFileInExplorer(const QString& fileName);
