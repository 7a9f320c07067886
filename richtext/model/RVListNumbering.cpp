/*
 * Turns list level settings into the numbers and texts of list markers. NumberListMarkers walks a
 * document's markers in the order Markers() gives, keeping a running number per list and level,
 * and stores the result on each marker as Counter and LevelCounters. MarkerText reads only those
 * stored counters, so numbering must run first for texts to be current. MarkerLevel resolves a
 * marker's list and level the same way for both.
 */
#include "richtext/model/RVListNumbering.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"

#include <algorithm>
#include <map>
#include <optional>

namespace rv {
namespace {

// Bijective base 26: 1 is a, 26 is z, 27 is aa, 28 is ab.
QString Letters(int value, QChar first)
{
    QString text;
    for (; value > 0; value = (value - 1) / 26)
        text.prepend(QChar(first.unicode() + (value - 1) % 26));
    return text;
}

// Greedy from the largest value: 1994 becomes m, cm, xc, iv, that is mcmxciv; there is no upper
// bound, so 4000 is mmmm.
QString Roman(int value)
{
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [number, letters] : digits)
        for (; value >= number; value -= number)
            text += QLatin1String(letters);
    return text;
}

QString FormatOf(const TRVListLevel& level)
{
    // The wide format wins; otherwise the byte string is read as Latin-1.
    return level.FormatStringW.isEmpty() ? QString::fromLatin1(level.FormatString) : level.FormatStringW;
}

// The text of a format string with "%N:s" filled from the level numbers.
QString FillFormat(const QString& format, const std::vector<QString>& numbers)
{
    QString text;
    for (int index = 0; index < format.size(); ++index) {
        const QChar c = format[index];
        if (c != QLatin1Char('%')) {
            text += c;
            continue;
        }
        if (index + 1 < format.size() && format[index + 1] == QLatin1Char('%')) {
            text += c;
            ++index;
            continue;
        }
        int end = index + 1;
        while (end < format.size() && format[end].isDigit())
            ++end;
        // A reference needs at least one digit followed by :s or :S; any other percent sign is
        // copied as is. With numbers {1, a}, %0:s.%1:s gives 1.a.
        const bool indexed = end > index + 1 && end + 1 < format.size() && format[end] == QLatin1Char(':') &&
                             format[end + 1].toLower() == QLatin1Char('s');
        if (!indexed) {
            text += c;
            continue;
        }
        const int levelNo = format.mid(index + 1, end - index - 1).toInt();
        // A level number beyond the marker's own level writes nothing.
        if (levelNo >= 0 && std::size_t(levelNo) < numbers.size())
            text += numbers[std::size_t(levelNo)];
        // Leaves index on the s; the loop's increment steps past it.
        index = end + 1;
    }
    return text;
}

} // namespace

bool IsNumberedLevel(const TRVListLevel& level)
{
    switch (level.ListType) {
    case rvlstDecimal:
    case rvlstLowerAlpha:
    case rvlstUpperAlpha:
    case rvlstLowerRoman:
    case rvlstUpperRoman:
    case rvlstImageListCounter:
        return true;
    default:
        return false;
    }
}

QString FormatListCounter(int value, TRVListType type)
{
    // Zero and negative values are always decimal: 0 stays 0, -2 stays -2.
    if (value <= 0)
        return QString::number(value);
    switch (type) {
    case rvlstLowerAlpha:
        return Letters(value, QLatin1Char('a'));
    case rvlstUpperAlpha:
        return Letters(value, QLatin1Char('A'));
    case rvlstLowerRoman:
        return Roman(value);
    case rvlstUpperRoman:
        return Roman(value).toUpper();
    default:
        return QString::number(value);
    }
}

const TRVListLevel* MarkerLevel(const TRVStyle& style, const TRVMarkerItemInfo& marker)
{
    const TRVListInfos& lists = style.ListStyles();
    if (marker.ListNo < 0 || marker.ListNo >= lists.Count() || lists[marker.ListNo].Levels.empty())
        return nullptr;
    const auto& levels = lists[marker.ListNo].Levels;
    return &levels[std::size_t(std::clamp(marker.Level, 0, int(levels.size()) - 1))];
}

void NumberListMarkers(const TCustomRVData& data, const TRVStyle& style)
{
    // Per list: the running number of each level, none before its first marker.
    std::map<int, std::vector<std::optional<int>>> running;
    for (TRVMarkerItemInfo* marker : data.Markers()) {
        const TRVListLevel* level = MarkerLevel(style, *marker);
        if (!level) {
            // Markers without a usable level get counter 0 and no level numbers.
            marker->Counter = 0;
            marker->LevelCounters.clear();
            continue;
        }
        const auto& levels = style.ListStyles()[marker->ListNo].Levels;
        const int levelNo = int(level - levels.data());
        auto& numbers = running[marker->ListNo];
        numbers.resize(levels.size());
        std::optional<int>& own = numbers[std::size_t(levelNo)];
        // Reset takes the marker's own StartFrom; otherwise the level continues from its last
        // number, or starts at its StartFrom the first time it is met.
        if (marker->Reset)
            own = marker->StartFrom;
        else
            own = own ? *own + 1 : level->StartFrom;
        // Deeper levels with rvloLevelReset forget their number and restart at StartFrom; those
        // without it continue. With the default options, markers 1, a, b, then 2 at level 0 bring
        // the next level-1 marker back to a.
        for (std::size_t deeper = std::size_t(levelNo) + 1; deeper < levels.size(); ++deeper)
            if (levels[deeper].Options.Contains(rvloLevelReset))
                numbers[deeper].reset();
        marker->Counter = *own;
        marker->LevelCounters.clear();
        // One number per level from the outermost to this one; an outer level not yet met
        // contributes its StartFrom.
        for (int outer = 0; outer <= levelNo; ++outer)
            marker->LevelCounters.push_back(
                numbers[std::size_t(outer)].value_or(levels[std::size_t(outer)].StartFrom));
    }
}

QString MarkerText(const TRVStyle& style, const TRVMarkerItemInfo& marker)
{
    const TRVListLevel* level = MarkerLevel(style, marker);
    // The U+2022 bullet when the level cannot be resolved; non-numbered levels show their format
    // string as is, or the bullet if it is empty.
    if (!level)
        return QString(QChar(0x2022));
    const QString format = FormatOf(*level);
    if (!IsNumberedLevel(*level))
        return format.isEmpty() ? QString(QChar(0x2022)) : format;
    const auto& levels = style.ListStyles()[marker.ListNo].Levels;
    const bool legal = level->Options.Contains(rvloLegalStyleNumbering);
    std::vector<QString> numbers;
    for (std::size_t index = 0; index < marker.LevelCounters.size(); ++index)
        numbers.push_back(
            FormatListCounter(marker.LevelCounters[index], legal ? rvlstDecimal : levels[index].ListType));
    // Empty LevelCounters fall back to Counter in this level's type.
    if (numbers.empty())
        numbers.push_back(FormatListCounter(marker.Counter, level->ListType));
    // Without a format, the marker's own level number plus a period: a lower Roman counter of 4
    // shows iv.
    if (format.isEmpty())
        return numbers.back() + QLatin1Char('.');
    return FillFormat(format, numbers);
}

} // namespace rv
