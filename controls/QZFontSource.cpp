/*
 * Supplies the default font source, which asks Qt's font database afresh on every call, with
 * nothing cached.
 */
#include "controls/QZFontSource.h"

#include <QFontDatabase>
#include <cmath>

namespace {

class DatabaseFontSource : public IQZFontSource
{
public:
    QList<TQZFontFace> ScreenFonts() override
    {
        QList<TQZFontFace> faces;
        // Scalable families are reported as TrueType and all others as raster; the charset is
        // always 0.
        for (const QString& family : QFontDatabase::families())
            faces.append(
                {family, QFontDatabase::isScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, 0});
        return faces;
    }

    QList<TQZFontFaceSize> FamilySizes(const QString& Family, int PixelsPerInch) override
    {
        // A scalable family gets one TrueType entry of height 0 in place of a list of sizes.
        if (QFontDatabase::isScalable(Family))
            return {TQZFontFaceSize{true, 0, 0}};
        QList<TQZFontFaceSize> sizes;
        for (const int points : QFontDatabase::pointSizes(Family))
            sizes.append({false, int(std::lround(points * PixelsPerInch / 72.0)), 0});
        return sizes;
    }
};

} // namespace

IQZFontSource& DefaultFontSource()
{
    static DatabaseFontSource source;
    return source;
}
