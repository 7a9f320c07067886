// MathML from the input (its encoding found as a paste finds it): read into an equation and
// written back as native text and MathML. A reader error is an answer, not a finding.
#include "equation/atoms/MathAtomKinds.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterMathAtomKinds(), true);
    (void)registered;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringDecoder decoder(DetectXMLEncoding(bytes), QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    TMathEquation equation;
    QString error;
    if (!equation.FromMathML(text, error))
        return 0;
    equation.Text();
    equation.AsMathML(true, false);
    return 0;
}
