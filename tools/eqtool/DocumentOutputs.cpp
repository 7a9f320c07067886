/*
 * Writes a whole TMathDocument in one of the document forms. The text forms use the document's own
 * LaTeX, MathML, OMML and text writers. The layout, lines, svg and png forms first switch an
 * inline equation to text style. They then lay the row out with the font options and break it at
 * MaxWidth pixels when that is above 0. WritePngBytes is shared for sending picture bytes straight
 * to the output device.
 */
#include "tools/eqtool/DocumentOutputs.h"

#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "tools/eqtool/AtomOutputs.h"
#include "tools/eqtool/FontOptions.h"

#include <QBuffer>

namespace {

TTeXSize DocumentMaxWidth(const TDocumentOutputOptions& AOptions)
{
    // Callers pair this size with MaxWidth <= 0 as the no-limit flag, e.g. 400 gives a 400-pixel
    // limit and 0 gives none.
    return TTeXSize::GetSize(AOptions.MaxWidth, sdPixel);
}

// The definitions the formula needs, then its classic LaTeX, without the document around it.
QString ClassicBody(TMathAtomList& AList)
{
    QStringList defines;
    QStringList packages;
    const QString latex = AList.ToLatex(false, lcmClassic, defines, packages);
    QString text;
    // Definitions are joined by spaces rather than lines, so the body stays on one line; the
    // packages are not printed.
    for (const QString& define : std::as_const(defines))
        text += define + u' ';
    return text + latex;
}

// Each line of the row as built: its indent, its width and its items' texts, an item without
// visible text by its tag in brackets.
int WriteDocumentLines(TMathDocument& ADocument, const TDocumentOutputOptions& AOptions, QTextStream& out,
                       QTextStream& err)
{
    TEquationProperties properties;
    if (!OptionLayoutProperties(properties, err))
        return 1;
    const TEquationLayoutInfo layout = OptionLayoutInfo(properties);
    TMathAtomList& list = ADocument.List();
    list.InitViewInfo(layout, TDrawInfoParams());
    auto& view = static_cast<TMathListViewInfo&>(*list.ViewInfo());
    const std::unique_ptr<TLines> lines =
        view.GetRawList(layout, AOptions.MaxWidth <= 0, DocumentMaxWidth(AOptions));
    for (const auto& line : *lines) {
        QStringList texts;
        for (const TAtomInfo& item : line->LineAtoms) {
            const QString text = item.Atom->ToText();
            // A blank item text prints as the tag in brackets, so every item still shows.
            texts << (text.trimmed().isEmpty() ? u'[' + item.Atom->GetAtomTag() + u']' : text);
        }
        // e.g. a line at x 0 and 120 wide prints "x=0 width=120: " followed by its items.
        out << QStringLiteral("x=%1 width=%2: ").arg(line->OffsetX).arg(line->LineLayout.Width)
            << texts.join(u' ') << '\n';
    }
    // Infos are freed after the lines are printed, because the lines point into them.
    list.FreeInfos();
    return 0;
}

int WriteDocumentPng(TMathDocument& ADocument, const TDocumentOutputOptions& AOptions, QTextStream& out,
                     QTextStream& err)
{
    TEquationProperties properties;
    if (!OptionLayoutProperties(properties, err))
        return 1;
    const QImage image = ADocument.AsBitmap(&properties, AOptions.MaxWidth <= 0, DocumentMaxWidth(AOptions),
                                            FontOptions().PixelsPerInch, AOptions.Gap);
    QByteArray bytes;
    // A null image leaves the bytes empty, which WritePngBytes reports as an empty picture.
    if (!image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    return WritePngBytes(bytes, out, err);
}

} // namespace

int WritePngBytes(const QByteArray& APng, QTextStream& out, QTextStream& err)
{
    // An empty picture is reported but still gives 0, so a formula with no ink does not fail the
    // run.
    if (APng.isEmpty()) {
        err << "eqtool: the picture is empty (no ink, or beyond " << MaxMathPictureSide << " px or "
            << MaxMathPicturePixels << " pixels)\n";
        return 0;
    }
    // The text stream is flushed first, so buffered text reaches the device ahead of the raw
    // bytes.
    out.flush();
    // The bytes go to the stream's device directly, bypassing the text encoding; a stream without
    // a device or a short write gives 1.
    if (!out.device() || out.device()->write(APng) != APng.size()) {
        err << "eqtool: cannot write the picture\n";
        return 1;
    }
    return 0;
}

QStringList DocumentOutputForms()
{
    return {QStringLiteral("native"),  QStringLiteral("classic"), QStringLiteral("classic-body"),
            QStringLiteral("mathjax"), QStringLiteral("mathml"),  QStringLiteral("mathml-office"),
            QStringLiteral("omml"),    QStringLiteral("text"),    QStringLiteral("layout"),
            QStringLiteral("lines"),   QStringLiteral("svg"),     QStringLiteral("png")};
}

int WriteDocumentOutput(TMathDocument& ADocument, const QString& AForm,
                        const TDocumentOutputOptions& AOptions, QTextStream& out, QTextStream& err)
{
    if (AForm == QLatin1String("native"))
        out << ADocument.AsLatex(lcmNative, AOptions.Inline) << '\n';
    else if (AForm == QLatin1String("classic"))
        out << ADocument.AsLatex(lcmClassic, AOptions.Inline) << '\n';
    else if (AForm == QLatin1String("classic-body"))
        out << ClassicBody(ADocument.List()) << '\n';
    else if (AForm == QLatin1String("mathjax"))
        out << ADocument.AsLatex(lcmMathJax, AOptions.Inline) << '\n';
    else if (AForm == QLatin1String("mathml"))
        out << ADocument.AsMathML(false, false, AOptions.Inline) << '\n';
    else if (AForm == QLatin1String("mathml-office"))
        out << ADocument.AsMathML(false, true, AOptions.Inline) << '\n';
    else if (AForm == QLatin1String("omml")) {
        const QString family = OptionFontFamily(err);
        if (family.isNull())
            return 1;
        out << ADocument.AsOMML(false, true, family, FontOptions().FontsizeDouble) << '\n';
    } else if (AForm == QLatin1String("text"))
        out << ADocument.AsText() << '\n';
    else {
        // The layout forms: an inline equation is laid out in text style.
        if (AOptions.Inline) {
            // The parent style is switched off, so the list's own text style takes effect.
            ADocument.List().SetParentStyle(false);
            ADocument.List().SetStyle(msTextStyle);
        }
        if (AForm == QLatin1String("layout"))
            return WriteAtomLayout(ADocument.List(), AOptions.MaxWidth, out, err);
        if (AForm == QLatin1String("lines"))
            return WriteDocumentLines(ADocument, AOptions, out, err);
        if (AForm == QLatin1String("png"))
            return WriteDocumentPng(ADocument, AOptions, out, err);
        // Of the forms in DocumentOutputForms, only svg is left to reach this point.
        TEquationProperties properties;
        if (!OptionLayoutProperties(properties, err))
            return 1;
        out << ADocument.AsSVG(true, true, &properties, AOptions.MaxWidth <= 0, DocumentMaxWidth(AOptions),
                               1.0f, FontOptions().PixelsPerInch, AOptions.Gap)
            << '\n';
    }
    return 0;
}
