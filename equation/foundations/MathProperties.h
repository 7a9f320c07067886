#pragma once

#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTypes.h"

// The display properties in force while a writer walks the tree; each with its flag that
// says it is inherited.
struct TMathProperties
{
    bool ParentStyle = true;
    TMathStyle Style = msDisplayStyle;
    bool ParentAlign = true;
    TAtomAlign Align = aaDefault;
    bool ParentColor = true;
    TMathColor Color = 0;
    bool ParentBackground = true;
    TMathColor Background = 0;
    bool ParentFontname = true;
    TMathFontName Fontname;
    bool LineColorAsTextColor = true;
    TMathColor LineColor = 0;
    bool DefaultSize = true;
    TMathSize AtomSize = msNormal;
    TMathSizeEx AtomSizeEx;
    bool AlignScripts = false;

    static TMathProperties Default() { return {}; }
    // This record with every parent flag set again.
    TMathProperties Reset() const
    {
        TMathProperties result = *this;
        result.ParentStyle = result.ParentAlign = result.ParentColor = result.ParentBackground =
            result.ParentFontname = true;
        return result;
    }
};

// The keys of the MathML writer's open style elements, in the order they reopen.
enum TMathPropertiesType : quint8
{
    mptStyle,
    mptSize,
    mptColor,
    mptBackground,
};
