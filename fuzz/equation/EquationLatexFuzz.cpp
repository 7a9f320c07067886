// Linear syntax from the input (UTF-8): read into an equation, then written in every text
// form; laid out at 96 dpi, and drawn as SVG and PNG when the box is small enough to keep
// each input fast. A parse error is an answer, not a finding.
#include "equation/atoms/MathAtomKinds.h"
#include "equation/syntax/MathEquation.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int MaxPictureSide = 2000;

bool IsSmall(const TLayoutData& ABox)
{
    return ABox.Width <= MaxPictureSide && ABox.Height + ABox.Depth <= MaxPictureSide;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterMathAtomKinds(), true);
    (void)registered;
    TMathEquation equation;
    QString error;
    int position = 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!equation.FromLatexSingleline(text, error, position))
        return 0;
    equation.Text();
    equation.AsText();
    for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax})
        equation.AsLatex(mode);
    equation.AsMathML(true, false);
    equation.AsMathML(false, true);
    equation.AsOMML(true, true);
    QImage canvas(16, 16, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&canvas);
        equation.PrepareDraw(&painter, 96);
    }
    if (!IsSmall(equation.Layout()))
        return 0;
    equation.AsSVG(true, true, 1.0f, 96, 2);
    equation.AsPNG(96, 2);
    return 0;
}
