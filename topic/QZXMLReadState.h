#pragma once

#include "project/xml/XmlTokenizer.h"
#include "topic/QZXML.h"

#include <QHash>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace rv {
class TRVStyle;
}

// What a paragraph or list item being read carries along.
struct TQZXML::TReadState
{
    rv::TRVStyle* RVS = nullptr;
    TQZXMLListIDs* LIds = nullptr;
    int PStyle = -1;
    // The paragraph's own text style, and that of an open text element.
    int ParaFStyle = -1;
    int FStyle = -1;
    int LStyle = -1;
    int LLevel = -1;
    // The next item begins a paragraph, which begins on a new page.
    bool NewLine = true;
    bool PageBreakBefore = false;
    bool InText = false;
    bool AfterTable = true;

    void ItemAdded()
    {
        NewLine = false;
        PageBreakBefore = false;
    }
};

// Buckets of style numbers by key, per sheet, caught up with styles added since.
struct TQZXML::TStyleCache
{
    struct TIndex
    {
        std::unordered_map<std::string, std::vector<int>> Buckets;
        int Indexed = 0;
    };
    QHash<const rv::TRVStyle*, TIndex> TextStyles;
    QHash<const rv::TRVStyle*, TIndex> ParaStyles;
    // Style numbers by the sheet and the style attributes as they stand in the file: most
    // elements repeat the attributes of an earlier one, which then need no parsing. Standard
    // strings, as the key is built on every element. The last few keys are tried first:
    // neighbouring elements mostly share one, and the map's nodes lie all over the heap.
    struct TRawStyles
    {
        std::unordered_map<std::string, int> Known;
        std::array<std::pair<std::string, int>, 4> Recent;
        std::size_t NextRecent = 0;

        template <class TMatch> int Find(const std::string& Key, TMatch Match)
        {
            for (const auto& [key, index] : Recent)
                if (key == Key)
                    return index;
            const auto known = Known.find(Key);
            const int index =
                known != Known.end() ? known->second : Known.emplace(Key, Match()).first->second;
            Recent[NextRecent].first = Key;
            Recent[NextRecent].second = index;
            NextRecent = (NextRecent + 1) % Recent.size();
            return index;
        }
    };
    TRawStyles RawTextStyles;
    TRawStyles RawParaStyles;
    std::string Key;

    // The key buffer, emptied and begun with the sheet.
    std::string& RawKey(const rv::TRVStyle* Sheet)
    {
        Key.assign(reinterpret_cast<const char*>(&Sheet), sizeof Sheet);
        return Key;
    }

    template <class TInfos, class TKey>
    static std::vector<int>& Bucket(TIndex& Index, const TInfos& Styles, const std::string& Key, TKey KeyOf)
    {
        for (; Index.Indexed < Styles.Count(); ++Index.Indexed)
            Index.Buckets[KeyOf(Styles[Index.Indexed])].push_back(Index.Indexed);
        return Index.Buckets[Key];
    }
};

// The name of a paragraph style, empty for none.
QString ParaStyleName(const rv::TRVStyle* RVS, int PStyle);
// The element's style asks for a page break before it.
bool StyleHasPageBreak(const xml::Tokenizer& Parser);

inline bool IsTag(const xml::Tokenizer& Parser)
{
    return Parser.kind() == xml::PieceKind::StartTag || Parser.kind() == xml::PieceKind::EmptyTag;
}

inline bool IsEndOf(const xml::Tokenizer& Parser, quint32 Element)
{
    return Parser.kind() == xml::PieceKind::EndTag && Parser.elementID() == Element;
}
