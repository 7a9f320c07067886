/*
 * Holds the process-wide screen resolution and derives size classes, scaled lengths and
 * point-to-pixel font sizes from it. SetScreenPixelsPerInch notifies every live
 * TScreenDPIChangeLink; a link registers itself on construction and removes itself on destruction.
 */
#include "gfx/ScreenDPI.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/Rounding.h"

#include <QFont>
#include <QList>
#include <atomic>
#include <cmath>

namespace {

constexpr int kDesignPixelsPerInch = 96;

std::atomic<int>& screenPixelsPerInch()
{
    // Starts at 96, so scaling is the identity until another value is set.
    static std::atomic<int> pixelsPerInch = kDesignPixelsPerInch;
    return pixelsPerInch;
}

QList<TScreenDPIChangeLink*>& changeLinks()
{
    static QList<TScreenDPIChangeLink*> links;
    return links;
}

} // namespace

TScreenDPIChangeLink::TScreenDPIChangeLink(std::function<void(int PixelsPerInch)> OnChange)
    : FOnChange(std::move(OnChange))
{
    changeLinks().append(this);
}

TScreenDPIChangeLink::~TScreenDPIChangeLink()
{
    changeLinks().removeOne(this);
}

int ScreenPixelsPerInch()
{
    return screenPixelsPerInch();
}

void SetScreenPixelsPerInch(int pixelsPerInch)
{
    QZAssert(pixelsPerInch > 0, QStringLiteral("ScreenDPI"),
             QStringLiteral("A screen resolution is positive"));
    // exchange stores the new value and returns the old one in one step; setting the current value
    // again calls no handler.
    if (screenPixelsPerInch().exchange(pixelsPerInch) == pixelsPerInch)
        return;
    // A link that a handler removes is not told any more.
    const QList<TScreenDPIChangeLink*> links = changeLinks();
    for (TScreenDPIChangeLink* link : links) {
        if (changeLinks().contains(link) && link->FOnChange)
            link->FOnChange(pixelsPerInch);
    }
}

quint8 DPISizeClass()
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    if (pixelsPerInch < 144)
        return 0;
    // Example: 144 and 168 give 1, while 170 and 192 give 2.
    return pixelsPerInch < 170 ? 1 : 2;
}

quint8 DPIImageListClass()
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    if (pixelsPerInch < 144)
        return 0;
    return pixelsPerInch < 192 ? 1 : 2;
}

int ScaleToScreenDPI(int value)
{
    // Example: 16 at 144 pixels per inch gives 24.
    return delphi::MulDiv(value, ScreenPixelsPerInch(), kDesignPixelsPerInch);
}

int ScaleFromScreenDPI(int value)
{
    return delphi::MulDiv(value, kDesignPixelsPerInch, ScreenPixelsPerInch());
}

void SetFontPoints(QFont& font, double points)
{
    // Example: 9 points at 96 pixels per inch is 12 pixels; the result is never below 1.
    font.setPixelSize(std::max(1, int(std::lround(points * ScreenPixelsPerInch() / 72.0))));
}

double FontPoints(const QFont& font)
{
    // This reverses SetFontPoints: 12 pixels at 96 reads back as 9 points, and a font sized in
    // points returns its point size unchanged.
    if (font.pixelSize() > 0)
        return font.pixelSize() * 72.0 / ScreenPixelsPerInch();
    return font.pointSizeF();
}
