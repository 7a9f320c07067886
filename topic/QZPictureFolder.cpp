#include "topic/QZPictureFolder.h"

#include "gfx/TPicture.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"

bool TQZPictureFolder::Load(const QString& File, TPicture& Picture) const
{
    const std::optional<QByteArray> bytes = File.isEmpty() ? std::nullopt : FFiles.Read(File);
    return bytes && Picture.LoadFromFileData(File, *bytes);
}

void TQZPictureFolder::LoadLinkPictures(QObject*, rv::TCustomRVItemInfo* Item, bool& Handled) const
{
    if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(Item)) {
        const std::optional<QByteArray> bytes = table->BackgroundImageFileName.isEmpty()
                                                    ? std::nullopt
                                                    : FFiles.Read(table->BackgroundImageFileName);
        table->BackgroundImage = bytes.value_or(QByteArray());
        Handled = bytes.has_value();
        return;
    }
    if (!Item || !TQZLink::IsNonTextLink(*Item))
        return;
    auto& link = static_cast<TQZLink&>(*Item);
    if (link.ObjectType() != otToggle) {
        TPicture* picture = link.CurrentPicture();
        Handled = picture && Load(link.CurrentPictureFile(), *picture);
        return;
    }
    if (link.ObjectDisplay() != odPicture)
        return;
    const QString collapsed = link.PictureFile(QStringLiteral("PIC_COLLAPSED"));
    const QString expanded = link.PictureFile(QStringLiteral("PIC_EXPANDED"));
    if (TPicture* picture = link.Picture(QStringLiteral("PIC_EXPANDED"));
        picture && expanded.compare(collapsed, Qt::CaseInsensitive) != 0)
        Load(expanded, *picture);
    TPicture* picture = link.Picture(QStringLiteral("PIC_COLLAPSED"));
    Handled = picture && Load(collapsed, *picture);
    link.SetPictureFile(QStringLiteral("*DEFAULT"), collapsed);
    // An entry that named another file before has a picture of its own.
    if (TPicture* shown = link.Picture(QStringLiteral("*DEFAULT")); shown && shown != picture)
        Load(collapsed, *shown);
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
        if (!Item || !TQZLink::IsNonTextLink(*Item))
            return;
        const auto& link = static_cast<const TQZLink&>(*Item);
        if (link.ObjectType() == otVideo)
            Handled = FFiles.Exists(link.DataValue(QStringLiteral("MOVIE")));
    };
}
