#pragma once

#include "topic/QZMathEquation.h"

#include <memory>

class TMathEquation;

// The equation engine behind the object items' equation interface. Font, size and colour
// go to the engine as given (system colours resolved); the engine stands in with its default
// math font for a name it cannot use. Nothing the engine raises leaves this class: an
// equation that failed once answers invalid from then on and shows as the crossed box.
class TQZMathEngineEquation : public IQZMathEquation
{
public:
    TQZMathEngineEquation();
    ~TQZMathEngineEquation() override;

    void FromLatexSingleline(const QString& Text, QString& Error, int& Position) override;
    void PrepareDraw(QPainter* DC, int PixelsPerInch) override;
    void Draw(QPainter* DC, int X, int Y, int PixelsPerInch) override;
    TQZMathLayout Layout() const override;
    bool IsValid() const override;
    void Assign(const IQZMathEquation& Source) override;
    bool DisplayInline() const override;
    void SetDisplayInline(bool Value) override;
    int PixelsPerInch() const override;
    TQZEquationProperties Properties() const override;
    void SetProperties(const TQZEquationProperties& Value) override;
    QString Text() const override;
    QString AsSVG(bool GenerateXMLHeader, bool GenerateSVGTag, double Scale, int Dpi, int Gap) override;
    QPainterPath AsPath(int X, int Y, int PixelsPerInch) override;

private:
    template <class F> void Guarded(F&& Action);

    std::unique_ptr<TMathEquation> FEquation;
    rv::TColor FTextColor = rv::clWindowText;
    // A text that did not parse; asked again, it is not parsed again.
    QString FRefusedText;
    bool FFailed = false;
};
