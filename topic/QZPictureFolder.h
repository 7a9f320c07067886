#pragma once

#include "project/store/QZProjectFolderFiles.h"
#include "topic/QZTopicDocument.h"

class TPicture;

// Gives object items and tables their pictures from a folder of picture files, by the
// names the items keep, as the program's shell gives them from a project: for tools and
// tests. Names reach the folder only through its confined join.
class TQZPictureFolder
{
public:
    explicit TQZPictureFolder(const QString& Folder) : FFiles(Folder) {}

    // An object item's current picture; a toggle's expanded and collapsed pictures (the
    // collapsed one shown); a table's background picture. Handled tells whether the
    // picture that shows was loaded.
    void LoadLinkPictures(QObject* Sender, rv::TCustomRVItemInfo* Item, bool& Handled) const;
    // A handler for TQZTopicDocument::OnLinkPictureRequest; the folder must outlive it.
    TQZLinkRequest Request() const;
    // A handler for TQZTopicDocument::OnVerifyLink: a video is valid when its movie file is
    // in the folder; other items keep their answer. The folder must outlive it.
    TQZLinkRequest VerifyRequest() const;

private:
    bool Load(const QString& File, TPicture& Picture) const;

    TQZProjectFolderFiles FFiles;
};
