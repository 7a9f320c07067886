/*
 * Wraps the equation engine behind the IQZMathEquation interface. Every engine call that can throw
 * goes through Guarded, which catches any exception and latches FFailed. Once latched, guarded
 * calls do nothing, Layout returns an empty layout and IsValid returns false. FRefusedText
 * remembers the last text that failed to parse, so the same text is not handed to the engine
 * again. Colour is kept here as FTextColor and passed to the engine resolved to RGB, and AsPath
 * draws through a path recorder to capture outlines.
 */
#include "topic/QZMathEngineEquation.h"

#include "equation/syntax/MathEquation.h"
#include "gfx/SystemColors.h"
#include "topic/QZPathRecorder.h"

#include <QPainter>

namespace {

// The recorder's page: large enough that no outline of a formula is clipped.
constexpr int PathPageSize = 100000;

} // namespace

TQZMathEngineEquation::TQZMathEngineEquation() : FEquation(std::make_unique<TMathEquation>())
{
    // The engine starts with the default window text colour resolved to RGB, matching FTextColor's
    // initial value.
    FEquation->Properties().SetTextColor(gfx::colorToRGB(FTextColor));
}

TQZMathEngineEquation::~TQZMathEngineEquation() = default;

template <class F> void TQZMathEngineEquation::Guarded(F&& Action)
{
    if (FFailed)
        return;
    // Whatever the engine raises while reading, laying out or drawing, the item shows the
    // crossed box instead of ending the paint.
    try {
        Action();
    } catch (...) {
        FFailed = true;
    }
}

void TQZMathEngineEquation::FromLatexSingleline(const QString& Text, QString& Error, int& Position)
{
    Error.clear();
    Position = 0;
    // isNull distinguishes "nothing refused" from a refused empty text, so an empty text that
    // failed once is also skipped.
    if (!FRefusedText.isNull() && Text == FRefusedText)
        return;
    Guarded([&] {
        // A successful parse clears the refused text; if the engine throws instead, FRefusedText
        // stays as it was and FFailed is set.
        if (FEquation->FromLatexSingleline(Text, Error, Position))
            FRefusedText = QString();
        else
            FRefusedText = Text;
    });
}

void TQZMathEngineEquation::PrepareDraw(QPainter* DC, int PixelsPerInch)
{
    Guarded([&] { FEquation->PrepareDraw(DC, PixelsPerInch); });
}

void TQZMathEngineEquation::Draw(QPainter* DC, int X, int Y, int PixelsPerInch)
{
    Guarded([&] { FEquation->Draw(DC, X, Y, PixelsPerInch); });
}

TQZMathLayout TQZMathEngineEquation::Layout() const
{
    if (FFailed)
        return {};
    // The engine is asked without a guard; only the failure latch is checked first.
    const TLayoutData layout = FEquation->Layout();
    return {layout.Height, layout.Depth, layout.Width, layout.ItalicCorrection};
}

bool TQZMathEngineEquation::IsValid() const
{
    return !FFailed && FEquation->IsValid();
}

void TQZMathEngineEquation::Assign(const IQZMathEquation& Source)
{
    // An equation from another implementation is copied through its LaTeX text, inline flag and
    // properties; parse errors are discarded.
    const auto* engine = dynamic_cast<const TQZMathEngineEquation*>(&Source);
    if (!engine) {
        QString error;
        int position = 0;
        FromLatexSingleline(Source.Text(), error, position);
        SetDisplayInline(Source.DisplayInline());
        SetProperties(Source.Properties());
        return;
    }
    // State, including the failure latch, is copied first, so a source that had failed makes the
    // guarded engine copy a no-op.
    FFailed = engine->FFailed;
    FRefusedText = engine->FRefusedText;
    FTextColor = engine->FTextColor;
    Guarded([&] { FEquation->Assign(*engine->FEquation); });
}

bool TQZMathEngineEquation::DisplayInline() const
{
    return FEquation->DisplayInline();
}

void TQZMathEngineEquation::SetDisplayInline(bool Value)
{
    Guarded([&] { FEquation->SetDisplayInline(Value); });
}

int TQZMathEngineEquation::PixelsPerInch() const
{
    return FEquation->PixelsPerInch();
}

TQZEquationProperties TQZMathEngineEquation::Properties() const
{
    const TEquationProperties& properties = FEquation->Properties();
    return {properties.Fontname(), properties.FontsizeDouble(), FTextColor};
}

void TQZMathEngineEquation::SetProperties(const TQZEquationProperties& Value)
{
    // The colour is stored even when the engine has failed, so Properties still reports it.
    FTextColor = Value.TextColor;
    Guarded([&] {
        TEquationProperties& properties = FEquation->Properties();
        properties.SetFontname(Value.Fontname);
        properties.SetFontsizeDouble(Value.FontsizeDouble);
        properties.SetTextColor(gfx::colorToRGB(Value.TextColor));
    });
}

QString TQZMathEngineEquation::Text() const
{
    return FEquation->Text();
}

QString TQZMathEngineEquation::AsSVG(bool GenerateXMLHeader, bool GenerateSVGTag, double Scale, int Dpi,
                                     int Gap)
{
    QString svg;
    // On failure the result stays an empty string.
    Guarded([&] { svg = FEquation->AsSVG(GenerateXMLHeader, GenerateSVGTag, float(Scale), Dpi, Gap); });
    return svg;
}

QPainterPath TQZMathEngineEquation::AsPath(int X, int Y, int PixelsPerInch)
{
    if (!IsValid())
        return {};
    TQZPathRecorder recorder(QSize(PathPageSize, PathPageSize), PixelsPerInch);
    {
        QPainter painter(&recorder);
        Draw(&painter, X, Y, PixelsPerInch);
    }
    // A failure during drawing yields an empty path rather than a partial outline.
    return FFailed ? QPainterPath() : recorder.Path();
}
