#pragma once

#include "richtext/model/RVItem.h"

#include <QSize>

namespace rv {

// How a rectangle item sits in its line. The values are the numbers documents
// store (topic files write them as they stand): 0 baseline (the item's bottom on
// the baseline, less its descent), 1 middle (its middle on the baseline), 2 top,
// 3 bottom and 4 middle of the line, 5 and 6 floating at the left or right edge
// with the lines wrapping beside it.
enum TRVVAlign
{
    rvvaBaseline = 0,
    rvvaMiddle = 1,
    rvvaAbsTop = 2,
    rvvaAbsBottom = 3,
    rvvaAbsMiddle = 4,
    rvvaLeft = 5,
    rvvaRight = 6
};

// An item drawn in a rectangle: pictures, controls and the objects of callers.
class TRVRectItemInfo : public TCustomRVItemInfo
{
public:
    using TCustomRVItemInfo::TCustomRVItemInfo;

    TRVVAlign VAlign = rvvaBaseline;
    int Spacing = 0;
    int BorderWidth = 0;
    TColor BorderColor = clBlack;
    TColor BackgroundColor = clNone;
    int OuterHSpacing = 0;
    int OuterVSpacing = 0;

    bool GetBoolValue(TRVItemBoolProperty prop) const override;
    bool GetExtraIntProperty(int prop, int& value) const override;
    bool SetExtraIntProperty(int prop, int value) override;
    // The content without border and spacing, in pixels at a resolution; by
    // default the image width and height properties (document units).
    virtual int GetImageWidth(const TRVStyle* style, int pixelsPerInch) const;
    virtual int GetImageHeight(const TRVStyle* style, int pixelsPerInch) const;
    // The image size with border and spacing on both sides.
    int GetWidth(const TRVStyle* style, int pixelsPerInch) const override;
    int GetHeight(const TRVStyle* style, int pixelsPerInch) const override;

protected:
    // The rectangle properties as one line, for subclasses' streams.
    QByteArray RectLine() const;
    void ReadRectLine(const QByteArray& line);
};

// A picture kept as the bytes of its file (PNG, JPEG ...) with its shown size.
class TRVGraphicItemInfo : public TRVRectItemInfo
{
public:
    TRVGraphicItemInfo() : TRVRectItemInfo(rvsPicture) {}
    QString ClassName() const override { return QStringLiteral("TRVGraphicItemInfo"); }

    QByteArray ImageData;
    QString ImageFileName;
    int ImageWidth = 0;
    int ImageHeight = 0;

    bool GetExtraIntProperty(int prop, int& value) const override;
    bool SetExtraIntProperty(int prop, int value) override;
    bool GetExtraStrProperty(int prop, QString& value) const override;
    bool SetExtraStrProperty(int prop, const QString& value) override;
    // A picture without a set size is as large as its image.
    int GetImageWidth(const TRVStyle* style, int pixelsPerInch) const override;
    int GetImageHeight(const TRVStyle* style, int pixelsPerInch) const override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
    QString AsHTML(TRVHTMLSaveContext& context) const override;

private:
    // The image's own size, read from its header once.
    QSize NaturalSize() const;
    mutable QByteArray FMeasuredData;
    mutable QSize FNaturalSize;
};

// A place for a child widget. The model keeps the control's class and its
// streamed state; the view creates the widget.
class TRVControlItemInfo : public TRVRectItemInfo
{
public:
    TRVControlItemInfo() : TRVRectItemInfo(rvsComponent) {}
    QString ClassName() const override { return QStringLiteral("TRVControlItemInfo"); }

    QString ControlClass;
    QByteArray ControlState;
    // Document units.
    int Width = 0;
    int Height = 0;

    QString GetControlClass() const override { return ControlClass; }
    bool GetExtraIntProperty(int prop, int& value) const override;
    bool SetExtraIntProperty(int prop, int value) override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
};
} // namespace rv
