#pragma once

#include "richtext/model/RVStyle.h"
#include "topic/QZXML.h"

#include <QHash>

// One walk of the writer over a document.
struct TQZXML::TWriteState
{
    enum TBlock
    {
        None,
        Para,
        ParaWithTable,
        ListItem
    };
    rv::TRVStyle* RVS = nullptr;
    TBlock Block = None;
    int ParaStyle = -1;
    int ListNo = -1;
    int ListID = 0;
    // The element text of each open list level.
    std::vector<QByteArray> OpenLevels;
    // List styles in order of first use: a style's position is its list id.
    std::vector<int>* ListOrder = nullptr;
};

// The attribute texts of the styles written so far in one write: the sheets do not
// change while it runs.
struct TQZXML::TAttributeCache
{
    struct TKey
    {
        const rv::TRVStyle* Sheet = nullptr;
        int Style = 0;
        // The paragraph style of a text or list style; the page break of a paragraph style.
        int Context = 0;
        // The level of a list style.
        int Level = 0;
        bool operator==(const TKey&) const = default;
        friend size_t qHash(const TKey& Key, size_t Seed = 0)
        {
            return qHashMulti(Seed, Key.Sheet, Key.Style, Key.Context, Key.Level);
        }
    };
    QHash<TKey, QByteArray> TextStyles;
    QHash<TKey, QByteArray> ParaStyles;
    QHash<TKey, QByteArray> ListStyles;
};

// The text style is not to be translated.
inline bool IsProtected(const rv::TRVStyle& RVS, int TextStyle)
{
    return TextStyle >= 0 && TextStyle < RVS.TextStyles().Count() &&
           RVS.TextStyles()[TextStyle].Protection.Contains(rv::rvprModifyProtect);
}
