/*
 * Writes one equation in an output form chosen by name. The forms the equation produces itself are
 * picked in a single if-chain; any other name goes to the document writer, which needs a
 * single-line equation. Forms that lay out or draw the equation first apply the layout properties
 * of the font options, and every drawn form uses the options' pixels per inch. The exit code is 0
 * on success, 1 when a write or setup step fails, and 2 when a multiline equation is asked for a
 * document form.
 */
#include "tools/eqtool/EquationOutputs.h"

#include "core/delphi/MemoryStream.h"
#include "equation/syntax/MathContentSingle.h"
#include "tools/eqtool/DocumentOutputs.h"
#include "tools/eqtool/FontOptions.h"

namespace {

// Prints the size and baseline of the equation's bitmap rather than its pixels. The baseline
// counts from the top edge: the gap margin plus the layout's height above the baseline. For
// example, a gap of 2 and a height of 14 give "baseline 16". A null image still ends with 0.
int WriteBitmapLine(TMathEquation& AEquation, int AGap, QTextStream& out)
{
    const int dpi = FontOptions().PixelsPerInch;
    // Lays the equation out at this dpi before AsBitmap is called and Layout() is read, so both
    // use that layout.
    AEquation.PrepareDraw(nullptr, dpi);
    const QImage image = AEquation.AsBitmap(dpi, AGap);
    if (image.isNull()) {
        out << "bitmap 0x0 baseline 0\n";
        return 0;
    }
    out << QStringLiteral("bitmap %1x%2 baseline %3\n")
               .arg(image.width())
               .arg(image.height())
               .arg(AGap + AEquation.Layout().Height);
    return 0;
}

// The native stream's bytes as they are, to the stream's device.
int WriteNativeStream(const TMathEquation& AEquation, QTextStream& out, QTextStream& err)
{
    delphi::TMemoryStream stream;
    AEquation.StoreToStream(stream);
    // The raw bytes go to the device directly, past the text stream, so any text already buffered
    // in the stream is flushed first to keep the output in order.
    out.flush();
    // A stream without a device, such as one on a string, and a short write both end with 1.
    if (!out.device() || out.device()->write(stream.Memory()) != stream.Memory().size()) {
        err << "eqtool: cannot write the stream\n";
        return 1;
    }
    return 0;
}

} // namespace

QStringList EquationOutputForms()
{
    // The three appended forms exist only for an equation; a request parsed against this list may
    // therefore name a form that WriteDocumentOutput never sees.
    return DocumentOutputForms() << QStringLiteral("bitmap") << QStringLiteral("written")
                                 << QStringLiteral("qemm");
}

int WriteEquationOutput(TMathEquation& AEquation, const QString& AForm, int AGap, QTextStream& out,
                        QTextStream& err)
{
    // A false from OptionLayoutProperties ends with 1 before anything is written.
    const bool drawn = AForm == QLatin1String("omml") || AForm == QLatin1String("svg") ||
                       AForm == QLatin1String("png") || AForm == QLatin1String("bitmap");
    if (drawn && !OptionLayoutProperties(AEquation.Properties(), err))
        return 1;
    const int dpi = FontOptions().PixelsPerInch;
    if (AForm == QLatin1String("native"))
        out << AEquation.Text() << '\n';
    else if (AForm == QLatin1String("written"))
        out << AEquation.AsLatex(lcmNative) << '\n';
    else if (AForm == QLatin1String("classic"))
        out << AEquation.AsLatex(lcmClassic) << '\n';
    else if (AForm == QLatin1String("mathjax"))
        out << AEquation.AsLatex(lcmMathJax) << '\n';
    else if (AForm == QLatin1String("mathml"))
        out << AEquation.AsMathML(false, false) << '\n';
    else if (AForm == QLatin1String("mathml-office"))
        out << AEquation.AsMathML(false, true) << '\n';
    else if (AForm == QLatin1String("omml"))
        out << AEquation.AsOMML(false, true) << '\n';
    else if (AForm == QLatin1String("text"))
        out << AEquation.AsText() << '\n';
    else if (AForm == QLatin1String("svg"))
        out << AEquation.AsSVG(true, true, 1.0f, dpi, AGap) << '\n';
    else if (AForm == QLatin1String("png"))
        return WritePngBytes(AEquation.AsPNG(dpi, AGap), out, err);
    else if (AForm == QLatin1String("bitmap"))
        return WriteBitmapLine(AEquation, AGap, out);
    else if (AForm == QLatin1String("qemm"))
        return WriteNativeStream(AEquation, out, err);
    else if (AEquation.IsMultiline()) {
        // Exit code 2 matches the usage errors of the commands that call this.
        err << "eqtool: --out " << AForm << " takes a single-line equation\n";
        return 2;
    } else {
        TDocumentOutputOptions options;
        options.Gap = AGap;
        // The multiline check above is what makes this cast hold. Only the gap comes from the
        // caller; the other document options keep their defaults, so output is not inline and has
        // no width limit.
        auto& content = static_cast<TMathSingleContent&>(AEquation.Content());
        return WriteDocumentOutput(content.Document(), AForm, options, out, err);
    }
    // Reached only by the branches that print text; the other branches return their own exit
    // codes.
    return 0;
}
