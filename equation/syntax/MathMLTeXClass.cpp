/*
 * Reads the engine's mme-texclass attribute, turning a class name into a TMathAtomClass by its
 * place in a name table and testing for "vcenter" apart.
 */
#include "equation/syntax/MathMLTeXClass.h"

#include "equation/syntax/MathMLParser.h"

#include <array>

namespace {

// The index of a name is cast straight to TMathAtomClass, so this order must follow that enum's.
constexpr std::array<QStringView, 9> TeXClassNames{u"ord",   u"op",    u"bin",   u"rel",  u"open",
                                                   u"fence", u"close", u"punct", u"inner"};

} // namespace

bool ReadMathMLTeXClass(const QDomElement& ANode, TMathAtomClass& AClass)
{
    QString value;
    if (!GetMathMLAttribute(ANode, QStringLiteral("mme-texclass"), value))
        return false;
    for (std::size_t index = 0; index < TeXClassNames.size(); ++index) {
        if (value == TeXClassNames[index]) {
            AClass = TMathAtomClass(index);
            return true;
        }
    }
    return false;
}

bool IsMathMLVCenterRow(const QDomElement& ANode)
{
    QString value;
    return GetMathMLAttribute(ANode, QStringLiteral("mme-texclass"), value) && value == u"vcenter";
}
