/*
 * Implements the rectangle items: the base keeps alignment, spacing, border and outer spacing, and
 * the picture and control subclasses add a size and a payload. The base GetImageWidth and
 * GetImageHeight read whatever field a subclass maps to the image size properties and convert
 * document units to device pixels. GetWidth and GetHeight add spacing and border on both sides.
 * Both subclasses stream alike: the first line holds the rectangle fields, the second their own
 * fields ending in a flag, and a binary body, when flagged, carries the picture bytes or the
 * control state.
 */
#include "richtext/model/RVRectItem.h"

#include "richtext/model/RVFStream.h"
#include "richtext/model/RVUnits.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace rv {

bool TRVRectItemInfo::GetBoolValue(TRVItemBoolProperty prop) const
{
    switch (prop) {
    case rvbpResizable:
    case rvbpClickSelect:
        return true;
    case rvbpFloating:
        // Only the left and right alignments float.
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

int TRVRectItemInfo::GetImageWidth(const TRVStyle* style, int pixelsPerInch) const
{
    int width = 0;
    // Subclasses map rvepImageWidth to their own field, so this reads theirs; a negative value
    // counts as 0.
    GetExtraIntProperty(rvepImageWidth, width);
    return UnitsToDevicePixels(std::max(0, width), pixelsPerInch, style);
}

int TRVRectItemInfo::GetImageHeight(const TRVStyle* style, int pixelsPerInch) const
{
    int height = 0;
    GetExtraIntProperty(rvepImageHeight, height);
    return UnitsToDevicePixels(std::max(0, height), pixelsPerInch, style);
}

int TRVRectItemInfo::GetWidth(const TRVStyle* style, int pixelsPerInch) const
{
    // Spacing and border are added in document units and converted once, then counted on both
    // sides.
    return GetImageWidth(style, pixelsPerInch) +
           2 * UnitsToDevicePixels(Spacing + BorderWidth, pixelsPerInch, style);
}

int TRVRectItemInfo::GetHeight(const TRVStyle* style, int pixelsPerInch) const
{
    return GetImageHeight(style, pixelsPerInch) +
           2 * UnitsToDevicePixels(Spacing + BorderWidth, pixelsPerInch, style);
}

QByteArray TRVRectItemInfo::RectLine() const
{
    // The field order must match ReadRectLine.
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
    // The alignment is read with rvvaBaseline and rvvaRight as bounds.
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

QSize TRVGraphicItemInfo::NaturalSize() const
{
    // The size is measured again only when ImageData no longer shares its data with the array
    // measured last, as after assigning new bytes.
    if (!FMeasuredData.isSharedWith(ImageData)) {
        // Only the header is read.
        QByteArray bytes = ImageData;
        // QBuffer needs a non-const array, hence the local one.
        QBuffer buffer(&bytes);
        // QImageReader gives an invalid size, with negative sides, when it cannot read the format;
        // the callers clamp these to 0.
        FNaturalSize = QImageReader(&buffer).size();
        FMeasuredData = ImageData;
    }
    return FNaturalSize;
}

int TRVGraphicItemInfo::GetImageWidth(const TRVStyle* style, int pixelsPerInch) const
{
    // A size that was set wins over the image's own.
    if (ImageWidth > 0)
        return TRVRectItemInfo::GetImageWidth(style, pixelsPerInch);
    // Without a set width, the image's pixels are turned into document units and then into pixels
    // at the asked resolution.
    return UnitsToDevicePixels(PixelsToUnits(std::max(0, NaturalSize().width())), pixelsPerInch, style);
}

int TRVGraphicItemInfo::GetImageHeight(const TRVStyle* style, int pixelsPerInch) const
{
    if (ImageHeight > 0)
        return TRVRectItemInfo::GetImageHeight(style, pixelsPerInch);
    return UnitsToDevicePixels(PixelsToUnits(std::max(0, NaturalSize().height())), pixelsPerInch, style);
}

void TRVGraphicItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    // The body is written only when bodies are wanted and there are bytes; the last flag tells the
    // reader whether it follows.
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
    // A set flag switches the stream to rmBeforeBinary, where the body saved after this line is
    // expected.
    if (parser.Bool())
        context.ReadMode = rmBeforeBinary;
}

QString TRVGraphicItemInfo::AsHTML(TRVHTMLSaveContext& context) const
{
    // Without a saver that stores the picture, its file name keeps the reference.
    QString source = ImageFileName;
    // A picture saver can store the bytes and return the source to use; an empty result drops the
    // image.
    if (context.SavePicture && !ImageData.isEmpty())
        source = context.SavePicture(ImageData, QFileInfo(ImageFileName).suffix());
    if (source.isEmpty())
        return QString();
    // Sized at 96 pixels per inch with no style.
    const QSize size(GetImageWidth(nullptr, 96), GetImageHeight(nullptr, 96));
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"\">")
        .arg(source.toHtmlEscaped())
        .arg(size.width())
        .arg(size.height());
}

// Width and Height answer the image size properties, so the base class sizes the control from
// them.
bool TRVControlItemInfo::GetExtraIntProperty(int prop, int& value) const
{
    switch (prop) {
    case rvepImageWidth:
        value = Width;
        return true;
    case rvepImageHeight:
        value = Height;
        return true;
    default:
        return TRVRectItemInfo::GetExtraIntProperty(prop, value);
    }
}

bool TRVControlItemInfo::SetExtraIntProperty(int prop, int value)
{
    switch (prop) {
    case rvepImageWidth:
        Width = value;
        return true;
    case rvepImageHeight:
        Height = value;
        return true;
    default:
        return TRVRectItemInfo::SetExtraIntProperty(prop, value);
    }
}

void TRVControlItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    // The state is written only when control bodies are wanted and there is some state.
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
    // Same line layout as pictures: the rectangle line, the class and size line, then the state
    // body.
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
