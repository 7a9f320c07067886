/*
 * Keeps one cached math font list for the process, built on first request by an installed
 * enumerator or else by the engine's table scan.
 */
#include "topic/QZMathFonts.h"

#include "equation/foundations/MathTable.h"

#include <optional>

namespace {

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
        Cache() = Enumerator() ? Enumerator()() : TMathTable::EnumMathFonts();
    return *Cache();
}

void SetMathFontEnumerator(std::function<QStringList()> AEnumerator)
{
    Enumerator() = std::move(AEnumerator);
    // Dropping the cache makes the next EnumMathFonts call build the list again with the new
    // function.
    Cache().reset();
}
