/*
 * Finds installed font files through fontconfig. Every font is listed with its family names, file,
 * face index, weight and slant. FindFontFile compares each family name without regard to case and
 * keeps the style nearest upright regular. ListFontFiles reports each entry that has a file and a
 * family. It also fixes the default math font name and its substitutes.
 */
#include "equation/foundations/MathFontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

namespace {

struct FcFontSetDeleter
{
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// fontconfig's own configuration, loaded once for the process.
FcConfig* LookupFontConfig()
{
    // A function-local static, so the configuration and font list load on the first call only.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::unique_ptr<FcFontSet, FcFontSetDeleter> FcListWithFamilies()
{
    // An empty pattern matches every installed font; the object set limits what each entry
    // carries.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(LookupFontConfig(), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // A null set is allowed; unique_ptr calls no deleter for null.
    return std::unique_ptr<FcFontSet, FcFontSetDeleter>(set);
}

QString FcPatternText(FcPattern* APattern, const char* AObject, int AIndex)
{
    FcChar8* value = nullptr;
    // A missing value gives a null QString, which the family loop below takes as the end of the
    // names.
    if (FcPatternGetString(APattern, AObject, AIndex, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

int FcPatternNumber(FcPattern* APattern, const char* AObject, int ADefault)
{
    int value = 0;
    return FcPatternGetInteger(APattern, AObject, 0, &value) == FcResultMatch ? value : ADefault;
}

// How far a style lies from the upright regular one the engine asks for.
int FcStyleDistance(FcPattern* APattern)
{
    // Uses fontconfig's scales. Bold (weight 200 against regular 80) scores 120, and bold italic
    // adds the slant's 100, for 220.
    return std::abs(FcPatternNumber(APattern, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) +
           std::abs(FcPatternNumber(APattern, FC_SLANT, FC_SLANT_ROMAN) - FC_SLANT_ROMAN);
}

} // namespace

std::optional<TFontFileRef> FindFontFile(const QString& AFamily)
{
    const auto set = FcListWithFamilies();
    if (!set || AFamily.isEmpty())
        return std::nullopt;
    std::optional<TFontFileRef> best;
    int bestDistance = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        bool matches = false;
        // Each pattern may carry several family names at indexes 0, 1 and so on, until one is
        // missing.
        for (int n = 0;; ++n) {
            const QString family = FcPatternText(pattern, FC_FAMILY, n);
            if (family.isNull())
                break;
            if (family.compare(AFamily, Qt::CaseInsensitive) == 0) {
                matches = true;
                break;
            }
        }
        const QString file = FcPatternText(pattern, FC_FILE, 0);
        if (!matches || file.isEmpty())
            continue;
        const int distance = FcStyleDistance(pattern);
        // Only a strictly smaller distance replaces the choice, so among equal styles the first in
        // fontconfig's order stays.
        if (!best || distance < bestDistance) {
            // The reported family is the file's first name, which may differ from the name that
            // matched.
            best = TFontFileRef{FcPatternText(pattern, FC_FAMILY, 0), file,
                                FcPatternNumber(pattern, FC_INDEX, 0)};
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<TFontFileRef> ListFontFiles()
{
    std::vector<TFontFileRef> result;
    const auto set = FcListWithFamilies();
    if (!set)
        return result;
    result.reserve(set->nfont);
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        const QString file = FcPatternText(pattern, FC_FILE, 0);
        const QString family = FcPatternText(pattern, FC_FAMILY, 0);
        if (!file.isEmpty() && !family.isEmpty())
            result.push_back({family, file, FcPatternNumber(pattern, FC_INDEX, 0)});
    }
    return result;
}

QString DefaultMathFontName()
{
    return QStringLiteral("Cambria Math");
}

QStringList DefaultMathFontSubstitutes()
{
    return {QStringLiteral("Latin Modern Math"), QStringLiteral("TeX Gyre Termes Math"),
            QStringLiteral("STIX Math"), QStringLiteral("DejaVu Math TeX Gyre")};
}
