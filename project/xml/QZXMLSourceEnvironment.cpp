/*
 * Keeps a project's root source, the optional config, styles and help-context sources (each
 * falling back to the root), and one index of every file item across the tree. File items come
 * into the index either through the root's file list or as detached items made for sources created
 * with their own file. Sources tell the environment when they are destroyed, so the three chosen
 * pointers and the detached items' links never outlive them.
 */
#include "project/xml/QZXMLSourceEnvironment.h"

#include "core/delphi/StringList.h"
#include "project/xml/QZFileItem.h"

TQZXMLSourceEnvironment::TQZXMLSourceEnvironment(const QString& AMainSourceName)
    : FMainXMLSource(std::make_unique<TQZXMLSource>(AMainSourceName, QString(), QString()))
{
    // The root learns its environment here. Children get it from BindChild when they are created.
    FMainXMLSource->SetEnvironment(this);
}

// Every item goes with the environment, so the global list is emptied at once rather than
// item by item as the sources free theirs.
TQZXMLSourceEnvironment::~TQZXMLSourceEnvironment()
{
    FGlobalFiles.Clear();
    FMainXMLSource.reset();
    FDetachedFiles.clear();
}

// The name is folded and hashed once for the lookup here, in the main list and for both indexes.
TQZFileItem* TQZXMLSourceEnvironment::FindOrNewFile(const QString& AFileName)
{
    const TQZFoldedKey key(AFileName);
    if (TQZFileItem* found = FGlobalFiles.FindKey(key.Key()))
        return found;
    return FMainXMLSource->Files().NewFile(AFileName, key);
}

void TQZXMLSourceEnvironment::ReserveFiles(qsizetype ACount)
{
    // Both the global index and the root's list grow, because FindOrNewFile adds new items to
    // both.
    FGlobalFiles.ReserveMore(ACount);
    FMainXMLSource->Files().ReserveMore(ACount);
}

TQZFileItem* TQZXMLSourceEnvironment::NewDetachedFile(const QString& AFileName)
{
    FDetachedFiles.push_back(std::make_unique<TQZFileItem>(AFileName));
    TQZFileItem* item = FDetachedFiles.back().get();
    // The item is indexed globally but is kept in no source's own list.
    FGlobalFiles.Add(item);
    return item;
}

void TQZXMLSourceEnvironment::SourceDestroyed(TQZXMLSource* ASource)
{
    // After a chosen source is cleared, its getter falls back to the root source.
    if (FConfigSource == ASource)
        FConfigSource = nullptr;
    if (FStylesSource == ASource)
        FStylesSource = nullptr;
    if (FHelpCTXSource == ASource)
        FHelpCTXSource = nullptr;
    for (const auto& item : FDetachedFiles) {
        if (item->XMLSource() == ASource)
            item->FXMLSource = nullptr;
    }
}

namespace {

void removeFromTree(TQZXMLSource& source, const QString& fileName)
{
    // Children are cleared before their parent, and each source removes only from its own list.
    for (int i = 0; i < source.Count(); ++i)
        removeFromTree(*source.Items(i), fileName);
    source.RemoveFile(fileName);
}

} // namespace

void TQZXMLSourceEnvironment::RemoveFile(const QString& AFileName)
{
    removeFromTree(*FMainXMLSource, AFileName);
}

void TQZXMLSourceEnvironment::Clear()
{
    // The root itself is kept; only its subtree is freed.
    FMainXMLSource->ClearChildren();
}

int TQZXMLSourceEnvironment::GetModifiedCount() const
{
    int count = 0;
    for (int i = 0; i < FGlobalFiles.Count(); ++i)
        count += FGlobalFiles.Items(i)->GetModified() ? 1 : 0;
    return count;
}

void TQZXMLSourceEnvironment::GetModifiedFileList(delphi::TStrings& AList, const QString& APath) const
{
    for (int i = 0; i < FGlobalFiles.Count(); ++i) {
        const TQZFileItem* item = FGlobalFiles.Items(i);
        // Items with an empty name are skipped.
        if (!item->GetModified() || item->GetFileName().isEmpty())
            continue;
        QString name = item->GetFileName();
        // Forward slashes become backslashes: "img/a.png" with path "out\" gives "out\img\a.png".
        AList.Add(APath + name.replace(QLatin1Char('/'), QLatin1Char('\\')));
    }
}
