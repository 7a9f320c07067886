// A native equation stream from the input, loaded into an equation that already holds one.
// A stream that does not read must raise error 36 or 37 and leave the equation as it was; a
// stream that reads is stored with block sizes that walk to the end block, loads again to the
// same bytes, is written in every text form and laid out at 96 dpi, and drawn as SVG and PNG
// when the box is small enough to keep each input fast.
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/foundations/MathErrors.h"
#include "equation/syntax/MathEquation.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int MaxPictureSide = 2000;

QByteArray Stored(const TMathEquation& AEquation)
{
    delphi::TMemoryStream stream;
    AEquation.StoreToStream(stream);
    return stream.Memory();
}

// Every block's size leads to the next header, and the end block is the last.
bool BlocksWalkToTheEnd(const QByteArray& AStream)
{
    qsizetype offset = 6;
    while (offset + 8 <= AStream.size()) {
        const quint8 type = quint8(AStream[offset]);
        const qint32 size = qFromLittleEndian<qint32>(AStream.constData() + offset + 4);
        offset += 8 + size;
        if (type == mbtEndData)
            return size == 0 && offset == AStream.size();
    }
    return false;
}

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
    equation.FromLatexSingleline(QStringLiteral("x^2"), error, position);
    const QByteArray before = Stored(equation);
    delphi::TMemoryStream input(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        equation.LoadFromStream(input);
    } catch (const EMathReadException& e) {
        if ((e.Code() != meInvalidHeader && e.Code() != meInvalidAtomClass) || Stored(equation) != before)
            std::abort();
        return 0;
    }
    const QByteArray stored = Stored(equation);
    if (!BlocksWalkToTheEnd(stored))
        std::abort();
    TMathEquation again;
    delphi::TMemoryStream storedInput(stored);
    again.LoadFromStream(storedInput);
    if (Stored(again) != stored)
        std::abort();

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
