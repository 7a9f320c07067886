/*
 * Keeps a list of equally sized ARGB32 images, draws them with focus, selection, disabled and mask
 * effects, and notifies registered TChangeLink objects on every change. A link joins a list
 * through SetSender and leaves it on destruction or on another SetSender. The list notifies
 * through copies of its link list, so handlers may add or remove links while being told. SetSize
 * discards all images, which is why resizing callers copy them out first.
 */
#include "gfx/TCustomImageList.h"

#include "core/delphi/Exceptions.h"

#include <QPainter>

namespace {

// Mixes every pixel's colour with the blend colour, keeping its alpha.
QImage blended(const QImage& image, const QColor& color, int percent)
{
    QImage result = image;
    for (int row = 0; row < result.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < result.width(); ++column) {
            const QRgb pixel = line[column];
            // Example: at 25 percent, a red of 200 against a blend red of 0 gives (200 × 75 + 0 ×
            // 25) ÷ 100 = 150.
            const auto mix = [percent](int own, int blend) {
                return (own * (100 - percent) + blend * percent) / 100;
            };
            line[column] = qRgba(mix(qRed(pixel), color.red()), mix(qGreen(pixel), color.green()),
                                 mix(qBlue(pixel), color.blue()), qAlpha(pixel));
        }
    }
    return result;
}

// Grey of the same lightness at half the opacity.
QImage greyed(const QImage& image)
{
    QImage result = image;
    for (int row = 0; row < result.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < result.width(); ++column) {
            const int grey = qGray(line[column]);
            // Example: alpha 255 becomes 127, and alpha 0 stays 0.
            line[column] = qRgba(grey, grey, grey, qAlpha(line[column]) / 2);
        }
    }
    return result;
}

// Any pixel with some alpha becomes opaque black and a fully transparent one opaque white, the
// same convention that AddImageStrip reads from mask glyphs.
QImage mask(const QImage& image)
{
    QImage result(image.size(), QImage::Format_ARGB32);
    for (int row = 0; row < result.height(); ++row) {
        for (int column = 0; column < result.width(); ++column)
            result.setPixel(column, row,
                            qAlpha(image.pixel(column, row)) > 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return result;
}

} // namespace

TChangeLink::TChangeLink(std::function<void()> onChange) : FOnChange(std::move(onChange)) {}

TChangeLink::~TChangeLink()
{
    SetSender(nullptr);
}

void TChangeLink::SetSender(TCustomImageList* list)
{
    // Setting the same list again returns early, so a link is never listed twice in one list.
    if (FSender == list)
        return;
    if (FSender)
        FSender->FChangeLinks.removeOne(this);
    FSender = list;
    if (FSender)
        FSender->FChangeLinks.append(this);
}

// The copy takes the size, resolution, blend colour and images but no links; the links stay with
// the source, and nobody is notified.
TCustomImageList::TCustomImageList(const TCustomImageList& other)
    : FWidth(other.FWidth), FHeight(other.FHeight), FSourceDPI(other.FSourceDPI),
      FBlendColor(other.FBlendColor), FImages(other.FImages)
{}

// This list keeps its own links and tells them of the new contents; the other list's links are not
// taken over.
TCustomImageList& TCustomImageList::operator=(const TCustomImageList& other)
{
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FSourceDPI = other.FSourceDPI;
    FBlendColor = other.FBlendColor;
    FImages = other.FImages;
    Changed();
    return *this;
}

TCustomImageList::~TCustomImageList()
{
    // Loops over a copy because handlers may destroy links. Each link's sender is cleared before
    // its handler runs, so a later SetSender or destructor on that link does not touch this list
    // as it is destroyed.
    const QList<TChangeLink*> links = FChangeLinks;
    for (TChangeLink* link : links) {
        link->FSender = nullptr;
        if (link->FOnChange)
            link->FOnChange();
    }
}

void TCustomImageList::Changed()
{
    const QList<TChangeLink*> links = FChangeLinks;
    for (TChangeLink* link : links) {
        if (link->FOnChange)
            link->FOnChange();
    }
}

TCustomImageList::TCustomImageList(int width, int height, int sourceDPI)
    : FWidth(width), FHeight(height), FSourceDPI(sourceDPI), FBlendColor(0, 120, 215)
{
    QZAssert(width > 0 && height > 0 && sourceDPI > 0, QStringLiteral("TCustomImageList"),
             QStringLiteral("An image list needs a size and a resolution"));
}

void TCustomImageList::SetSize(int width, int height)
{
    QZAssert(width > 0 && height > 0, QStringLiteral("TCustomImageList"),
             QStringLiteral("An image list needs a size"));
    FWidth = width;
    FHeight = height;
    // The images are dropped, not rescaled; ResizeImageList adds them again afterwards.
    FImages.clear();
    Changed();
}

void TCustomImageList::SetSourceDPI(int sourceDPI)
{
    QZAssert(sourceDPI > 0, QStringLiteral("TCustomImageList"), QStringLiteral("A resolution is positive"));
    FSourceDPI = sourceDPI;
    Changed();
}

void TCustomImageList::Add(const QImage& image)
{
    // Every stored image is ARGB32, so the pixel loops above can read its rows as QRgb.
    QImage cell = image.convertToFormat(QImage::Format_ARGB32);
    if (cell.size() != QSize(FWidth, FHeight))
        cell = cell.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.append(cell);
    Changed();
}

int TCustomImageList::AddImages(const QImage& strip)
{
    int added = 0;
    // Example: a 48×16 strip with 16×16 cells adds three images and returns 3. Each Add notifies
    // the links, so a strip of n cells sends n notifications.
    for (int top = 0; top + FHeight <= strip.height(); top += FHeight) {
        for (int left = 0; left + FWidth <= strip.width(); left += FWidth) {
            Add(strip.copy(left, top, FWidth, FHeight));
            ++added;
        }
    }
    return added;
}

QImage TCustomImageList::Image(int index) const
{
    // An out-of-range index gives a null image, which Draw treats as nothing to draw.
    return index >= 0 && index < Count() ? FImages[index] : QImage();
}

void TCustomImageList::Draw(QPainter& painter, int x, int y, int index, TDrawingStyle drawingStyle,
                            TImageType imageType, bool enabled) const
{
    QImage image = Image(index);
    if (image.isNull())
        return;
    // A mask ignores both the drawing style and the enabled state.
    if (imageType == itMask) {
        painter.drawImage(x, y, mask(image));
        return;
    }
    if (drawingStyle == dsFocus)
        image = blended(image, FBlendColor, 25);
    else if (drawingStyle == dsSelected)
        image = blended(image, FBlendColor, 50);
    // Greying runs after blending, so a disabled, selected image is the grey of its blended
    // colours.
    if (!enabled)
        image = greyed(image);
    painter.drawImage(x, y, image);
}
