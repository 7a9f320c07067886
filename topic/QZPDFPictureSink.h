#pragma once

#include "richtext/render/RVPaintContext.h"

class QPaintDevice;

// Takes the comment records of a drawing for PDF output. A PNG record (3021) is drawn
// into its rectangle by the painter active on the device, so that the PDF keeps the
// picture that the item left to the writer; other records carry nothing to draw.
class TQZPDFPictureSink : public rv::TRVMetafileCommentSink
{
public:
    explicit TQZPDFPictureSink(QPaintDevice& ADevice) : FDevice(ADevice) {}
    void AddComment(int identifier, const QByteArray& data, const QRect& rect) override;

private:
    QPaintDevice& FDevice;
};
