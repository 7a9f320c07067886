/*
 * Checks that pictures loaded from a zip archive come out as 8-bit BGRA. Each case encodes a PNG
 * or JPEG from a recipe, stores it as the only entry of an archive and loads it with LoadPicture.
 * It then reads pixels back with bgraAt. As these tests read the packed value, the first Bgra
 * argument is blue in the top byte and the last is alpha in the low byte.
 */
#include "PictavoLibrary.h"
#include "TestArchives.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

namespace {

// Keeps only the low 8 bits of each value, so callers pass numbers in 0..255.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(char(value));
    return bytes;
}

// Each caller passes its own archive name, so cases never overwrite one another's file.
LoadedDib loadSingleEntry(const std::string& archiveName, const std::string& entryName,
                          const std::string& picture)
{
    const std::string path = PictavoWorkPath(archiveName);
    WriteWholeFile(path, ZipArchive({StoredEntry(entryName, picture)}));
    return LoadPicture(path);
}

} // namespace

// Every PNG colour type and depth ends as 8-bit BGRA: palettes and tRNS expanded, 16-bit
// samples cut to their high byte.
TEST(PictavoPixels, PngOfEveryColourTypeBecomesBgra)
{
    struct Case
    {
        const char* name;
        PngRecipe recipe;
        std::vector<uint32_t> expected; // rows from the top
    };
    // The byte 0b00011000 packs the indices 00, 01, 10 and a padding 00. Index 0 is red with tRNS
    // 255, so opaque. Index 1 is green with tRNS 0, so transparent. Index 2 is blue and lies past
    // the two tRNS entries, so it stays opaque.
    PngRecipe palette(3, 1, PNG_COLOR_TYPE_PALETTE, 2);
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.transparency = {255, 0};
    palette.row = [](uint32_t) {
        return bytesOf({0b00011000});
    };
    PngRecipe grey1(2, 1, PNG_COLOR_TYPE_GRAY, 1);
    grey1.row = [](uint32_t) {
        return bytesOf({0x80});
    };
    PngRecipe grey16Key(2, 1, PNG_COLOR_TYPE_GRAY, 16);
    // The key 0x1234 matches only the second sample, which gets alpha 0 and grey 0x12. The first
    // sample, 0xFFFF, stays opaque white.
    grey16Key.transparency = {0x12, 0x34};
    grey16Key.row = [](uint32_t) {
        return bytesOf({0xFF, 0xFF, 0x12, 0x34});
    };
    PngRecipe greyAlpha(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8);
    greyAlpha.row = [](uint32_t) {
        return bytesOf({0x40, 0x80});
    };
    PngRecipe rgb16(1, 1, PNG_COLOR_TYPE_RGB, 16);
    // The samples 0xAB00, 0x12FF and 0x0001 keep their high bytes: red 0xAB, green 0x12 and blue
    // 0x00.
    rgb16.row = [](uint32_t) {
        return bytesOf({0xAB, 0x00, 0x12, 0xFF, 0x00, 0x01});
    };
    PngRecipe rgba16(1, 1, PNG_COLOR_TYPE_RGBA, 16);
    rgba16.row = [](uint32_t) {
        return bytesOf({0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x7F, 0xFF});
    };
    PngRecipe interlaced(3, 3, PNG_COLOR_TYPE_RGBA, 8, true);
    // Returns the whole row every time, because the encoder asks for each row again in every Adam7
    // pass.
    interlaced.row = [](uint32_t y) {
        std::string row;
        for (int x = 0; x < 3; ++x)
            row += bytesOf({x * 80, int(y) * 80, x + int(y), 255 - x * 10});
        return row;
    };
    std::vector<uint32_t> interlacedPixels;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            interlacedPixels.push_back(Bgra(x + y, y * 80, x * 80, 255 - x * 10));
    }
    const Case cases[] = {
        {"palette-2bit-trns", palette, {Bgra(0, 0, 255, 255), Bgra(0, 255, 0, 0), Bgra(255, 0, 0, 255)}},
        {"grey-1bit", grey1, {Bgra(255, 255, 255, 255), Bgra(0, 0, 0, 255)}},
        {"grey-16bit-key", grey16Key, {Bgra(255, 255, 255, 255), Bgra(0x12, 0x12, 0x12, 0)}},
        {"grey-alpha", greyAlpha, {Bgra(0x40, 0x40, 0x40, 0x80)}},
        {"rgb-16bit", rgb16, {Bgra(0x00, 0x12, 0xAB, 255)}},
        {"rgba-16bit", rgba16, {Bgra(0x80, 0x00, 0xFF, 0x7F)}},
        {"rgba-interlaced", interlaced, interlacedPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedDib dib = loadSingleEntry(std::string(c.name) + ".zip", "p.png", EncodePng(c.recipe));
        ASSERT_TRUE(dib);
        ASSERT_EQ(dib.width(), int(c.recipe.width));
        ASSERT_EQ(dib.height(), int(c.recipe.height));
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(dib.bgraAt(int(i % c.recipe.width), int(i / c.recipe.width)), c.expected[i]) << i;
    }
}

// Grey and CMYK JPEGs become opaque BGRA; CMYK as its usual writers store it, inverted
// under an Adobe marker, which libjpeg writes for CMYK.
TEST(PictavoPixels, GreyAndCmykJpegsBecomeOpaqueBgra)
{
    JpegRecipe grey(4, 1, 1, 1, 100);
    grey.row = [](uint32_t) {
        return bytesOf({0, 85, 170, 255});
    };
    const LoadedDib greyDib = loadSingleEntry("grey.zip", "g.jpg", EncodeJpeg(grey));
    ASSERT_TRUE(greyDib);
    for (int x = 0; x < 4; ++x) {
        const uint32_t pixel = greyDib.bgraAt(x, 0);
        // Quality 100 is still lossy, so each level may be off by 2. The equality then requires
        // the other two colour channels to match that level and alpha to be 255.
        const int level = int(pixel >> 24);
        EXPECT_NEAR(level, x * 85, 2) << x;
        EXPECT_EQ(pixel, Bgra(level, level, level, 255)) << x;
    }

    JpegRecipe cmyk(8, 8, 4, 4, 100);
    cmyk.row = [](uint32_t) {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += bytesOf({255, 0, 0, 255}); // red: no cyan and no black ink
        return row;
    };
    const LoadedDib cmykDib = loadSingleEntry("cmyk.zip", "c.jpg", EncodeJpeg(cmyk));
    ASSERT_TRUE(cmykDib);
    // With inverted CMYK, 255,0,0,255 means full magenta and yellow and nothing else. So red
    // should be near 255, blue and green near 0, and alpha exactly 255.
    const uint32_t pixel = cmykDib.bgraAt(3, 3);
    EXPECT_NEAR(int(pixel >> 24), 0, 3);
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), 0, 3);
    EXPECT_NEAR(int(pixel >> 8 & 0xFF), 255, 3);
    EXPECT_EQ(pixel & 0xFF, 255u);
}
