/*
 * Exports the equation's content as text, LaTeX, MathML, OMML, SVG, an image or PNG bytes. Each
 * method delegates to the content and yields an empty result when there is none.
 */
#include "equation/syntax/MathEquation.h"

#include <QBuffer>

QString TMathEquation::AsText() const
{
    return FContent ? FContent->AsText() : QString();
}

QString TMathEquation::AsLatex(TLatexCompartibleMode ACompartibleMode) const
{
    return FContent ? FContent->AsLatex(ACompartibleMode) : QString();
}

QString TMathEquation::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const
{
    return FContent ? FContent->AsMathML(AGenerateXMLHeader, AOfficeStyle) : QString();
}

QString TMathEquation::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const
{
    return FContent ? FContent->AsOMML(AGenerateXMLHeader, AGenerateNamespaces) : QString();
}

QString TMathEquation::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, float AScale, int ADpi, int AGap)
{
    return FContent ? FContent->AsSVG(AGenerateXMLHeader, AGenerateSVGTag, AScale, ADpi, AGap) : QString();
}

QImage TMathEquation::AsBitmap(int ADpi, int AGap)
{
    return FContent ? FContent->AsBitmap(ADpi, AGap) : QImage();
}

QByteArray TMathEquation::AsPNG(int ADpi, int AGap)
{
    const QImage image = AsBitmap(ADpi, AGap);
    QByteArray bytes;
    // No content or a null image gives an empty byte array rather than an empty PNG.
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Straight alpha, so the PNG keeps the transparency around the ink.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}
