#pragma once

#include <QString>
#include <QStringView>

// Absolute and relative path arithmetic on text alone, with "\" and "/" both
// read as delimiters. Nothing here looks at the disk or changes the process's
// current folder; the current folder is only read where a base is missing.
namespace qzpath {

// The first delimiter in the first text that has one, else "\".
QChar PreferredDelimiter(const QString& first, const QString& second);

// The path made absolute against the base folder and cleaned of ".", ".." and
// doubled delimiters, written with the given delimiter. An empty or relative
// base counts from the process's current folder. A leading "\" is the root of
// the base's drive; a leading single "/" is a POSIX root. Empty stays empty.
QString ExpandFullPath(const QString& path, const QString& baseFolder, QChar delimiter);

// The path of destName seen from the folder of baseName; destName itself when
// their drives differ. Folder names compare without regard to case.
QString RelativePath(const QString& baseName, const QString& destName, QChar delimiter);

// The index of the last "\" or "/", -1 when there is none.
qsizetype LastDelimiter(QStringView path);
// The folder part up to and including the last "\" or "/".
QString FolderPart(const QString& path);
// The part after the last "\" or "/".
QString NamePart(const QString& path);

} // namespace qzpath
