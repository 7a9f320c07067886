/*
 * Records painting as text instead of pixels. A QPainter on TRecordingPaintDevice gets its engine,
 * TRecordingPaintEngine. That engine caches the pen, brush, transform and composition mode from
 * each state update. It turns every draw call into one line in the device's list, with coordinates
 * mapped through the cached transform and rounded to device pixels. The device owns both the list
 * and the engine, and metric() reports its size and a single resolution for both axes.
 */
#include "gfx/RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

namespace {

// Opaque colours print as #rrggbb, all others as #aarrggbb with the alpha first.
QString ColorText(const QColor& color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return color.name(QColor::HexArgb);
}

QString RectText(const QRectF& rect)
{
    // toAlignedRect takes the smallest integer rectangle that holds the float one: QRectF(0.5,
    // 0.5, 10, 10) prints as "0 0 11 11".
    const QRect r = rect.toAlignedRect();
    return QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

QString PenStyleText(Qt::PenStyle style)
{
    switch (style) {
    case Qt::NoPen:
        return QStringLiteral("none");
    case Qt::SolidLine:
        return QStringLiteral("solid");
    case Qt::DashLine:
        return QStringLiteral("dash");
    case Qt::DotLine:
        return QStringLiteral("dot");
    case Qt::DashDotLine:
        return QStringLiteral("dashdot");
    default:
        return QStringLiteral("other");
    }
}

QString RasterOpText(QPainter::CompositionMode mode)
{
    switch (mode) {
    case QPainter::CompositionMode_SourceOver:
        // The default mode adds nothing, so only unusual raster operations show up in a line.
        return QString();
    case QPainter::RasterOp_SourceOrNotDestination:
        return QStringLiteral(" op=SourceOrNotDestination");
    case QPainter::RasterOp_NotDestination:
        return QStringLiteral(" op=NotDestination");
    default:
        return QStringLiteral(" op=%1").arg(int(mode));
    }
}

} // namespace

class TRecordingPaintEngine : public QPaintEngine
{
public:
    // The engine writes into the device's list; the device declares that list before the engine,
    // so the list is built first and destroyed last.
    explicit TRecordingPaintEngine(QStringList& lines) : QPaintEngine(AllFeatures), FLines(lines) {}

    // Begin and end keep no state, so a device can be painted on again and its lines keep
    // accumulating.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Qt passes only what changed since the last update, so each cached value keeps its old
    // setting unless its dirty flag is set.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            FPen = state.pen();
        if (flags & DirtyBrush)
            FBrush = state.brush();
        if (flags & DirtyTransform)
            FTransform = state.transform();
        if (flags & DirtyCompositionMode)
            FMode = state.compositionMode();
        if (flags & DirtyFont)
            FFont = state.font();
    }

    void drawRects(const QRectF* rects, int rectCount) override
    {
        for (int index = 0; index < rectCount; ++index)
            Add(QStringLiteral("RECT ") + RectText(FTransform.mapRect(rects[index])) + Style());
    }
    // Integer rectangles go through the float overload so that both print alike.
    void drawRects(const QRect* rects, int rectCount) override
    {
        for (int index = 0; index < rectCount; ++index) {
            const QRectF rect(rects[index]);
            drawRects(&rect, 1);
        }
    }
    void drawLines(const QLineF* lines, int lineCount) override
    {
        for (int index = 0; index < lineCount; ++index) {
            // The line is mapped first and rounded afterwards, so a scaling transform changes the
            // printed end points.
            const QLine line = FTransform.map(lines[index]).toLine();
            Add(QStringLiteral("LINE %1 %2 %3 %4")
                    .arg(line.x1())
                    .arg(line.y1())
                    .arg(line.x2())
                    .arg(line.y2()) +
                PenText() + RasterOpText(FMode));
        }
    }
    // Integer lines go through the float overload, as rectangles do.
    void drawLines(const QLine* lines, int lineCount) override
    {
        for (int index = 0; index < lineCount; ++index) {
            const QLineF line(lines[index]);
            drawLines(&line, 1);
        }
    }
    void drawEllipse(const QRectF& rect) override
    {
        Add(QStringLiteral("ELLIPSE ") + RectText(FTransform.mapRect(rect)) + Style());
    }
    void drawPath(const QPainterPath& path) override
    {
        // A path prints only the bounding box of its transformed form and its element count, not
        // the elements themselves.
        Add(QStringLiteral("PATH ") + RectText(FTransform.map(path).boundingRect()) +
            QStringLiteral(" elements=%1").arg(path.elementCount()) + Style());
    }
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        QStringList texts;
        for (int index = 0; index < pointCount; ++index) {
            const QPoint point = FTransform.map(points[index]).toPoint();
            texts << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
        }
        // A polyline is not filled, so it carries only the pen; a polygon adds the brush as well.
        const QString kind = mode == PolylineMode ? QStringLiteral("POLYLINE ") : QStringLiteral("POLYGON ");
        Add(kind + texts.join(QLatin1Char(' ')) + (mode == PolylineMode ? PenText() : Style()));
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&) override
    {
        // The target rectangle is mapped; the source rectangle is ignored and only the picture's
        // full size is printed.
        Add(QStringLiteral("IMAGE ") + RectText(FTransform.mapRect(rect)) +
            QStringLiteral(" source=%1x%2").arg(pixmap.width()).arg(pixmap.height()) + RasterOpText(FMode));
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        Add(QStringLiteral("IMAGE ") + RectText(FTransform.mapRect(rect)) +
            QStringLiteral(" source=%1x%2").arg(image.width()).arg(image.height()) + RasterOpText(FMode));
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF&) override
    {
        Add(QStringLiteral("TILE ") + RectText(FTransform.mapRect(rect)) +
            QStringLiteral(" source=%1x%2").arg(pixmap.width()).arg(pixmap.height()));
    }
    void drawTextItem(const QPointF& point, const QTextItem& textItem) override
    {
        // The text is printed with the pen's colour, which is the colour a painter draws text in.
        const QPoint at = FTransform.map(point).toPoint();
        const QFont font = textItem.font();
        QString fontText = font.family();
        if (font.bold())
            fontText += QStringLiteral(" bold");
        if (font.underline())
            fontText += QStringLiteral(" underline");
        Add(QStringLiteral("TEXT %1 %2 \"%3\" color=%4 font=\"%5\" %6px")
                .arg(at.x())
                .arg(at.y())
                .arg(textItem.text(), ColorText(FPen.color()), fontText)
                .arg(font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF())));
    }

private:
    void Add(const QString& line) { FLines.append(line); }
    QString PenText() const
    {
        // Without a pen only "pen=none" is printed; otherwise colour, width with up to three
        // significant digits (1.5 stays 1.5) and style.
        if (FPen.style() == Qt::NoPen)
            return QStringLiteral(" pen=none");
        return QStringLiteral(" pen=%1/%2/%3")
            .arg(ColorText(FPen.color()))
            .arg(FPen.widthF(), 0, 'g', 3)
            .arg(PenStyleText(FPen.style()));
    }
    QString Style() const
    {
        // A solid brush prints its colour; any other non-empty style prints its Qt::BrushStyle
        // number and its colour.
        QString brush = QStringLiteral(" brush=none");
        if (FBrush.style() == Qt::SolidPattern)
            brush = QStringLiteral(" brush=") + ColorText(FBrush.color());
        else if (FBrush.style() != Qt::NoBrush)
            brush = QStringLiteral(" brush=pattern%1/").arg(int(FBrush.style())) + ColorText(FBrush.color());
        // Fill records end with pen, brush and raster operation, in that order.
        return PenText() + brush + RasterOpText(FMode);
    }

    QStringList& FLines;
    QPen FPen;
    QBrush FBrush;
    QTransform FTransform;
    QFont FFont;
    QPainter::CompositionMode FMode = QPainter::CompositionMode_SourceOver;
};

TRecordingPaintDevice::TRecordingPaintDevice(const QSize& size, int pixelsPerInch)
    : FSize(size), FPixelsPerInch(pixelsPerInch), FEngine(std::make_unique<TRecordingPaintEngine>(FLines))
{}

// Defined here, where TRecordingPaintEngine is a complete type, because std::unique_ptr must be
// able to delete it.
TRecordingPaintDevice::~TRecordingPaintDevice() = default;

QPaintEngine* TRecordingPaintDevice::paintEngine() const
{
    return FEngine.get();
}

int TRecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    constexpr double MillimetresPerInch = 25.4;
    switch (metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmWidthMM:
        // Example: 960 pixels at 96 pixels per inch is 10 inches, which gives 254 millimetres.
        return qRound(FSize.width() * MillimetresPerInch / FPixelsPerInch);
    case PdmHeightMM:
        return qRound(FSize.height() * MillimetresPerInch / FPixelsPerInch);
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // Logical and physical resolution report the same value, so anything Qt derives from
        // either matches the resolution the caller chose.
        return FPixelsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // With a ratio of 1, the scaled ratio is the scale factor itself.
        return int(devicePixelRatioFScale());
    default:
        // Metrics not listed report 0.
        return 0;
    }
}
