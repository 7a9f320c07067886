#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>

struct TMathSizeEx;
struct TTeXSize;

// A length of a MathML attribute, with the units and named spaces MathML knows.
struct TMathMLSize
{
    double Value = 0;
    TMathValueType ValueType = mvtExact;
    TMathMLUnit SizeUnit = mmuEm;

    static TMathMLSize GetSize(double AValue, TMathMLUnit AUnit);
    // An entity that is ABaseEntity becomes the base size, any other its fixed em value.
    static TMathMLSize FromTeXSize(const TTeXSize& ASize, bool AHaveBaseEntity, TMathConst ABaseEntity);
    // Takes the value and unit of a custom size; ValueType stays as it was.
    void FromSizeEx(const TMathSizeEx& ASizeEx);
    // Absolute units become MathML points (72 per inch), ex and named spaces em.
    void ConvertToBaseType();
    // Sizes of different kinds add up in em, a point counting a tenth of an em.
    static TMathMLSize SumSizes(const TMathMLSize& ASize1, const TMathMLSize& ASize2);
    // Percent and base size are relative in a padded box, else the base entity when
    // there is one, else em when ABaseEm, else an explicit zero.
    TTeXSize ToTeXSize(bool AMPadded, bool AHaveBaseEntity, bool ABaseEm, TMathConst ABaseEntity) const;
    TMathSizeEx ToMathSizeEx() const;
    QString ToMathML(bool APaddedLength) const;
};
