#include "richtext/model/RVRectItem.h"

#include "richtext/model/RVFStream.h"

namespace rv {

bool TRVRectItemInfo::GetBoolValue(TRVItemBoolProperty prop) const
{
    switch (prop) {
    case rvbpResizable:
    case rvbpClickSelect:
        return true;
    case rvbpFloating:
        return VAlign == rvvaLeft || VAlign == rvvaRight;
    default:
        return TCustomRVItemInfo::GetBoolValue(prop);
    }
}

bool TRVRectItemInfo::GetExtraIntProperty(int prop, int& value) const
{
    switch (prop) {
    case rvepSpacing:
        value = Spacing;
        return true;
    case rvepBorderWidth:
        value = BorderWidth;
        return true;
    case rvepOuterHSpacing:
        value = OuterHSpacing;
        return true;
    case rvepOuterVSpacing:
        value = OuterVSpacing;
        return true;
    default:
        return TCustomRVItemInfo::GetExtraIntProperty(prop, value);
    }
}

bool TRVRectItemInfo::SetExtraIntProperty(int prop, int value)
{
    switch (prop) {
    case rvepSpacing:
        Spacing = value;
        return true;
    case rvepBorderWidth:
        BorderWidth = value;
        return true;
    case rvepOuterHSpacing:
        OuterHSpacing = value;
        return true;
    case rvepOuterVSpacing:
        OuterVSpacing = value;
        return true;
    default:
        return TCustomRVItemInfo::SetExtraIntProperty(prop, value);
    }
}

QByteArray TRVRectItemInfo::RectLine() const
{
    return TRVFLineBuilder()
        .Int(VAlign)
        .Int(Spacing)
        .Int(BorderWidth)
        .Int(BorderColor)
        .Int(BackgroundColor)
        .Int(OuterHSpacing)
        .Int(OuterVSpacing)
        .Line();
}

void TRVRectItemInfo::ReadRectLine(const QByteArray& line)
{
    TRVFLineParser parser(line);
    VAlign = TRVVAlign(parser.Int(rvvaBaseline, rvvaRight));
    Spacing = parser.Int();
    BorderWidth = parser.Int();
    BorderColor = parser.Int();
    BackgroundColor = parser.Int();
    OuterHSpacing = parser.Int();
    OuterVSpacing = parser.Int();
}

bool TRVGraphicItemInfo::GetExtraIntProperty(int prop, int& value) const
{
    switch (prop) {
    case rvepImageWidth:
        value = ImageWidth;
        return true;
    case rvepImageHeight:
        value = ImageHeight;
        return true;
    default:
        return TRVRectItemInfo::GetExtraIntProperty(prop, value);
    }
}

bool TRVGraphicItemInfo::SetExtraIntProperty(int prop, int value)
{
    switch (prop) {
    case rvepImageWidth:
        ImageWidth = value;
        return true;
    case rvepImageHeight:
        ImageHeight = value;
        return true;
    default:
        return TRVRectItemInfo::SetExtraIntProperty(prop, value);
    }
}

bool TRVGraphicItemInfo::GetExtraStrProperty(int prop, QString& value) const
{
    if (prop != rvespImageFileName)
        return TRVRectItemInfo::GetExtraStrProperty(prop, value);
    value = ImageFileName;
    return true;
}

bool TRVGraphicItemInfo::SetExtraStrProperty(int prop, const QString& value)
{
    if (prop != rvespImageFileName)
        return TRVRectItemInfo::SetExtraStrProperty(prop, value);
    ImageFileName = value;
    return true;
}

void TRVGraphicItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    const bool withBody = out.SavePicturesBody && !ImageData.isEmpty();
    out.Lines.push_back(RectLine());
    out.Lines.push_back(
        TRVFLineBuilder().Str(ImageFileName).Int(ImageWidth).Int(ImageHeight).Int(withBody).Line());
    if (!withBody)
        return;
    out.HasBinary = true;
    out.Binary = ImageData;
}

void TRVGraphicItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext& context)
{
    if (context.LineNo == 0) {
        ReadRectLine(line);
        return;
    }
    if (context.LineNo >= 2) {
        ImageData = line;
        return;
    }
    TRVFLineParser parser(line);
    ImageFileName = parser.Str();
    ImageWidth = parser.Int();
    ImageHeight = parser.Int();
    if (parser.Bool())
        context.ReadMode = rmBeforeBinary;
}

QString TRVGraphicItemInfo::AsHTML() const
{
    // Pictures are not exported as files; the file name keeps the reference.
    if (ImageFileName.isEmpty())
        return QString();
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"\">")
        .arg(ImageFileName.toHtmlEscaped())
        .arg(ImageWidth)
        .arg(ImageHeight);
}

void TRVControlItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    const bool withBody = out.SaveControlsBody && !ControlState.isEmpty();
    out.Lines.push_back(RectLine());
    out.Lines.push_back(TRVFLineBuilder().Str(ControlClass).Int(Width).Int(Height).Int(withBody).Line());
    if (!withBody)
        return;
    out.HasBinary = true;
    out.Binary = ControlState;
}

void TRVControlItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext& context)
{
    if (context.LineNo == 0) {
        ReadRectLine(line);
        return;
    }
    if (context.LineNo >= 2) {
        ControlState = line;
        return;
    }
    TRVFLineParser parser(line);
    ControlClass = parser.Str();
    Width = parser.Int();
    Height = parser.Int();
    if (parser.Bool())
        context.ReadMode = rmBeforeBinary;
}

} // namespace rv
