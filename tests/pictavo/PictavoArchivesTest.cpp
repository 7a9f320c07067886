/*
 * Loads snagx and zip archives through the dynamically loaded graphics library and checks the
 * packed DIB it returns. The checks cover the header fields, the pixels read from bottom-up rows,
 * which entry is picked, JPEG pixels equal to libjpeg's own decoding, and null for anything that
 * cannot be loaded. The reference data comes from the fixtures: libzip pulls single entries out of
 * them and libjpeg decodes JPEG bytes. Each archive is a fixture, a copy of one under another name
 * in the work folder, or one built in memory and written there.
 */
#include "PictavoLibrary.h"
#include "TestArchives.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zip.h>

#include <filesystem>

namespace {

// Gives the entry's bytes, or an empty string when the archive or the entry cannot be opened.
std::string extractFixtureEntry(const std::string& archiveName, const char* entryName)
{
    int error = 0;
    zip_t* archive = zip_open(PictavoData(archiveName).c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string bytes;
    if (zip_file_t* file = zip_fopen(archive, entryName, 0)) {
        char chunk[4096];
        // Reading stops when zip_fread returns 0 at the end or a negative value on error.
        for (zip_int64_t read; (read = zip_fread(file, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, size_t(read));
        zip_fclose(file);
    }
    // The archive was opened read-only, so discarding it just closes it.
    zip_discard(archive);
    return bytes;
}

// libjpeg's own RGB decoding, packed as Bgra values row by row from the top.
std::vector<uint32_t> decodeWithLibjpeg(const std::string& jpeg)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // libjpeg's standard error handler ends the process on a fatal error, so a broken input stops
    // the whole test run rather than this test.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Forcing RGB output matches the three-bytes-per-pixel row buffer below.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<uint32_t> pixels;
    std::vector<unsigned char> row(info.output_width * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_read_scanlines(&info, &rowPointer, 1);
        for (size_t x = 0; x < info.output_width; ++x)
            pixels.push_back(Bgra(row[3 * x + 2], row[3 * x + 1], row[3 * x], 255));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

} // namespace

TEST(PictavoFilter, GivesTheEntryAndThePatternAsTheSameStaticTexts)
{
    const PictavoLibrary& library = PictavoLibrary::get();
    const char* entry = library.GetGraphicFilter(true);
    EXPECT_STREQ(entry, "|Snagit Cross Platform File Format (*.snagx)|*.snagx");
    EXPECT_STREQ(library.GetGraphicFilter(false), "*.snagx");
    // EXPECT_EQ on two char pointers compares addresses, so repeated calls must hand back the very
    // same text.
    EXPECT_EQ(library.GetGraphicFilter(true), entry);
    EXPECT_EQ(library.GetGraphicFilter(false), library.GetGraphicFilter(false));
}

TEST(PictavoArchives, SnagxThumbnailBecomesABottomUpBgraDibWithItsAlpha)
{
    const LoadedDib dib = LoadPicture(PictavoData("thumb_and_jpg.snagx"));
    ASSERT_TRUE(dib);
    // 40 is the size of the info header. Width and height follow it, and the positive height means
    // rows are stored bottom up.
    EXPECT_EQ(dib.headerField(0), 40u);
    EXPECT_EQ(dib.width(), 3);
    EXPECT_EQ(dib.height(), 2);
    EXPECT_EQ(dib.headerField(12), 1u | 32u << 16); // planes, bits per pixel
    EXPECT_EQ(dib.headerField(16), 0u);             // BI_RGB
    // 24 bytes of pixels: 3 × 2 pixels at 4 bytes each.
    EXPECT_EQ(dib.headerField(20), 24u);
    // Rows are listed top first because bgraAt flips the stored order. Each pixel keeps its own
    // alpha, for example 0 for the top row's middle pixel.
    const uint32_t expected[2][3] = {
        {Bgra(0, 0, 255, 255), Bgra(0, 255, 0, 0), Bgra(255, 0, 0, 255)},
        {Bgra(255, 255, 255, 255), Bgra(0, 0, 0, 255), Bgra(32, 64, 128, 128)},
    };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dib.bgraAt(x, y), expected[y][x]) << x << "," << y;
    }
}

// The picture each archive gives under a name of its own: the thumbnail rule holds for the
// extension ".snagx" only, masks match without regard to case, and a mask whose first match
// lies in a folder (its name holds a slash or a backslash) fails.
TEST(PictavoArchives, PicksThePictureByExtensionAndMaskOrder)
{
    const std::string smallPng = extractFixtureEntry("png_before_thumb.snagx", "a.png");       // 1 x 1
    const std::string thumbnail = extractFixtureEntry("thumb_and_jpg.snagx", "thumbnail.png"); // 3 x 2
    struct Case
    {
        const char* fixture;  // from the fixtures, or written from `archive` when that is set
        const char* loadedAs; // copied to this name first when set
        int width;            // 0: nothing loaded
        int height;
        std::string archive;
    };
    // A file named .snagx, in any case, picks the 3 × 2 thumbnail even where a PNG comes first.
    // The same archive named .zip or .snagx.zip picks the 1 × 1 a.png. Entry names match in any
    // case.
    const Case cases[] = {
        {"thumb_and_jpg.snagx", nullptr, 3, 2, {}},
        {"thumb_and_jpg.snagx", "thumb_and_jpg.zip", 3, 2, {}},
        {"png_before_thumb.snagx", nullptr, 3, 2, {}},
        {"png_before_thumb.snagx", "png_before_thumb.SnagX", 3, 2, {}},
        {"png_before_thumb.snagx", "png_before_thumb.zip", 1, 1, {}},
        {"png_before_thumb.snagx", "png_before_thumb.snagx.zip", 1, 1, {}},
        {"jpeg_only.snagx", nullptr, 5, 3, {}},
        {"folder_only.snagx", nullptr, 0, 0, {}},
        {"folder_first.zip", nullptr, 0, 0, {}},
        {"upper-case-names.snagx", nullptr, 3, 2,
         ZipArchive({StoredEntry("A.PNG", smallPng), StoredEntry("THUMBNAIL.PNG", thumbnail)})},
        {"backslash-folder-first.snagx", nullptr, 0, 0,
         ZipArchive({StoredEntry("pics\\a.png", smallPng), StoredEntry("b.png", smallPng)})},
    };
    for (const Case& c : cases) {
        std::string path = PictavoData(c.fixture);
        // A built archive takes precedence. Its fixture name then only names the file written to
        // the work folder.
        if (!c.archive.empty()) {
            path = PictavoWorkPath(c.fixture);
            WriteWholeFile(path, c.archive);
        } else if (c.loadedAs) {
            const std::string copy = PictavoWorkPath(c.loadedAs);
            WriteWholeFile(copy, ReadWholeFile(path));
            path = copy;
        }
        SCOPED_TRACE(path);
        const LoadedDib dib = LoadPicture(path);
        // Width 0 marks a case where loading must fail.
        if (c.width == 0) {
            EXPECT_FALSE(dib);
            continue;
        }
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib.width(), c.width);
        EXPECT_EQ(dib.height(), c.height);
    }
}

TEST(PictavoArchives, JpegHasLibjpegsPixelsAndOpaqueAlpha)
{
    const std::vector<uint32_t> expected =
        decodeWithLibjpeg(extractFixtureEntry("jpeg_only.snagx", "x.jpeg"));
    // 15 pixels: 5 × 3.
    ASSERT_EQ(expected.size(), 15u);
    const LoadedDib dib = LoadPicture(PictavoData("jpeg_only.snagx"));
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib.width(), 5);
    ASSERT_EQ(dib.height(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dib.bgraAt(x, y), expected[size_t(y * 5 + x)]) << x << "," << y;
    }
}

TEST(PictavoFailures, NothingLoadableGivesNull)
{
    EXPECT_EQ(PictavoLibrary::get().LoadGraphic(nullptr), nullptr);

    const std::string jpeg = extractFixtureEntry("jpeg_only.snagx", "x.jpeg");
    ZipEntry damaged = StoredEntry("x.jpg", jpeg);
    // XOR with 0x55 changes the byte whatever its value, so the entry's data no longer matches its
    // stored checksum.
    damaged.data[damaged.data.size() / 2] ^= 0x55; // the CRC stays that of the sound bytes
    const std::string wholeArchive = ReadWholeFile(PictavoData("thumb_and_jpg.snagx"));
    struct Case
    {
        const char* name;
        std::string archive; // written to the work folder under `name` when not empty
    };
    const Case cases[] = {
        {"", {}},
        {"no-such-file.snagx", {}},
        {"not_a_zip.snagx", {}},
        {"damaged-entry.snagx", ZipArchive({damaged})},
        {"cut-archive.snagx", wholeArchive.substr(0, wholeArchive.size() / 2)},
        {"png-that-is-not.snagx", ZipArchive({StoredEntry("thumbnail.png", "not a picture")})},
        // The first mask with a root match decides; a broken PNG does not fall back to the JPEG.
        {"broken-png-before-jpeg.snagx",
         ZipArchive({StoredEntry("a.png", "\x89PNG\r\n"), StoredEntry("b.jpg", jpeg)})},
    };
    for (const Case& c : cases) {
        std::string path;
        if (!c.archive.empty()) {
            path = PictavoWorkPath(c.name);
            WriteWholeFile(path, c.archive);
        } else if (*c.name) {
            // A name without an archive goes to the fixture when one exists. Otherwise it goes to
            // a work-folder path this test never writes.
            path =
                std::filesystem::exists(PictavoData(c.name)) ? PictavoData(c.name) : PictavoWorkPath(c.name);
        }
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_FALSE(LoadPicture(path));
    }
}
