#pragma once

#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathViewInfo.h"

#include <gtest/gtest.h>

// The layout info of one math font at one size and resolution, as the atom suites lay out.
class TAtomLayoutTest : public ::testing::Test
{
protected:
    // An empty font name keeps the properties' default math font.
    void SetUpLayout(int AFontsizeDouble, int APixelsPerInch,
                     const QString& AFontname = QStringLiteral("Latin Modern Math"))
    {
        if (!AFontname.isEmpty())
            properties.SetFontname(AFontname);
        properties.SetFontsizeDouble(AFontsizeDouble);
        TDrawContext dc;
        dc.PixelsPerInch = APixelsPerInch;
        layout = TEquationLayoutInfo::Create(dc, &properties);
    }

    TLayoutData LayOut(TMathAtom& AAtom)
    {
        AAtom.InitViewInfo(layout, TDrawInfoParams());
        return AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    }

    TEquationProperties properties;
    TEquationLayoutInfo layout;
};
