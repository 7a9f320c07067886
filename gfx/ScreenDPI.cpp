#include "gfx/ScreenDPI.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/Rounding.h"

#include <atomic>

namespace {

constexpr int kDesignPixelsPerInch = 96;

std::atomic<int>& screenPixelsPerInch()
{
    static std::atomic<int> pixelsPerInch = kDesignPixelsPerInch;
    return pixelsPerInch;
}

} // namespace

int ScreenPixelsPerInch()
{
    return screenPixelsPerInch();
}

void SetScreenPixelsPerInch(int pixelsPerInch)
{
    QZAssert(pixelsPerInch > 0, QStringLiteral("ScreenDPI"),
             QStringLiteral("A screen resolution is positive"));
    screenPixelsPerInch() = pixelsPerInch;
}

quint8 DPISizeClass()
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    if (pixelsPerInch < 144)
        return 0;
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
    return delphi::MulDiv(value, ScreenPixelsPerInch(), kDesignPixelsPerInch);
}

int ScaleFromScreenDPI(int value)
{
    return delphi::MulDiv(value, kDesignPixelsPerInch, ScreenPixelsPerInch());
}
