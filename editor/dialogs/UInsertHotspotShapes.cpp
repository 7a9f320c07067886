/*
 * Keeps the on-screen shape widgets in step with the dialog's hotspot records. Each
 * TQZHotspotShape is a child of ShapeLayer that points at its hotspot and is indexed in FShapes.
 * PlaceShape turns the record's document units into zoomed pixels offset by the image position,
 * and TakeShapeGeometry does the reverse after the shape is moved or sized. The selection is
 * whatever shapes ControlSizer holds, so insert, delete and align work through it and then call
 * DisplayHotspotProperties to refresh the property panel. FHotspots owns the records, and shapes
 * only point to them.
 */
#include "controls/TControlSizer.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "editor/dialogs/UInsertHotspotHint.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "richtext/model/RVUnits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Registers the shape in FShapes under its hotspot so ShapeOf can find it later; it sets no style,
// hint or geometry, so callers must.
TQZHotspotShape* TFrmInsertHotspot::NewShape(TQZRVHotspot* AHotspot)
{
    auto* shape = new TQZHotspotShape(AHotspot, ShapeLayer);
    FShapes.insert(AHotspot, shape);
    return shape;
}

// Builds the shape for a hotspot that already exists, taking its style, hint and position from the
// record.
TQZHotspotShape* TFrmInsertHotspot::AddShape(TQZRVHotspot* AHotspot)
{
    TQZHotspotShape* shape = NewShape(AHotspot);
    shape->SetEllipse(AHotspot->HotspotStyle == hsEllipse);
    shape->setToolTip(HotspotHintText(*AHotspot));
    PlaceShape(shape);
    shape->show();
    shape->raise();
    return shape;
}

void TFrmInsertHotspot::PlaceShape(TQZHotspotShape* AShape)
{
    const TQZRVHotspot& hotspot = *AShape->Tag();
    const QPoint offset = ImageOffset();
    // Example: a Left that converts to 100 px, at zoom 2 with an image offset of (8, 8), gives x =
    // 100 * 2 + 8 = 208.
    AShape->setGeometry(rv::UnitsToPixels(hotspot.Left) * FZoom + offset.x(),
                        rv::UnitsToPixels(hotspot.Top) * FZoom + offset.y(),
                        rv::UnitsToPixels(hotspot.Width) * FZoom, rv::UnitsToPixels(hotspot.Height) * FZoom);
    // The outline thickens with zoom; SetPenWidth keeps it at 1 or more.
    AShape->SetPenWidth(FZoom);
}

void TFrmInsertHotspot::TakeShapeGeometry(TQZHotspotShape* AShape)
{
    TQZRVHotspot& hotspot = *AShape->Tag();
    const QPoint offset = ImageOffset();
    // Reverses PlaceShape: subtracts the image offset, divides by the zoom and converts back to
    // document units.
    hotspot.Left = rv::PixelsToUnits((AShape->x() - offset.x()) / FZoom);
    hotspot.Top = rv::PixelsToUnits((AShape->y() - offset.y()) / FZoom);
    hotspot.Width = rv::PixelsToUnits(AShape->width() / FZoom);
    hotspot.Height = rv::PixelsToUnits(AShape->height() / FZoom);
    hotspot.HotspotStyle = AShape->IsEllipse() ? hsEllipse : hsRectangle;
}

// Only attached children that are TQZHotspotShape count; any other control held by the sizer is
// skipped.
QList<TQZHotspotShape*> TFrmInsertHotspot::SelectedShapes() const
{
    QList<TQZHotspotShape*> shapes;
    for (int i = 0; i < ControlSizer->ChildCount(); ++i) {
        if (auto* shape = dynamic_cast<TQZHotspotShape*>(ControlSizer->GetChildControl(i)))
            shapes.append(shape);
    }
    return shapes;
}

// With a selection, the new hotspot copies the first selected shape's style and bounds, shifted
// one step down and right; otherwise it cascades from the image's top-left corner.
void TFrmInsertHotspot::InsertHotspot(TQZHotspotType AType)
{
    const int step = 10 * FZoom;
    const QRect image(ImageOffset(), Image->size());
    QRect bounds(image.topLeft(), QSize(50 * FZoom, 50 * FZoom));
    bool ellipse = false;
    const QList<TQZHotspotShape*> selected = SelectedShapes();
    if (!selected.isEmpty()) {
        bounds = selected.first()->geometry().translated(step, step);
        ellipse = selected.first()->IsEllipse();
    } else {
        QPoint candidate = image.topLeft();
        // x and y are compared separately, in FHotspots order. Example at zoom 1: a shape at the
        // image's left edge pushes the candidate 10 px right, and a later shape at that new x
        // pushes it 10 more.
        for (const auto& hotspot : FHotspots) {
            const TQZHotspotShape* shape = ShapeOf(hotspot.get());
            if (candidate.x() == shape->x())
                candidate.rx() += step;
            if (candidate.y() == shape->y())
                candidate.ry() += step;
        }
        // Keeps at least one step of the new shape's corner inside the image, however many shapes
        // were stacked.
        candidate.setX(std::min(candidate.x(), image.left() + image.width() - step));
        candidate.setY(std::min(candidate.y(), image.top() + image.height() - step));
        bounds.moveTopLeft(candidate);
    }
    auto hotspot = std::make_unique<TQZRVHotspot>();
    hotspot->HotspotType = AType;
    TQZRVHotspot* added = hotspot.get();
    // Only the unique_ptr moves when the vector grows, so the raw pointer in added stays valid.
    FHotspots.push_back(std::move(hotspot));
    TQZHotspotShape* shape = NewShape(added);
    shape->SetEllipse(ellipse);
    shape->SetPenWidth(FZoom);
    shape->setGeometry(bounds);
    // Writes the pixel bounds back so the new record's units match what is drawn.
    TakeShapeGeometry(shape);
    shape->setToolTip(HotspotHintText(*added));
    shape->show();
    shape->raise();
    // Detaching first leaves the new shape as the only selection.
    ControlSizer->Detach();
    ControlSizer->Attach(shape);
    DisplayHotspotProperties();
}

// While a text field other than the sizer, or an editable combo, has focus, Delete removes the
// character there instead of removing hotspots.
void TFrmInsertHotspot::DeleteSelected()
{
    QWidget* focused = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focused); edit && edit != static_cast<QWidget*>(ControlSizer)) {
        edit->del();
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit()) {
        combo->lineEdit()->del();
        return;
    }
    DeleteHotspots();
}

void TFrmInsertHotspot::DeleteHotspots()
{
    const QList<TQZHotspotShape*> selected = SelectedShapes();
    // Detaching first means the sizer no longer refers to the shapes about to be deleted.
    ControlSizer->Detach();
    for (TQZHotspotShape* shape : selected) {
        const TQZRVHotspot* hotspot = shape->Tag();
        // The hotspot pointer is the FShapes key and the erase test, so it is used before erase_if
        // destroys the record.
        FShapes.remove(hotspot);
        delete shape;
        std::erase_if(FHotspots, [hotspot](const auto& AItem) { return AItem.get() == hotspot; });
    }
    DisplayHotspotProperties();
}

// AVertically lines up left edges by moving x; otherwise top edges are lined up by moving y.
void TFrmInsertHotspot::AlignSelected(bool AVertically)
{
    const QList<TQZHotspotShape*> selected = SelectedShapes();
    if (selected.isEmpty())
        return;
    int left = selected.first()->x();
    int top = selected.first()->y();
    for (const TQZHotspotShape* shape : selected) {
        left = std::min(left, shape->x());
        top = std::min(top, shape->y());
    }
    // An aligned edge never lands left of or above the image origin.
    left = std::max(left, ImageOffset().x());
    top = std::max(top, ImageOffset().y());
    for (TQZHotspotShape* shape : selected) {
        if (AVertically)
            shape->move(left, shape->y());
        else
            shape->move(shape->x(), top);
        TakeShapeGeometry(shape);
    }
    // Fits the sizer outline around the moved shapes.
    RefitSizer();
    DisplayHotspotProperties();
}

// Runs after the sizer moves or resizes its shapes, copying their new bounds into the records.
void TFrmInsertHotspot::SizerChanged()
{
    for (TQZHotspotShape* shape : SelectedShapes())
        TakeShapeGeometry(shape);
    DisplayHotspotProperties();
}

void TFrmInsertHotspot::RefitSizer()
{
    // UpdateBounds only when a control is attached; the sizer repaints either way.
    if (ControlSizer->Attached())
        ControlSizer->UpdateBounds(false);
    ControlSizer->update();
}
