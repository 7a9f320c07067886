/*
 * Builds the equation gallery's group and template tables at compile time and draws templates into
 * cached pictures. The included rows give each group's button, caption, picture size and template
 * count. MakeGroups turns them into groups whose First is the running sum of the counts before
 * them, so a group's templates sit at First to First+Count-1 in the flat template list. The
 * static_assert checks that the counts add up to the number of templates. Pictures are parsed from
 * LaTeX, shrunk to fit and centred, and kept in a process-wide map guarded by a mutex.
 */
#include "editor/dialogs/QZEquationGallery.h"

#include "core/delphi/Rounding.h"
#include "equation/syntax/MathEquation.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QStringList>
#include <array>

namespace {

struct TGroupRow
{
    const char* Button;
    const char* Caption;
    int Width;
    int Height;
    int Count;
};

constexpr TGroupRow kGroupRows[] = {
#include "editor/dialogs/EquationGalleryGroups.inc"
};

constexpr const char* kTemplates[] = {
#include "editor/dialogs/EquationGalleryTemplates.inc"
};

constexpr std::size_t kGroupCount = std::size(kGroupRows);

// Example: counts 3, 5 and 2 give First values 0, 3 and 8, and the last group ends at 10, which
// must equal the number of templates.
constexpr std::array<TQZEquationGalleryGroup, kGroupCount> MakeGroups()
{
    std::array<TQZEquationGalleryGroup, kGroupCount> groups{};
    int first = 0;
    for (std::size_t index = 0; index < kGroupCount; ++index) {
        const TGroupRow& row = kGroupRows[index];
        // Every group is marked as a structure group except the one whose button is
        // "btnGallerySymbols".
        const bool structure = std::string_view(row.Button) != "btnGallerySymbols";
        groups[index] = {row.Button, row.Caption, row.Width, row.Height, row.Count, first, structure};
        first += row.Count;
    }
    return groups;
}

constexpr std::array<TQZEquationGalleryGroup, kGroupCount> kGroups = MakeGroups();
static_assert(kGroups.back().First + kGroups.back().Count == int(std::size(kTemplates)),
              "the group counts cover the templates");

// The picture's font size in half points at 96 dpi, and its padding in pixels.
constexpr int kPictureHalfPoints = 30;
constexpr int kPicturePadding = 2;

struct TPictureKey
{
    QString Text;
    QSize Size;
    int PixelsPerInch;
    bool operator==(const TPictureKey&) const = default;
};

// Hashes the same fields that the defaulted operator== compares, so keys that are equal always
// share a bucket.
size_t qHash(const TPictureKey& AKey, size_t ASeed = 0)
{
    return qHashMulti(ASeed, AKey.Text, AKey.Size.width(), AKey.Size.height(), AKey.PixelsPerInch);
}

struct TPictureCache
{
    QMutex Lock;
    QHash<TPictureKey, QImage> Pictures;
};

TPictureCache& Cache()
{
    // A function-local static is built on its first call, and C++ makes that first construction
    // thread-safe.
    static TPictureCache cache;
    return cache;
}

// The painter exists only for this call and ends when it returns, so the canvas has no open
// painter when the caller paints on it later.
void Prepare(TMathEquation& AEquation, QImage& ACanvas, int APixelsPerInch)
{
    QPainter painter(&ACanvas);
    AEquation.PrepareDraw(&painter, APixelsPerInch);
}

} // namespace

std::span<const TQZEquationGalleryGroup> EquationGalleryGroups()
{
    return kGroups;
}

std::span<const char* const> EquationGalleryTemplates()
{
    return kTemplates;
}

QStringList EquationGalleryButtons()
{
    QStringList buttons;
    for (const TQZEquationGalleryGroup& group : kGroups) {
        const QString button = QString::fromLatin1(group.Button);
        // Several groups can share a button; each button is kept once, where it first appears.
        if (!buttons.contains(button))
            buttons << button;
    }
    return buttons;
}

QString EquationTemplateText(const QString& ATemplate)
{
    QString text = ATemplate;
    // Only the first star is removed. For example, "a*b*" becomes "ab*".
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star >= 0)
        text.remove(star, 1);
    return text;
}

QImage RenderEquationGalleryPicture(const QString& AText, QSize ASize, int APixelsPerInch)
{
    if (ASize.isEmpty())
        return {};
    // The engine reports a text it cannot read, and may raise while laying out or drawing:
    // either way the item shows no picture.
    try {
        TMathEquation equation;
        QString error;
        int position = 0;
        if (!equation.FromLatexSingleline(AText, error, position) || !equation.IsValid())
            return {};
        // Converts the half-point size to the target resolution with integer division. At 144 dpi,
        // 30*144/96 gives 45; at 120 dpi, 3600/96 gives 37.
        equation.Properties().SetFontsizeDouble(kPictureHalfPoints * APixelsPerInch / 96);
        QImage picture(ASize, QImage::Format_ARGB32_Premultiplied);
        // Converts dots per inch to dots per metre. At 96 dpi, 96/0.0254 is about 3779.5, which
        // rounds to 3780.
        picture.setDotsPerMeterX(int(delphi::Round(APixelsPerInch / 0.0254)));
        picture.setDotsPerMeterY(picture.dotsPerMeterX());
        picture.fill(Qt::transparent);
        // The layout is read only after PrepareDraw has run with a painter on this canvas.
        Prepare(equation, picture, APixelsPerInch);
        TLayoutData layout = equation.Layout();
        const int padding = delphi::MulDiv(kPicturePadding, APixelsPerInch, 96);
        // The margin is a quarter of the smaller side. For a 64x32 picture it is 8.
        const int margin = qMin(ASize.width(), ASize.height()) / 4;
        const int tall = layout.Height + layout.Depth;
        // A symbol the math font lacks lays out empty: its place stays blank.
        if (layout.Width <= 0 || tall <= 0)
            return picture;
        // The scale that fits the width is used unless it would make the equation taller than the
        // picture; in that case the scale that fits the height is used. Example: a 64x32 picture
        // at 96 dpi with a layout 100 wide and 20 tall gives 54/100 = 0.54, and 0.54 is below
        // 31/20, so 0.54 is kept.
        double scale = double(ASize.width() - margin - padding) / layout.Width;
        if (scale > double(ASize.height() - 1) / tall)
            scale = double(ASize.height() - margin - padding) / tall;
        // The equation is only ever shrunk, never enlarged. Scales from 0.95 up are drawn at the
        // base size. In the example, 30*0.54 rounds to 16 half points.
        if (scale < 0.95) {
            const int halfPoints = int(delphi::Round(equation.Properties().FontsizeDouble() * scale));
            // The font size stays at least 1 however small the scale is.
            equation.Properties().SetFontsizeDouble(qMax(1, halfPoints));
            Prepare(equation, picture, APixelsPerInch);
            // The font size has changed, so the equation is prepared again and its layout re-read
            // before drawing.
            layout = equation.Layout();
        }
        QPainter painter(&picture);
        const int x = (ASize.width() - layout.Width) / 2;
        // y is the baseline: the block of Height plus Depth is centred vertically, then Height is
        // added.
        const int y = (ASize.height() - (layout.Height + layout.Depth)) / 2 + layout.Height;
        equation.Draw(&painter, x, y, APixelsPerInch);
        return picture;
    } catch (const std::exception&) {
        return {};
    }
}

// The lock is released while the picture is rendered, so other lookups do not wait. Two callers
// that miss the same key both render it, and the later insert replaces the earlier one. Null
// results are cached too, so a template that fails is not parsed again.
QImage EquationGalleryPicture(const QString& AText, QSize ASize, int APixelsPerInch)
{
    TPictureCache& cache = Cache();
    const TPictureKey key{AText, ASize, APixelsPerInch};
    {
        QMutexLocker locker(&cache.Lock);
        const auto found = cache.Pictures.constFind(key);
        if (found != cache.Pictures.cend())
            return *found;
    }
    QImage picture = RenderEquationGalleryPicture(AText, ASize, APixelsPerInch);
    QMutexLocker locker(&cache.Lock);
    cache.Pictures.insert(key, picture);
    return picture;
}

void ClearEquationGalleryPictures()
{
    TPictureCache& cache = Cache();
    QMutexLocker locker(&cache.Lock);
    cache.Pictures.clear();
}
