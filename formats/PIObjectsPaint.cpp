#include "formats/PIObjects.h"

// Rendering of the drawing objects. Until the pixel operations arrive, an object's picture
// is cleared to its size and compositing leaves the parent as it is.

namespace {

void ClearToObjectSize(TPIBase& AObject)
{
    AObject.DrawDIB.SetSize(AObject.Width(), AObject.Height());
}

} // namespace

void TPIBase::RepaintSelf() {}

void TPIBase::PaintToParent(TDIBData&, int, int) {}

void TPIBitmap::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPIBitmap::PaintToParent(TDIBData&, int, int) {}

void TPICursorBitmap::TransparencyChanged() {}

void TPICursorBitmap::RepaintSelf() {}

void TPICursorBitmap::PaintToParent(TDIBData&, int, int) {}

void TPIShapeObject::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPIShapeObject::PaintToParent(TDIBData&, int, int) {}

void TPICallout::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPICallout::PaintToParent(TDIBData&, int, int) {}

void TPILine::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPILine::PaintToParent(TDIBData&, int, int) {}

void TPIText::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPIText::PaintToParent(TDIBData&, int, int) {}

void TPIButton::TransparencyChanged() {}

void TPIButton::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPIButton::PaintToParent(TDIBData&, int, int) {}

void TPIDazzle::RepaintSelf()
{
    if (CanRepaint())
        ClearToObjectSize(*this);
}

void TPIDazzle::PaintToParent(TDIBData&, int, int) {}

void TPILens::PaintToParent(TDIBData&, int, int) {}
