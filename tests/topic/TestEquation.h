#pragma once

#include "topic/QZMathEquation.h"

#include <QPainter>

namespace topictest {

// An equation engine of a fixed layout given at 96 dpi and scaled to the resolution it is
// prepared for; valid once it has text. It counts its layouts when given a counter and
// draws a short bar in its colour at the baseline.
class TFixedEquation : public IQZMathEquation
{
public:
    explicit TFixedEquation(const TQZMathLayout& At96, int* Layouts = nullptr)
        : FAt96(At96), FLayouts(Layouts)
    {}
    void FromLatexSingleline(const QString& Text, QString&, int&) override { FText = Text; }
    void PrepareDraw(QPainter*, int PixelsPerInch) override
    {
        if (FLayouts)
            ++*FLayouts;
        FPixelsPerInch = PixelsPerInch;
    }
    void Draw(QPainter* DC, int X, int Y, int) override
    {
        DC->fillRect(X, Y - 1, 10, 2, QColor::fromRgb(rv::ColorToRGB(FProperties.TextColor) & 0xFFFFFF));
    }
    TQZMathLayout Layout() const override
    {
        return {Scaled(FAt96.Height), Scaled(FAt96.Depth), Scaled(FAt96.Width), 0};
    }
    bool IsValid() const override { return !FText.isEmpty(); }
    void Assign(const IQZMathEquation& Source) override
    {
        FText = Source.Text();
        FProperties = Source.Properties();
    }
    bool DisplayInline() const override { return FInline; }
    void SetDisplayInline(bool Value) override { FInline = Value; }
    int PixelsPerInch() const override { return FPixelsPerInch; }
    TQZEquationProperties Properties() const override { return FProperties; }
    void SetProperties(const TQZEquationProperties& Value) override { FProperties = Value; }
    QString Text() const override { return FText; }
    QString AsSVG(bool, bool, double, int, int) override { return QString(); }
    QPainterPath AsPath(int X, int Y, int) override
    {
        QPainterPath path;
        path.addRect(X, Y - 1, 10, 2);
        return path;
    }

private:
    int Scaled(int value) const { return value * FPixelsPerInch / 96; }

    TQZMathLayout FAt96;
    int* FLayouts;
    QString FText;
    bool FInline = false;
    int FPixelsPerInch = 96;
    TQZEquationProperties FProperties;
};

// An equation that keeps its text and settings but is never valid, has no size, no SVG and
// no outline, so that items show their crossed box.
class TPlaceholderEquation : public IQZMathEquation
{
public:
    void FromLatexSingleline(const QString& Text, QString& Error, int& Position) override
    {
        FText = Text;
        Error.clear();
        Position = 0;
    }
    void PrepareDraw(QPainter*, int PixelsPerInch) override { FPixelsPerInch = PixelsPerInch; }
    void Draw(QPainter*, int, int, int) override {}
    TQZMathLayout Layout() const override { return {}; }
    bool IsValid() const override { return false; }
    void Assign(const IQZMathEquation& Source) override
    {
        FText = Source.Text();
        FDisplayInline = Source.DisplayInline();
        FProperties = Source.Properties();
    }
    bool DisplayInline() const override { return FDisplayInline; }
    void SetDisplayInline(bool Value) override { FDisplayInline = Value; }
    int PixelsPerInch() const override { return FPixelsPerInch; }
    TQZEquationProperties Properties() const override { return FProperties; }
    void SetProperties(const TQZEquationProperties& Value) override { FProperties = Value; }
    QString Text() const override { return FText; }
    QString AsSVG(bool, bool, double, int, int) override { return QString(); }
    QPainterPath AsPath(int, int, int) override { return {}; }

private:
    QString FText;
    bool FDisplayInline = false;
    int FPixelsPerInch = 96;
    TQZEquationProperties FProperties;
};

} // namespace topictest
