#pragma once

#include <QString>

// ExpandRelativePath for the files of a listing, which come folder by folder: each folder is
// expanded once and the file name appended, with the same result as expanding the whole path.
class TQZRelativePathExpander
{
public:
    explicit TQZRelativePathExpander(const QString& AReferenceFile) : FReferenceFile(AReferenceFile) {}

    QString Expand(const QString& APath);

private:
    QString FReferenceFile;
    QString FFolder;
    QString FExpandedFolder;
};
