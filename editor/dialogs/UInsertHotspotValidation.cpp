/*
 * Checks the hotspot list before the dialog accepts it. FirstInvalidHotspot finds the first record
 * whose link data is missing, and ValidateHotspots selects its shape and reports it. If every
 * record is valid, ClipHotspotsToPicture pulls each one inside the picture, measured in document
 * units, and the shapes are placed again to match.
 */
#include "editor/dialogs/UInsertHotspotValidation.h"

#include "controls/TControlSizer.h"
#include "core/QZHooks.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "richtext/model/RVUnits.h"

#include <QApplication>

int FirstInvalidHotspot(const TQZRVHotspotList& AHotspots)
{
    for (size_t i = 0; i < AHotspots.size(); ++i) {
        const TQZRVHotspot& hotspot = *AHotspots[i];
        bool valid = true;
        switch (hotspot.HotspotType) {
        case htInternetLink:
        case htFileLink:
            // The "T" value holds the link target.
            valid = !hotspot.Data.Values(QStringLiteral("T")).isEmpty();
            break;
        case htHTMLScript:
        case htWinhelpMacro:
            // Whitespace alone does not count as script or macro text.
            valid = !hotspot.Data.Text().trimmed().isEmpty();
            break;
        default:
            break;
        }
        if (!valid)
            return int(i);
    }
    return -1;
}

bool ClipHotspotsToPicture(TQZRVHotspotList& AHotspots, const QSize& ASize)
{
    bool changed = false;
    for (const auto& hotspot : AHotspots) {
        // Example with width 100: Left 90 and Width 30 gives left = max(min(90, 70), 0) = 70 and
        // width 30. Left 10 and Width 150 gives left = max(min(10, -50), 0) = 0 and width =
        // min(150, 100) = 100.
        const int left = std::max(std::min(hotspot->Left, ASize.width() - hotspot->Width), 0);
        const int top = std::max(std::min(hotspot->Top, ASize.height() - hotspot->Height), 0);
        const int width = std::min(hotspot->Width, ASize.width() - left);
        const int height = std::min(hotspot->Height, ASize.height() - top);
        if (left == hotspot->Left && top == hotspot->Top && width == hotspot->Width &&
            height == hotspot->Height)
            continue;
        hotspot->Left = left;
        hotspot->Top = top;
        hotspot->Width = width;
        hotspot->Height = height;
        changed = true;
    }
    return changed;
}

bool TFrmInsertHotspot::ValidateHotspots()
{
    const int invalid = FirstInvalidHotspot(FHotspots);
    if (invalid >= 0) {
        ControlSizer->Detach();
        // Selecting the bad hotspot lets the user see which one to fix.
        ControlSizer->Attach(ShapeOf(FHotspots[size_t(invalid)].get()));
        DisplayHotspotProperties();
        QApplication::beep();
        DoShowMessage(
            this, QZKindError,
            QStringLiteral("Data of hotspot #%1 is not valid! Please correct the data or delete the hotspot.")
                .arg(invalid));
        return false;
    }
    // Converts the picture's pixel size into the same units as the hotspot fields.
    const QSize picture(rv::PixelsToUnits(FPicture.width()), rv::PixelsToUnits(FPicture.height()));
    if (ClipHotspotsToPicture(FHotspots, picture)) {
        // Places each shape again from its clipped record.
        for (const auto& hotspot : FHotspots)
            PlaceShape(ShapeOf(hotspot.get()));
        DoShowMessage(
            this, QZKindInformation,
            QStringLiteral("One or more hotspots were outside the boundaries of the image! The hotspots "
                           "were modified to fit on the image."));
    }
    return true;
}
