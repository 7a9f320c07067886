/*
 * Manages the optional holders a link owns: the named picture list, the hotspot list for picture
 * objects, and the SVG path. CheckPictureNeeded creates or drops them to match the object type and
 * display. SetPictureFile and AddHotspot call it first, so they find a holder whenever the type
 * needs one. Lookups return null or an empty name when the list is absent or when the name or
 * current index is unknown.
 */
#include "topic/QZLink.h"

namespace {

bool NeedsPictures(TQZObjectType kind, TQZObjectDisplay look)
{
    // Any picture display needs the list, as does any type whose measurer renders into a picture.
    return look == odPicture || kind == otVideo || kind == otEmbeddedTopic || kind == otBarcode ||
           kind == otOLE || kind == otMathObject;
}

} // namespace

void TQZLink::CheckPictureNeeded()
{
    if (NeedsPictures(ObjectType(), ObjectDisplay())) {
        if (!Pictures)
            Pictures = std::make_unique<TQZPictureList>();
    } else if (Pictures) {
        // The list is cleared before it is dropped, which also drops the SVG path of a path
        // object.
        ClearPictures();
        Pictures.reset();
    }
    if (ObjectType() == otPicture) {
        if (!Hotspots)
            Hotspots = std::make_unique<TQZRVHotspotList>();
    } else {
        Hotspots.reset();
    }
    // The path is created here but never dropped here; only ClearPictures drops it.
    if (ObjectType() == otSVGPath && !fSVGPath) {
        fSVGPath = std::make_unique<QPainterPath>();
        PictureIsIcon = true;
    }
}

TPicture* TQZLink::CurrentPicture() const
{
    const int index = Pictures ? Pictures->CurrentIndex() : -1;
    // A negative current index means no picture is selected.
    return index < 0 ? nullptr : Pictures->Pictures(index);
}

QString TQZLink::CurrentPictureFile() const
{
    const int index = Pictures ? Pictures->CurrentIndex() : -1;
    return index < 0 ? QString() : Pictures->Files(index);
}

TPicture* TQZLink::Picture(const QString& Name) const
{
    const int index = Pictures ? Pictures->IndexOfName(Name) : -1;
    return index < 0 ? nullptr : Pictures->Pictures(index);
}

QString TQZLink::PictureFile(const QString& Name) const
{
    const int index = Pictures ? Pictures->IndexOfName(Name) : -1;
    return index < 0 ? QString() : Pictures->Files(index);
}

void TQZLink::SetPictureFile(const QString& Name, const QString& Value)
{
    CheckPictureNeeded();
    if (Pictures)
        Pictures->SetFile(Name, Value);
}

void TQZLink::ClearPictures()
{
    if (Pictures)
        Pictures->Clear();
    if (ObjectType() == otSVGPath)
        fSVGPath.reset();
}

void TQZLink::ClearHotspots()
{
    if (Hotspots)
        Hotspots->clear();
}

TQZRVHotspot* TQZLink::AddHotspot()
{
    CheckPictureNeeded();
    if (!Hotspots)
        return nullptr;
    // Returns null for non-picture objects. The list owns each new hotspot, and the returned
    // pointer lives as long as the list keeps it.
    Hotspots->push_back(std::make_unique<TQZRVHotspot>());
    return Hotspots->back().get();
}
