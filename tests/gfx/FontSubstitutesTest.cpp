/*
 * Checks that InstallFontSubstitutes gives each listed family a Qt substitute and that Courier New
 * falls back to DejaVu Sans Mono.
 */
#include "gfx/FontSubstitutes.h"

#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>

TEST(FontSubstitutes, ClassicFamiliesMapToInstalledOnes)
{
    InstallFontSubstitutes();
    for (const char* family : {"MS Sans Serif", "Tahoma", "Verdana", "Courier New", "Arial Narrow"})
        EXPECT_FALSE(QFont::substitutes(QLatin1String(family)).isEmpty()) << family;
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Courier New"))
                    .contains(QStringLiteral("DejaVu Sans Mono"), Qt::CaseInsensitive));
}
