#include "topic/QZMathEquation.h"

namespace {

// Stands for an equation while no equation engine is installed: it keeps its text and
// settings, is never valid and has no size and no SVG.
class TQZPlaceholderEquation : public IQZMathEquation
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

private:
    QString FText;
    bool FDisplayInline = false;
    int FPixelsPerInch = 96;
    TQZEquationProperties FProperties;
};

TQZMathEquationFactory& Factory()
{
    static TQZMathEquationFactory factory;
    return factory;
}

} // namespace

void SetMathEquationFactory(TQZMathEquationFactory AFactory)
{
    Factory() = std::move(AFactory);
}

std::unique_ptr<IQZMathEquation> CreateMathEquation()
{
    if (Factory())
        return Factory()();
    return std::make_unique<TQZPlaceholderEquation>();
}
