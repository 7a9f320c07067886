#pragma once

#include "gfx/TPicture.h"

#include <QString>
#include <memory>
#include <vector>

// The named pictures of an object item: entries name=file, each with its picture. The
// name says the role (PIC, PIC_COLLAPSED, PIC_EXPANDED, PREVIEW; names beginning with "*"
// are the item's own and never stored), the file is the picture file as the project knows
// it. Entries whose files are equal ignoring case share one picture.
class TQZPictureList
{
public:
    int Count() const { return int(FEntries.size()); }
    QString Names(int Index) const { return FEntries.at(std::size_t(Index)).Name; }
    QString Files(int Index) const { return FEntries.at(std::size_t(Index)).File; }
    TPicture* Pictures(int Index) const { return FEntries.at(std::size_t(Index)).Picture.get(); }
    // Names compare ignoring case; -1 when there is no such entry.
    int IndexOfName(const QString& Name) const;

    // A new entry shares the picture of an entry with the same file, else gets an empty
    // one; an entry that changes its file gets a new empty picture; an entry that keeps
    // its file keeps its picture.
    void SetFile(const QString& Name, const QString& File);
    void Clear() { FEntries.clear(); }

    // The only entry, else the entry "*DEFAULT"; -1 when there is none.
    int CurrentIndex() const;

private:
    struct TEntry
    {
        QString Name;
        QString File;
        std::shared_ptr<TPicture> Picture;
    };
    std::vector<TEntry> FEntries;
};
