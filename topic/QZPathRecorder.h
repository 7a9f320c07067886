#pragma once

#include <QPaintDevice>
#include <QPainterPath>
#include <memory>

class TQZPathRecordingEngine;

// A paint device that keeps the outline of everything drawn on it as one path in device
// pixels: filled shapes as they are, stroked lines and frames as the outline of their
// stroke, text as its glyph outlines. Pictures leave no outline.
class TQZPathRecorder : public QPaintDevice
{
public:
    TQZPathRecorder(const QSize& Size, int PixelsPerInch);
    ~TQZPathRecorder() override;

    QPaintEngine* paintEngine() const override;
    const QPainterPath& Path() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    int FPixelsPerInch;
    std::unique_ptr<TQZPathRecordingEngine> FEngine;
};
