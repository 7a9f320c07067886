/*
 * Rasterises the picture for the hotspot editor at the picture's own size, runs the editor
 * modally, and copies its list back only on OK.
 */
#include "editor/dialogs/QZPictureDialogPeers.h"

#include "editor/dialogs/UInsertHotspot.h"
#include "gfx/TPicture.h"

#include <QImage>
#include <QPainter>

bool EditPictureHotspots(const TQZObjectDialogContext& AContext, const TPicture& APicture,
                         TQZRVHotspotList& AHotspots, bool AReadOnly, QWidget* AParent)
{
    // The editor works on pixels, whatever kind of graphic the picture holds.
    QImage image(APicture.Width(), APicture.Height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that drawing ends before the image goes to the editor.
        QPainter painter(&image);
        APicture.Draw(painter, QRectF(image.rect()));
    }
    TFrmInsertHotspot editor(AContext, AParent);
    editor.SetPicture(image);
    editor.Init(AHotspots, AReadOnly);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The edited list is copied out of the editor before the editor is destroyed. On cancel,
    // AHotspots is left unchanged.
    TQZRVHotspotList edited;
    CopyHotspotList(editor.Hotspots(), edited);
    AHotspots = std::move(edited);
    return true;
}

void EditPicturePadding(TElipsisEdit&) {}
