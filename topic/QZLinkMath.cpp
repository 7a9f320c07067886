/*
 * Keeps a link's math equation in step with its data values and text style, and turns the
 * equation's layout into the item's size. mathEquation creates the equation on first use and
 * reparses it only when the expression text changed. It also reapplies font, size, colour and
 * inline display on every call. MathLayout lays the equation out at a given resolution and records
 * the font size, font name and ppi it used. It skips the work when none of these changed and
 * FMathUpdated still holds; SetMathValue clears that flag on a real change.
 */
#include "topic/QZLink.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZMathEquation.h"
#include "topic/QZRVUnits.h"

#include <QImage>
#include <QPainter>

namespace {

// Half points used when no text style applies; 22 half points is 11 points.
constexpr int DefaultHalfPoints = 22;

} // namespace

void TQZLink::SetMathValue(const QString& Name, const QString& Value)
{
    // An unchanged value keeps the cached layout.
    if (DataValue(Name) == Value)
        return;
    SetDataValue(Name, Value);
    FMathUpdated = false;
}

void TQZLink::SetMathNeedPicture(bool Value)
{
    FMathNeedPicture = Value;
    // Switching the picture off empties each picture's content but keeps the entries and their
    // file names.
    if (Value || !Pictures)
        return;
    for (int index = 0; index < Pictures->Count(); ++index)
        Pictures->Pictures(index)->Clear();
}

int TQZLink::mathStyleNo() const
{
    // Tries the item's own text style first, then StyleNo, then the associated style.
    if (fTextStyleNo >= 0)
        return fTextStyleNo;
    if (StyleNo >= 0)
        return StyleNo;
    return GetAssociatedTextStyleNo();
}

IQZMathEquation* TQZLink::mathEquation()
{
    if (!FMathEquation)
        FMathEquation = CreateMathEquation();
    IQZMathEquation& equation = *FMathEquation;
    const QString expression = mathExpression();
    // The equation is reparsed only when the expression differs from the equation's text, so
    // repeated calls stay cheap.
    if (equation.Text() != expression) {
        // An expression that does not parse shows as an invalid equation.
        QString error;
        int position = 0;
        try {
            equation.FromLatexSingleline(expression, error, position);
        } catch (const std::exception&) {
        }
    }
    TQZEquationProperties properties = equation.Properties();
    properties.Fontname = mathFontName();
    // Sizes are in half points, so a 12-point style gives 24. The math size and colour values
    // override the style only when they hold a number.
    int defaultSize = 22;
    rv::TColor defaultColor = rv::clWindowText;
    if (RVStyle && fTextStyleNo >= 0 && fTextStyleNo < RVStyle->TextStyles().Count()) {
        const rv::TFontInfo& style = RVStyle->TextStyles()[fTextStyleNo];
        defaultSize = style.Size * 2;
        defaultColor = style.Color;
    }
    properties.FontsizeDouble = delphi::StrToIntDef(mathFontSize(), defaultSize);
    properties.TextColor = delphi::StrToIntDef(mathTextColor(), defaultColor);
    equation.SetProperties(properties);
    equation.SetDisplayInline(mathDisplayInline() == QLatin1String("1"));
    return &equation;
}

void TQZLink::mathForceUpdate()
{
    MathLayout(ItemPixelsPerInch(), true);
}

void TQZLink::MathLayout(int ppi, bool force)
{
    IQZMathEquation& equation = *mathEquation();
    const int styleNo = mathStyleNo();
    const bool styled = RVStyle && styleNo >= 0 && styleNo < RVStyle->TextStyles().Count();
    const int halfPoints = styled ? RVStyle->TextStyles()[styleNo].Size * 2 : DefaultHalfPoints;
    const QString fontName = equation.Properties().Fontname;
    // Lays out again only when forced, when never laid out, or when the size, ppi or font name
    // (ignoring case) changed.
    if (!force && FMathUpdated && halfPoints == mathLastFontSize && ppi == FMathPPI &&
        fontName.compare(FMathUsedFontName, Qt::CaseInsensitive) == 0)
        return;
    if (equation.IsValid()) {
        // A 1x1 image carrying ppi / 0.0254 dots per meter gives PrepareDraw a device at that
        // resolution. The save and restore keep PrepareDraw's state changes off the painter.
        QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
        canvas.setDotsPerMeterX(int(delphi::Round(ppi / 0.0254)));
        canvas.setDotsPerMeterY(canvas.dotsPerMeterX());
        QPainter painter(&canvas);
        painter.save();
        equation.PrepareDraw(&painter, ppi);
        painter.restore();
    }
    // Checked again: an equation that fails to lay out turns invalid.
    if (!equation.IsValid()) {
        // The invalid-equation size is given at 96 ppi and scaled, so at 192 ppi both sides
        // double.
        FImageWidth = delphi::MulDiv(InvalidEquationWidth, ppi, 96);
        FImageHeight = delphi::MulDiv(InvalidEquationHeight, ppi, 96);
        FDescend = 0;
    } else {
        const TQZMathLayout layout = equation.Layout();
        FDescend = layout.Depth;
        // The height includes the depth below the baseline, and FDescend keeps that depth.
        FImageHeight = layout.Height + layout.Depth;
        FImageWidth = layout.Width;
    }
    FMathUsedFontName = fontName;
    mathLastFontSize = halfPoints;
    FMathPPI = ppi;
    FMathUpdated = true;
    fWidth = PixelsToRVUnitsDPI(FImageWidth, ppi);
    fHeight = PixelsToRVUnitsDPI(FImageHeight + fDescent, ppi);
}
