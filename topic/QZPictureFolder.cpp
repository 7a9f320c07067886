/*
 * Loads pictures for object items from a folder of files and hands out request handlers for the
 * topic document. Load reads a file through the folder and decodes it by its kind.
 * LoadLinkPictures passes Load to the shared item loader. The two handlers capture this folder, so
 * it must outlive them.
 */
#include "topic/QZPictureFolder.h"

#include "core/delphi/MemoryStream.h"
#include "formats/QZPictureFiles.h"
#include "gfx/TPicture.h"
#include "topic/QZLink.h"
#include "topic/QZLinkPictureLoader.h"

bool TQZPictureFolder::Load(const QString& File, TPicture& Picture) const
{
    // An empty name is never read and counts as a failure.
    const std::optional<QByteArray> bytes = File.isEmpty() ? std::nullopt : FFiles.Read(File);
    if (!bytes)
        return false;
    // By the file's kind, as a project's pictures load.
    delphi::TMemoryStream stream(*bytes);
    // A decoded picture with zero width or height also counts as a failure.
    return LoadPictureFromStreamByKind(Picture, stream, File) && Picture.Width() > 0 && Picture.Height() > 0;
}

void TQZPictureFolder::LoadLinkPictures(QObject*, rv::TCustomRVItemInfo* Item, bool& Handled) const
{
    LoadItemPictures(
        Item, [this](const QString& File, TPicture& Picture) { return Load(File, Picture); }, Handled);
}

TQZLinkRequest TQZPictureFolder::Request() const
{
    return [this](QObject* Sender, rv::TCustomRVItemInfo* Item, bool& Handled) {
        LoadLinkPictures(Sender, Item, Handled);
    };
}

TQZLinkRequest TQZPictureFolder::VerifyRequest() const
{
    return [this](QObject*, rv::TCustomRVItemInfo* Item, bool& Handled) {
        // Text links and missing items leave Handled as it was.
        if (!Item || !TQZLink::IsNonTextLink(*Item))
            return;
        const auto& link = static_cast<const TQZLink&>(*Item);
        // Only a video changes Handled; other object kinds keep the caller's answer.
        if (link.ObjectType() == otVideo)
            Handled = FFiles.Exists(link.DataValue(QStringLiteral("MOVIE")));
    };
}
