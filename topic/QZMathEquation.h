#pragma once

#include "richtext/model/RVColor.h"

#include <QPainterPath>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

// The last layout of an equation in pixels: height above the baseline, depth below it,
// width and italic correction.
struct TQZMathLayout
{
    int Height = 0;
    int Depth = 0;
    int Width = 0;
    int ItalicCorrection = 0;
};

// How an equation shows: its font, the font size in half points (22 is 11 points) and
// its colour.
struct TQZEquationProperties
{
    QString Fontname;
    int FontsizeDouble = 22;
    rv::TColor TextColor = rv::clWindowText;
};

// The equation component as the object items use it: the equation engine, or what a test
// installs through SetMathEquationFactory.
class IQZMathEquation
{
public:
    virtual ~IQZMathEquation() = default;

    // Parses linear TeX-like text into the equation's single-line content.
    virtual void FromLatexSingleline(const QString& Text, QString& Error, int& Position) = 0;
    // Lays the content out for the painter at the resolution.
    virtual void PrepareDraw(QPainter* DC, int PixelsPerInch) = 0;
    // Draws with the left edge at X and the baseline at Y; a resolution of 0 takes the
    // painter's.
    virtual void Draw(QPainter* DC, int X, int Y, int PixelsPerInch) = 0;
    virtual TQZMathLayout Layout() const = 0;
    virtual bool IsValid() const = 0;
    // Properties, display mode and content of another equation.
    virtual void Assign(const IQZMathEquation& Source) = 0;
    virtual bool DisplayInline() const = 0;
    virtual void SetDisplayInline(bool Value) = 0;
    // The resolution of the last layout.
    virtual int PixelsPerInch() const = 0;
    virtual TQZEquationProperties Properties() const = 0;
    virtual void SetProperties(const TQZEquationProperties& Value) = 0;
    // The linear text of the content; empty without content.
    virtual QString Text() const = 0;
    // Empty without content.
    virtual QString AsSVG(bool GenerateXMLHeader, bool GenerateSVGTag, double Scale, int Dpi, int Gap) = 0;
    // The outlines the equation draws with its left edge at X and its baseline at Y, in
    // pixels at the resolution; empty for an invalid equation.
    virtual QPainterPath AsPath(int X, int Y, int PixelsPerInch) = 0;
};

// An equation that cannot be laid out shows as a crossed box of this size at 96 dpi.
constexpr int InvalidEquationWidth = 81;
constexpr int InvalidEquationHeight = 50;

using TQZMathEquationFactory = std::function<std::unique_ptr<IQZMathEquation>()>;

// An empty factory puts the equation engine back.
void SetMathEquationFactory(TQZMathEquationFactory AFactory);
std::unique_ptr<IQZMathEquation> CreateMathEquation();
