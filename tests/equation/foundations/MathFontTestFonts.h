/*
 * Gives the font tests fixed file paths: synthetic fonts under the test data directory and
 * installed system math fonts. It also provides HbFile, which opens a font file through HarfBuzz
 * so a test can compare the code's results with HarfBuzz's own.
 */
#pragma once

#include <QString>
#include <hb-ot.h>
#include <hb.h>

// The fonts the font tests load by path.
namespace eqfonttest {

inline QString SyntheticFont(const char* AName)
{
    // LINGROVE_TEST_DATA must be a string literal, since it is joined to the next literal at
    // compile time.
    return QStringLiteral(LINGROVE_TEST_DATA "/equation/fonts/") + QLatin1String(AName);
}

inline const char* const LatinModernMath =
    "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf";
inline const char* const PagellaMath =
    "/usr/share/texmf/fonts/opentype/public/tex-gyre-math/texgyrepagella-math.otf";
inline const char* const AsanaMath = "/usr/share/fonts/opentype/asana-math/Asana-Math.otf";
inline const char* const StixMath = "/usr/share/fonts/opentype/stix-word/STIXMath-Regular.otf";
inline const char* const DejaVuMath = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

// A HarfBuzz font of a file at design scale, for the oracle side of a test.
struct HbFile
{
    explicit HbFile(const QString& APath)
    {
        // The face keeps its own reference to the blob, so the blob is released at once; index 0
        // takes the first face in the file.
        hb_blob_t* blob = hb_blob_create_from_file(APath.toLocal8Bit().constData());
        face = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        font = hb_font_create(face);
    }
    ~HbFile()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
    // Copies would destroy the same HarfBuzz objects twice.
    HbFile(const HbFile&) = delete;
    HbFile& operator=(const HbFile&) = delete;

    hb_codepoint_t Glyph(const char* AName) const
    {
        hb_codepoint_t g = 0;
        // A length of -1 means the name is read up to its terminating NUL.
        hb_font_get_glyph_from_name(font, AName, -1, &g);
        return g;
    }

    hb_face_t* face;
    hb_font_t* font;
};

} // namespace eqfonttest
