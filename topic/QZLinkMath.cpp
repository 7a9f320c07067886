#include "topic/QZLink.h"

#include "core/delphi/FloatText.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZMathEquation.h"

void TQZLink::SetMathValue(const QString& Name, const QString& Value)
{
    if (DataValue(Name) == Value)
        return;
    SetDataValue(Name, Value);
    FMathUpdated = false;
}

void TQZLink::SetMathNeedPicture(bool Value)
{
    FMathNeedPicture = Value;
    if (Value || !Pictures)
        return;
    for (int index = 0; index < Pictures->Count(); ++index)
        Pictures->Pictures(index)->Clear();
}

int TQZLink::mathStyleNo() const
{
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
