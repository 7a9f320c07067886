#pragma once

#include <QPaintDevice>
#include <QStringList>
#include <memory>

class TRecordingPaintEngine;

// A paint device that keeps what is drawn on it as text, one line per drawing call with
// the rectangle in device pixels and the pen, brush and raster operation in force, so that
// drawing code can be checked from tests and the shell without comparing pixels.
class TRecordingPaintDevice : public QPaintDevice
{
public:
    TRecordingPaintDevice(const QSize& size, int pixelsPerInch);
    ~TRecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    const QStringList& Lines() const { return FLines; }
    // A line of the caller's own between the drawing calls (a comment record ...).
    void AddLine(const QString& line) { FLines.append(line); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    int FPixelsPerInch;
    QStringList FLines;
    std::unique_ptr<TRecordingPaintEngine> FEngine;
};
