/*
 * Reads image declarations from style text into the int values of a style template, and writes
 * those values back as byte style text. Width and height are kept so that at most one is non-zero,
 * and a percent width is stored as a negative number.
 */
#include "project/styles/QZImageStyleText.h"

#include "project/styles/QZAttrParser.h"
#include "project/styles/QZStyleColors.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

using T = TQZRVStyleTemplate;

TQZImageBorderStyle StrToImageBorderStyle(const QByteArray& AValue)
{
    if (SameKeyword(AValue, "none"))
        return ibsNone;
    if (SameKeyword(AValue, "solid"))
        return ibsSolid;
    if (SameKeyword(AValue, "dashed"))
        return ibsDashed;
    if (SameKeyword(AValue, "dotted"))
        return ibsDotted;
    // An unknown word maps to ibsInherited, which the writer never writes.
    return ibsInherited;
}

int CaptionAlign(const QByteArray& AValue)
{
    if (SameKeyword(AValue, "left"))
        return 0;
    if (SameKeyword(AValue, "right"))
        return 1;
    // Left is 0 and right is 1; any other word, "center" included, gives 2.
    return 2;
}

void ApplyImageDeclaration(TQZRVStyleTemplate& ATemplate, quint32 ATagID, const QByteArray& AValue)
{
    switch (ATagID) {
    case xa::Width:
        // Width and height exclude each other: setting one zeroes the other. A percent width is
        // stored negated, so "50%" becomes -50.
        ATemplate.SetIntValue(T::piImageHeight, 0);
        ATemplate.SetIntValue(T::piImageWidth, AValue.contains('%') ? -RoundToInt(ParsePercentDef(AValue, 0))
                                                                    : ParseIntDef(AValue, 0));
        return;
    case xa::Height:
        ATemplate.SetIntValue(T::piImageHeight, ParseIntDef(AValue, 0));
        ATemplate.SetIntValue(T::piImageWidth, 0);
        return;
    case xa::TextAlign:
        ATemplate.SetIntValue(T::piImageCaptionAlign, CaptionAlign(AValue));
        return;
    case xa::BorderColor:
        // An unreadable border color falls back to black.
        ATemplate.SetIntValue(T::piImageBorderColor, StrToColorDef(AValue, rv::clBlack));
        return;
    case xa::BorderStyle:
        ATemplate.SetIntValue(T::piImageBorderStyle, StrToImageBorderStyle(AValue));
        return;
    case xa::BorderWidth:
        ATemplate.SetIntValue(T::piImageBorderWidth, ParseIntDef(AValue, 0));
        return;
    case xa::BorderSpacing:
        ATemplate.SetIntValue(T::piImageBorderSpacing, ParseIntDef(AValue, 0));
        return;
    case xa::BorderRadius:
        ATemplate.SetIntValue(T::piImageBorderRadius, ParseIntDef(AValue, 0));
        return;
    default:
        return;
    }
}

QByteArray Pixels(int AValue)
{
    return QByteArray::number(AValue) + "px";
}

} // namespace

void StyleTextToImageTemplate(const QString& AStyleText, TQZRVStyleTemplate& ATemplate)
{
    ForEachDeclaration(AStyleText, [&ATemplate](quint32 ATagID, QStringView AValue) {
        // Each value becomes bytes that this call owns.
        ApplyImageDeclaration(ATemplate, ATagID, DeclarationBytes(AValue));
    });
}

void ImageTemplateToStyleText(const TQZRVStyleTemplate& ATemplate, QByteArray& AText)
{
    AText.clear();
    const int width = ATemplate.GetIntValue(T::piImageWidth);
    const int height = ATemplate.GetIntValue(T::piImageHeight);
    // A negative width is written back as a percent, so -50 gives "width:50%;". The height is
    // written only when the width is 0.
    if (width > 0)
        AText += "width:" + Pixels(width) + ';';
    else if (width < 0)
        AText += "width:" + QByteArray::number(-width) + "%;";
    else if (height > 0)
        AText += "height:" + Pixels(height) + ';';
    static const char* const styleNames[] = {"", "none", "solid", "dashed", "dotted"};
    const int style = ATemplate.GetIntValue(T::piImageBorderStyle);
    // The range check keeps style within ibsNone..ibsDotted before it indexes styleNames, so
    // ibsInherited writes no border style.
    if (style >= ibsNone && style <= ibsDotted)
        AText += QByteArray("border-style:") + styleNames[style] + ';';
    // Width, spacing, radius and color are written only for a border style beyond none.
    if (style > ibsNone) {
        AText += "border-width:" + Pixels(ATemplate.GetIntValue(T::piImageBorderWidth)) + ';';
        AText += "border-spacing:" + Pixels(ATemplate.GetIntValue(T::piImageBorderSpacing)) + ';';
        AText += "border-radius:" + Pixels(ATemplate.GetIntValue(T::piImageBorderRadius)) + ';';
        AText += "border-color:" + ColorToCSSText(ATemplate.GetIntValue(T::piImageBorderColor)) + ';';
    }
    const int align = ATemplate.GetIntValue(T::piImageCaptionAlign);
    // An alignment of 2 writes nothing, since the reader gives 2 to any value it does not name.
    if (align == 0)
        AText += "text-align:left;";
    else if (align == 1)
        AText += "text-align:right;";
}
