#include "topic/QZMathFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <optional>

namespace {

constexpr double ProbePointSize = 10;

QStringList InstalledMathFonts()
{
    QStringList fonts;
    for (const QString& family : QFontDatabase::families()) {
        QFont font(family);
        font.setPointSizeF(ProbePointSize);
        if (!QRawFont::fromFont(font).fontTable("MATH").isEmpty())
            fonts << family;
    }
    return fonts;
}

std::function<QStringList()>& Enumerator()
{
    static std::function<QStringList()> enumerator;
    return enumerator;
}

std::optional<QStringList>& Cache()
{
    static std::optional<QStringList> cache;
    return cache;
}

} // namespace

const QStringList& EnumMathFonts()
{
    if (!Cache())
        Cache() = Enumerator() ? Enumerator()() : InstalledMathFonts();
    return *Cache();
}

void SetMathFontEnumerator(std::function<QStringList()> AEnumerator)
{
    Enumerator() = std::move(AEnumerator);
    Cache().reset();
}
