#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>

class TEquationManager;
struct TEquationLayoutInfo;
struct TLayoutData;
struct TMathSizeEx;
class TValueReader;
class TValueWriter;

enum TTexSizeType : quint8
{
    sztDefault,
    sztDimension,
    sztEntity,
    sztRelative,
};

// A length of the linear syntax: a value in a unit, a multiple of a font constant or a
// multiple of a measure of the content. Only the field SizeType selects is meaningful;
// the others keep their neutral values.
struct TTeXSize
{
    double Value = 0;
    TSizeDimension Dimension = sdEm;
    TMathConst SizeEntity = mcBaseLineHeight;
    TMathValueType ValueType = mvtExact;
    TRelativeSize RelativeEntity = rsBase;
    TTexSizeType SizeType = sztDefault;

    // An explicit zero, unlike Default.
    static TTeXSize Empty();
    static TTeXSize Default();
    static TTeXSize GetSize(double AValue, TSizeDimension ADimen);
    static TTeXSize GetEntity(double AValue, TMathConst ASizeEntity);
    static TTeXSize GetRelative(double AValue, TRelativeSize ARelEntity);
    // The fixed em value of a font constant, for conversions that work without a font.
    static double GetEntityAsEm(TMathConst AConst);

    bool IsZero() const;
    bool IsDefault() const { return SizeType == sztDefault; }
    bool IsEqual(const TTeXSize& ASize) const;

    // Pixels of a dimension or entity size at the layout's resolution and font size; 0 for
    // default and relative sizes.
    int Size(const TEquationLayoutInfo& ALayoutInfo, TEquationManager& AManager, TMathStyle AStyle,
             TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const;
    // The same with the properties' font in display style at normal size.
    int DefaultSize(const TEquationLayoutInfo& ALayoutInfo) const;
    // A relative size measures ALayout (or ABaseSize); a default size is ABaseSize; an
    // increment adds ABaseSize to the rest.
    int SizeRelative(const TEquationLayoutInfo& ALayoutInfo, TEquationManager& AManager, int ABaseSize,
                     const TLayoutData& ALayout, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx) const;

    // Default and relative sizes have no em value and give 0.
    double GetAsEm(int APPI, double APointsPerEm, double AExPerEm) const;
    // Absolute units become points, ex and mu become em; pt, em and px stay.
    void Simplify();
    TOperatorSize DetectOperatorSize() const;
    // Makes the size writable in the LaTeX flavour of AComportibleMode.
    void ConvertTo(TLatexCompartibleMode AComportibleMode);
    QString ToLatex() const;

    // ValueType is not stored: a loaded size keeps its own.
    void LoadData(TValueReader& AReader);
    void StoreData(TValueWriter& AWriter) const;
    int SizeOfData() const { return SizeType == sztDefault ? 1 : 11; }
};

// Equal within a tolerance relative to the smaller magnitude, and absolute below 1.
bool SameTeXSizeValue(double A, double B);
