#pragma once

#include "richtext/model/RVItem.h"

namespace rv {

enum TRVVAlign
{
    rvvaBaseline,
    rvvaAbsTop,
    rvvaAbsBottom,
    rvvaAbsMiddle,
    rvvaLeft,
    rvvaRight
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
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
    QString AsHTML() const override;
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
    int Width = 0;
    int Height = 0;

    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
};
} // namespace rv
