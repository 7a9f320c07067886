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
    // strings, as the key is built on every element. Before any attribute is looked for, the
    // last tags of the element's kind are tried by their whole attribute text: a paragraph
    // mostly repeats the one before, whatever runs and links lie between them.
    struct TRawStyles
    {
        std::unordered_map<std::string, int> Known;
        using TRecent = std::array<std::pair<std::string, int>, 2>;
        std::array<TRecent, 8> RecentTags;

        // TagKey is empty when the tag's text no longer tells its attributes.
        template <class TKey, class TMatch>
        int Find(quint32 Element, const std::string& TagKey, TKey BuildKey, TMatch Match)
        {
            TRecent& recent = RecentTags[Element * 0x9E3779B1u >> 29];
            if (!TagKey.empty() && recent[0].first == TagKey)
                return recent[0].second;
            if (!TagKey.empty() && recent[1].first == TagKey) {
                std::swap(recent[0], recent[1]);
                return recent[0].second;
            }
            const std::string& key = BuildKey();
            const auto known = Known.find(key);
            const int index =
                known != Known.end() ? known->second : Known.emplace(key, Match()).first->second;
            if (!TagKey.empty()) {
                std::swap(recent[0], recent[1]);
                recent[0].first = TagKey;
                recent[0].second = index;
            }
            return index;
        }
    };
    TRawStyles RawTextStyles;
    TRawStyles RawParaStyles;
    std::string Key;
    std::string TagKey;

    // The key buffer, emptied and begun with the sheet.
    std::string& RawKey(const rv::TRVStyle* Sheet)
    {
        // Cleared and appended to: an assign of the string costs more than both.
        Key.clear();
        Key.append(reinterpret_cast<const char*>(&Sheet), sizeof Sheet);
        return Key;
    }

    // The sheet and the tag's attributes as written; empty when the reader changed them.
    std::string& RawTagKey(const rv::TRVStyle* Sheet, const xml::Tokenizer& Parser)
    {
        TagKey.clear();
        if (Parser.tagModified())
            return TagKey;
        const char* attributes = Parser.name().data() + Parser.name().size();
        TagKey.append(reinterpret_cast<const char*>(&Sheet), sizeof Sheet);
        TagKey.append(attributes, size_t(Parser.raw().data() + Parser.raw().size() - attributes));
        return TagKey;
    }

    template <class TInfos, class TKey>
    static std::vector<int>& Bucket(TIndex& Index, const TInfos& Styles, const std::string& Key, TKey KeyOf)
    {
        for (; Index.Indexed < Styles.Count(); ++Index.Indexed)
            Index.Buckets[KeyOf(Styles[Index.Indexed])].push_back(Index.Indexed);
        return Index.Buckets[Key];
    }

    // A style just added as a copy of the one whose bucket this is goes into it without its
    // key being made again.
    static int Added(TIndex& Index, std::vector<int>& Bucket, int Style)
    {
        if (Style == Index.Indexed) {
            Bucket.push_back(Style);
            ++Index.Indexed;
        }
        return Style;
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
