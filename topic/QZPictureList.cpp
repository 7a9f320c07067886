/*
 * Looks up entries by name ignoring case, and shares pictures between entries whose files are
 * equal ignoring case.
 */
#include "topic/QZPictureList.h"

int TQZPictureList::IndexOfName(const QString& Name) const
{
    // A linear scan; the first match wins if names repeat.
    for (std::size_t index = 0; index < FEntries.size(); ++index)
        if (FEntries[index].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return int(index);
    return -1;
}

void TQZPictureList::SetFile(const QString& Name, const QString& File)
{
    const int index = IndexOfName(Name);
    if (index < 0) {
        std::shared_ptr<TPicture> picture;
        if (!File.isEmpty())
            for (const TEntry& entry : FEntries)
                if (entry.File.compare(File, Qt::CaseInsensitive) == 0) {
                    picture = entry.Picture;
                    break;
                }
        FEntries.push_back({Name, File, picture ? picture : std::make_shared<TPicture>()});
        return;
    }
    TEntry& entry = FEntries[std::size_t(index)];
    // The same file keeps its picture and leaves the stored name's case unchanged.
    if (entry.File.compare(File, Qt::CaseInsensitive) == 0)
        return;
    // The name is stored as given, so it can change case here.
    entry.Name = Name;
    entry.File = File;
    entry.Picture = std::make_shared<TPicture>();
}

int TQZPictureList::CurrentIndex() const
{
    // A single entry is current whatever its name.
    if (FEntries.size() == 1)
        return 0;
    return IndexOfName(QStringLiteral("*DEFAULT"));
}
