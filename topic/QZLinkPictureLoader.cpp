/*
 * Loads an item's picture files through a loader the caller supplies. A table loads its background
 * into a local picture and stores it as bitmap data, or stores empty data when it fails. A
 * non-text link loads its current picture. A toggle loads only when shown as a picture, handling
 * its collapsed, expanded and "*DEFAULT" entries.
 */
#include "topic/QZLinkPictureLoader.h"

#include "gfx/TPicture.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"

namespace {

bool LoadNamed(const TQZPictureFileLoader& load, const QString& file, TPicture* picture)
{
    // An empty name or a missing picture counts as not loaded, and the loader is not called.
    return picture && !file.isEmpty() && load(file, *picture);
}

} // namespace

void LoadItemPictures(rv::TCustomRVItemInfo* AItem, const TQZPictureFileLoader& ALoad, bool& ALoaded)
{
    if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(AItem)) {
        TPicture background;
        ALoaded = LoadNamed(ALoad, table->BackgroundImageFileName, &background);
        table->BackgroundImage = ALoaded ? background.SaveBitmapToData() : QByteArray();
        return;
    }
    if (!AItem || !TQZLink::IsNonTextLink(*AItem))
        return;
    auto& link = static_cast<TQZLink&>(*AItem);
    if (link.ObjectType() != otToggle) {
        ALoaded = LoadNamed(ALoad, link.CurrentPictureFile(), link.CurrentPicture());
        return;
    }
    if (link.ObjectDisplay() != odPicture)
        return;
    const QString collapsed = link.PictureFile(QStringLiteral("PIC_COLLAPSED"));
    const QString expanded = link.PictureFile(QStringLiteral("PIC_EXPANDED"));
    // When both entries name the same file, ignoring case, the expanded picture is not loaded.
    if (expanded.compare(collapsed, Qt::CaseInsensitive) != 0)
        LoadNamed(ALoad, expanded, link.Picture(QStringLiteral("PIC_EXPANDED")));
    TPicture* picture = link.Picture(QStringLiteral("PIC_COLLAPSED"));
    ALoaded = LoadNamed(ALoad, collapsed, picture);
    // "*DEFAULT" is pointed at the collapsed file. ALoaded reflects only the collapsed load.
    link.SetPictureFile(QStringLiteral("*DEFAULT"), collapsed);
    // An entry that named another file before has a picture of its own.
    if (TPicture* shown = link.Picture(QStringLiteral("*DEFAULT")); shown && shown != picture)
        LoadNamed(ALoad, collapsed, shown);
}
