/*
 * Deletes the text, paragraph and list styles that no item of the whole document uses, and
 * renumbers everything that refers to the styles that remain. Use is marked from the root down, a
 * new number is computed for each style (-1 for those that go), and the marked styles are deleted.
 * The styles' own next-style and default-style references are then remapped, and the root rewrites
 * the items' style numbers from the same map.
 */
#include "richtext/model/RVDeleteUnusedStyles.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"

namespace rv {
namespace {

// New numbers for the kept styles, -1 for those that go.
std::vector<int> Renumber(const std::vector<bool>& used, int count, bool deleting, int alwaysKept)
{
    std::vector<int> newNumbers;
    int next = 0;
    for (int index = 0; index < count; ++index) {
        // With used = [false, true, false, true], four styles, deleting on and one style always
        // kept, styles 0, 1 and 3 stay and the result is [0, 1, -1, 2]; styles beyond the used
        // list count as unused.
        const bool keep =
            !deleting || index < alwaysKept || (std::size_t(index) < used.size() && used[std::size_t(index)]);
        newNumbers.push_back(keep ? next++ : -1);
    }
    return newNumbers;
}

template <typename Styles> void DeleteMarked(Styles& styles, const std::vector<int>& newNumbers)
{
    // Deleting from the end keeps the indexes of the styles still to be checked valid.
    for (int index = styles.Count() - 1; index >= 0; --index)
        if (newNumbers[std::size_t(index)] < 0)
            styles.Delete(index);
}

// A next-style reference to a style that went falls back to none.
int MapReference(const std::vector<int>& newNumbers, int number)
{
    // A reference that is negative or past the old count also becomes -1.
    if (number < 0 || std::size_t(number) >= newNumbers.size())
        return -1;
    return newNumbers[std::size_t(number)];
}

} // namespace

void DeleteUnusedStyles(TCustomRVData& data, bool textStyles, bool paraStyles, bool listStyles)
{
    TRVStyle* style = data.GetRVStyle();
    if (!style)
        return;
    TRVDeleteUnusedStylesData map;
    data.GetRootData().MarkStylesInUse(map);
    // The first text and paragraph style are always kept, whatever uses them; list styles have no
    // such floor.
    map.NewTextStyleNo = Renumber(map.UsedTextStyles, style->TextStyles().Count(), textStyles, 1);
    map.NewParaStyleNo = Renumber(map.UsedParaStyles, style->ParaStyles().Count(), paraStyles, 1);
    map.NewListStyleNo = Renumber(map.UsedListStyles, style->ListStyles().Count(), listStyles, 0);

    DeleteMarked(style->TextStyles(), map.NewTextStyleNo);
    DeleteMarked(style->ParaStyles(), map.NewParaStyleNo);
    DeleteMarked(style->ListStyles(), map.NewListStyleNo);
    // References are remapped after the deletion, so the loops run over the new, shorter
    // collections and read their old numbers through the map.
    for (int index = 0; index < style->TextStyles().Count(); ++index) {
        TFontInfo& text = style->TextStyles()[index];
        text.NextStyleNo = MapReference(map.NewTextStyleNo, text.NextStyleNo);
    }
    for (int index = 0; index < style->ParaStyles().Count(); ++index) {
        TParaInfo& para = style->ParaStyles()[index];
        para.NextParaNo = MapReference(map.NewParaStyleNo, para.NextParaNo);
        para.DefStyleNo = MapReference(map.NewTextStyleNo, para.DefStyleNo);
    }
    // The items are renumbered only after the collections have shrunk, using the same map.
    data.GetRootData().UpdateStyles(map);
}

} // namespace rv
