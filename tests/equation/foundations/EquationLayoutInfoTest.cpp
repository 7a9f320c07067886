/*
 * Builds a layout from properties naming Latin Modern Math at 28 half points and 96 dpi.
 * GetManager must resolve names through the shared registry, falling back to the properties'
 * manager for a face without a MATH table. The layout's constant getters must match the manager's
 * own answers at the layout's resolution and size. A default-built layout is checked to use 20
 * half points and the registry's default manager.
 */
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManagerRegistry.h"
#include "equation/foundations/EquationProperties.h"

#include <gtest/gtest.h>

TEST(EqFoundationsLayoutInfo, FindsManagersAndConstantsThroughTheProperties)
{
    TEquationProperties properties;
    properties.SetFontname(QStringLiteral("Latin Modern Math"));
    properties.SetFontsizeDouble(28);
    TDrawContext dc;
    dc.PixelsPerInch = 96;
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);

    TEquationManager* own = layout.GetManager(QString());
    ASSERT_TRUE(own->IsInitialized());
    EXPECT_EQ(own->FaceName(), QStringLiteral("Latin Modern Math"));
    // A name without a MATH table falls back to the properties' font; a math font is its own.
    EXPECT_EQ(layout.GetManager(QStringLiteral("DejaVu Sans Mono")), own);
    TEquationManager* other = layout.GetManager(QStringLiteral("DejaVu Math TeX Gyre"));
    EXPECT_NE(other, own);
    EXPECT_EQ(other->FaceName(), QStringLiteral("DejaVu Math TeX Gyre"));

    const TMathSizeEx em = MathSizeEx(1, sdEm);
    // GetMathConstDefault reads the properties' manager in display style and normal size, the
    // arguments the direct call spells out.
    EXPECT_EQ(layout.GetMathConstDefault(mcAxisHeight),
              own->GetMathConst(mcAxisHeight, 96, 28, msDisplayStyle, msNormal, em));
    EXPECT_EQ(layout.GetMathConst(*other, mcAxisHeight, msScriptStyle, msNormal, em),
              other->GetMathConst(mcAxisHeight, 96, 28, msScriptStyle, msNormal, em));
    EXPECT_EQ(layout.GetMathConst2(*own, mcScriptPercentScaleDown), 70);

    // Without properties: the default math font at the default size.
    const TEquationLayoutInfo bare;
    EXPECT_EQ(bare.FontsizeDouble(), 20);
    EXPECT_EQ(bare.GetManager(QString()), GetEquationManager(QStringLiteral("Cambria Math")));
}
