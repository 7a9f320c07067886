#pragma once

#include "richtext/model/RVLayoutContext.h"
#include "richtext/render/RVPaintOptions.h"

#include <QPoint>
#include <QRect>

class QPainter;

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;
class TRVDataLayout;
class TRVLayout;
class TRVPictureCache;
class TRVShapedParagraph;
class TRVStyle;
class TRVTableItemInfo;
class TRVTableLayout;
struct TRVParagraphPlace;

// Draws a laid-out document, its tables and cells included, with a selection and
// special characters as asked. Only paragraphs that reach into the clip are shaped.
class TRVDocumentPainter
{
public:
    TRVDocumentPainter(QPainter& painter, const TRVLayout& layout, TRVStyle& style, TRVPictureCache& pictures,
                       const TRVPaintOptions& options);

    // Draws the root document with its top left at origin; clip in painter coordinates.
    void Paint(const TCustomRVData& root, QPoint origin, const QRect& clip);

private:
    void PaintData(const TCustomRVData& data, const TRVDataLayout& layout, QPoint origin, const QRect& clip);
    void PaintParagraph(const TCustomRVData& data, const TRVDataLayout& layout,
                        const TRVParagraphPlace& place, QPoint origin, const QRect& clip);
    void PaintParagraphFrame(const TCustomRVData& data, const TRVDataLayout& layout,
                             const TRVParagraphPlace& place, QPoint origin);
    void PaintText(const TCustomRVData& data, TRVShapedParagraph& shaped, QPoint origin);
    void PaintTextItem(const TCustomRVData& data, TRVShapedParagraph& shaped, int itemNo, QPointF base,
                       int selFrom, int selTo);
    void PaintSpecialCharacters(const TCustomRVData& data, TRVShapedParagraph& shaped, QPointF base);
    void PaintMark(const QString& mark, qreal left, qreal right, qreal baseline, int styleNo);
    void PaintTabLeader(const TCustomRVData& data, int itemNo, const QRectF& span, qreal baseline);
    bool IsItemSelected(const TCustomRVData& data, int itemNo) const;

    void PaintTable(const TCustomRVData& data, int itemNo, const TRVTableLayout& table, QPoint topLeft,
                    const QRect& clip, bool selected);
    void PaintTableBackground(const TRVTableItemInfo& table, const QRect& outer);
    void PaintTableRules(const TRVTableLayout& layout, QPoint topLeft);
    void PaintCellBorders(const TRVTableItemInfo& table, int row, int col, const QRect& rect);
    void PaintFrame(const QRect& rect, int width, int style, const QColor& dark, const QColor& light);

    void PaintBreak(const TCustomRVItemInfo& item, const QRect& rect);
    void PaintObject(const TCustomRVData& data, int itemNo, const QRect& rect, bool selected);
    bool PaintByItem(const TCustomRVData& data, int itemNo, const QRect& rect, bool selected);
    void PaintStandIn(const TCustomRVItemInfo& item, const QRect& rect);
    void PaintSelectionOverlay(const QRect& rect);

    QColor TextColor(const TCustomRVData& data, int itemNo);

    QPainter& FPainter;
    const TRVLayout& FLayout;
    TRVStyle& FStyle;
    TRVPictureCache& FPictures;
    TRVPaintOptions FOptions;
    TRVLayoutContext FContext;
};

// Draws a whole laid-out document in its rendered look (RenderedLook unless other
// options are given). Its top left goes to offset; clip is in document pixels (an
// empty clip draws everything).
void RenderDocument(QPainter& painter, const TCustomRVData& root, const TRVLayout& layout, TRVStyle& style,
                    TRVPictureCache& pictures, QPoint offset, const QRect& clip = QRect(),
                    const TRVPaintOptions& options = RenderedLook());

} // namespace rv
