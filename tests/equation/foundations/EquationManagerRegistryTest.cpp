/*
 * Exercises TEquationManagerRegistry, which hands out one TEquationManager per math font name,
 * against the fonts installed on the machine. Names are matched in any case. A name whose font is
 * absent or has no MATH table gets the default manager and is not stored, so Find returns null for
 * it. A math font gets its own manager, created once and returned again on later lookups.
 * GetEquationManagerWithFallback tries the second name only when the first would end at the
 * default manager. The free functions work on a global registry that FreeEquationManagers empties.
 */
#include "equation/foundations/EquationManagerRegistry.h"
#include "equation/foundations/MathFontLookup.h"

#include <gtest/gtest.h>

// These run on the installed fonts: Latin Modern Math, STIX Math, Asana Math and DejaVu Sans
// Mono (no MATH table) come with the packages of scripts/install-deps.

TEST(EqFontsManagerRegistry, TheDefaultNameInAnyCaseGivesTheDefaultManager)
{
    TEquationManagerRegistry registry;
    TEquationManager* standard = registry.DefaultManager();
    EXPECT_EQ(standard->Fontname(), QStringLiteral("Cambria Math"));
    for (const char* name : {"Cambria Math", "cambria math", "CAMBRIA MATH"})
        EXPECT_EQ(registry.GetEquationManager(QLatin1String(name)), standard) << name;
}

TEST(EqFontsManagerRegistry, AMissingDefaultFontResolvesToTheFirstInstalledStandIn)
{
    if (FindFontFile(DefaultMathFontName()))
        GTEST_SKIP() << "the default math font is installed";
    TEquationManagerRegistry registry;
    TEquationManager* standard = registry.GetEquationManager(QStringLiteral("cambria math"));
    ASSERT_TRUE(standard->IsInitialized());
    EXPECT_EQ(standard->FaceName(), QStringLiteral("Latin Modern Math"));
    EXPECT_EQ(standard->Fontname(), QStringLiteral("Cambria Math"));
    EXPECT_GT(standard->GetMathConst(mcAxisHeight, 96, 28, msTextStyle, msNormal, MathSizeEx(1, sdEm)), 0);
}

TEST(EqFontsManagerRegistry, NamesWithoutAMathTableGiveTheDefaultManagerAndAreNotKept)
{
    TEquationManagerRegistry registry;
    for (const char* name : {"DejaVu Sans Mono", "No Such Font", ""}) {
        EXPECT_EQ(registry.GetEquationManager(QLatin1String(name)), registry.DefaultManager()) << name;
        EXPECT_EQ(registry.Find(QLatin1String(name)), nullptr) << name;
    }
}

TEST(EqFontsManagerRegistry, AMathFontGetsItsOwnManagerOnce)
{
    TEquationManagerRegistry registry;
    TEquationManager* stix = registry.GetEquationManager(QStringLiteral("STIX Math"));
    ASSERT_NE(stix, registry.DefaultManager());
    EXPECT_TRUE(stix->IsInitialized());
    EXPECT_EQ(stix->FaceName(), QStringLiteral("STIX Math"));
    EXPECT_EQ(registry.Find(QStringLiteral("STIX Math")), stix);
    EXPECT_EQ(registry.GetEquationManager(QStringLiteral("STIX Math")), stix);
}

TEST(EqFontsManagerRegistry, FallsBackToTheSecondFaceOnlyWhenTheFirstHasNoManager)
{
    TEquationManagerRegistry registry;
    TEquationManager* stix = registry.GetEquationManager(QStringLiteral("STIX Math"));
    TEquationManager* asana = registry.GetEquationManager(QStringLiteral("Asana Math"));
    TEquationManager* standard = registry.DefaultManager();
    const struct
    {
        const char* name;
        const char* fallback;
        TEquationManager* manager;
    } cases[] = {
        {"DejaVu Sans Mono", "STIX Math", stix},
        {"DejaVu Sans Mono", "No Such Font", standard},
        {"Asana Math", "STIX Math", asana},
        {"cambria math", "STIX Math", standard},
    };
    // The last case shows that the default name counts as having a manager of its own, so its
    // fallback is not tried.
    for (const auto& c : cases)
        EXPECT_EQ(registry.GetEquationManagerWithFallback(QLatin1String(c.name), QLatin1String(c.fallback)),
                  c.manager)
            << c.name << " / " << c.fallback;
}

TEST(EqFontsManagerRegistry, FreeingTheManagersStartsAFreshRegistry)
{
    TEquationManager* stix = GetEquationManager(QStringLiteral("STIX Math"));
    EXPECT_EQ(EquationManagers().Find(QStringLiteral("STIX Math")), stix);
    // Emptying the global registry drops STIX Math. A later lookup builds a fresh default manager,
    // and the second free leaves the global registry empty for other tests.
    FreeEquationManagers();
    EXPECT_EQ(EquationManagers().Find(QStringLiteral("STIX Math")), nullptr);
    EXPECT_NE(GetEquationManager(QStringLiteral("Cambria Math")), nullptr);
    FreeEquationManagers();
}
