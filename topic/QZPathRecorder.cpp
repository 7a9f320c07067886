/*
 * Records the outlines of everything painted into one QPainterPath. TQZPathRecorder is the paint
 * device: its metrics set the size and resolution QPainter works in, and its paintEngine hands out
 * a recording engine. The engine follows the painter's pen, brush and transform through
 * updateState. It turns each primitive into a path mapped to device pixels and adds fills, stroke
 * outlines or glyph outlines to one path, which Path returns.
 */
#include "topic/QZPathRecorder.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QTextItem>

// Stores no pixels; each draw call only adds outlines to FPath.
class TQZPathRecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating anything, so primitives arrive here as
    // these calls.
    TQZPathRecordingEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only changed parts of the state are copied, so pen, brush and transform persist between
    // draws until the painter changes them.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            FPen = state.pen();
        if (flags & DirtyBrush)
            FBrush = state.brush();
        if (flags & DirtyTransform)
            FTransform = state.transform();
    }

    void drawPath(const QPainterPath& path) override { Add(path, true); }

    void drawRects(const QRectF* rects, int rectCount) override
    {
        QPainterPath path;
        for (int index = 0; index < rectCount; ++index)
            path.addRect(rects[index]);
        Add(path, true);
    }

    void drawLines(const QLineF* lines, int lineCount) override
    {
        QPainterPath path;
        for (int index = 0; index < lineCount; ++index) {
            path.moveTo(lines[index].p1());
            path.lineTo(lines[index].p2());
        }
        // Lines have no area, so only the pen's stroke outline is added.
        Add(path, false);
    }

    void drawEllipse(const QRectF& rect) override
    {
        QPainterPath path;
        path.addEllipse(rect);
        Add(path, true);
    }

    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + pointCount)));
        // Polyline mode stays open and unfilled; the other modes close the shape so that the brush
        // can fill it.
        if (mode != PolylineMode)
            path.closeSubpath();
        Add(path, mode != PolylineMode);
    }

    void drawTextItem(const QPointF& origin, const QTextItem& textItem) override
    {
        QPainterPath path;
        path.addText(origin, textItem.font(), textItem.text());
        // Text adds its glyph outlines regardless of pen or brush, so even text drawn without a
        // pen leaves an outline.
        FPath.addPath(FTransform.map(path));
    }

    // Pixmaps and images add nothing to the path.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    // Public so that TQZPathRecorder::Path can return it.
    QPainterPath FPath;

private:
    // A filled shape adds itself; a pen adds the outline of its stroke.
    void Add(const QPainterPath& path, bool filled)
    {
        if (filled && FBrush.style() != Qt::NoBrush)
            FPath.addPath(FTransform.map(path));
        if (FPen.style() == Qt::NoPen)
            return;
        QPainterPathStroker stroker(FPen);
        // A zero-width pen would give an empty stroke, so it is stroked 1 logical unit wide and
        // then scaled by the transform.
        if (FPen.widthF() <= 0)
            stroker.setWidth(1);
        FPath.addPath(FTransform.map(stroker.createStroke(path)));
    }

    QPen FPen;
    QBrush FBrush;
    QTransform FTransform;
};

TQZPathRecorder::TQZPathRecorder(const QSize& Size, int PixelsPerInch)
    : FSize(Size), FPixelsPerInch(PixelsPerInch), FEngine(std::make_unique<TQZPathRecordingEngine>())
{}

TQZPathRecorder::~TQZPathRecorder() = default;

// QPainter::begin takes this engine; it lives as long as the recorder.
QPaintEngine* TQZPathRecorder::paintEngine() const
{
    return FEngine.get();
}

const QPainterPath& TQZPathRecorder::Path() const
{
    return FEngine->FPath;
}

// Both axes report the same resolution, so font sizes follow it: at 192 dpi a 12 point font is 12
// * 192 / 72 = 32 pixels.
int TQZPathRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return FPixelsPerInch;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDevicePixelRatio:
        // A ratio of 1 keeps logical and device pixels the same.
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        // Other metrics report 0.
        return 0;
    }
}
