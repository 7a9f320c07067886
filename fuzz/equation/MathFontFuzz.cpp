// A font file from the input: its MATH, GSUB, OS/2 and cmap tables are read and a few
// characters shaped, stretched and outlined. Damaged tables must read as absent.
#include "equation/foundations/GlyphShaping.h"
#include "equation/foundations/MathFontFace.h"
#include "equation/foundations/MathTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto face =
        TMathFontFace::FromData(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!face)
        return 0;
    TMathTable table;
    table.FillTable(*face);
    const THbFontPtr font = CreateShapingFont(*face, 20);
    const TShapingFont shaping{font.get(), &table, 20, true, true, nullptr};
    for (const char16_t* text : {u"(", u"A", u"i\u0301", u"a\u03B1"}) {
        const TGlyphInfo glyph = GetGlyphInfo(shaping, 1, true, QString::fromUtf16(text));
        GetStringItemsInfo(shaping, 2, true, QString::fromUtf16(text));
        GlyphOutlinePath(font.get(), glyph.GlyphID, 20, face->UnitsPerEm());
        for (const auto* map :
             {&table.Variants().VertGlyphConstruction, &table.Variants().HorzGlyphConstruction}) {
            const auto it = map->constFind(glyph.GlyphID);
            if (it == map->cend())
                continue;
            int real = 0;
            std::vector<TGlyphAssemblyPosition> positions;
            it->GetAssembly(100000, real, positions);
            bool needAssembly = false;
            it->GetGlyphBySize(40, 20, needAssembly, real);
        }
    }
    return 0;
}
