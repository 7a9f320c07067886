#pragma once

#include "richtext/model/RVListInfo.h"
#include "topic/QZStyleKeyTable.h"
#include "topic/QZXML.h"

#include <QHash>
#include <string>
#include <unordered_map>
#include <vector>

namespace rv {
class TRVStyle;
}

// The reader's style mapping: style numbers by the attribute texts already seen, and
// buckets of style numbers by their contents, per sheet, caught up with styles added since.
struct TQZXML::TStyleCache
{
    struct TIndex
    {
        std::unordered_map<std::string, std::vector<int>> Buckets;
        int Indexed = 0;
    };
    QHash<const rv::TRVStyle*, TIndex> TextStyles;
    QHash<const rv::TRVStyle*, TIndex> ParaStyles;
    // Most elements repeat the style attributes of an earlier one, which then need no parsing.
    TQZStyleKeyTable RawTextStyles;
    TQZStyleKeyTable RawParaStyles;
    // What a list element sets in its level, by the level, its marker font's name and the
    // attributes as they stand in the file.
    struct TListLevel
    {
        rv::TRVListType ListType;
        QByteArray FormatString;
        QString FormatStringW;
        int Charset;
        rv::TRVListLevelOptions Options;
        int StartFrom;

        static TListLevel Of(const rv::TRVListLevel& Level)
        {
            return {Level.ListType,     Level.FormatString, Level.FormatStringW,
                    Level.Font.Charset, Level.Options,      Level.StartFrom};
        }
        void ApplyTo(rv::TRVListLevel& Level) const
        {
            Level.ListType = ListType;
            Level.FormatString = FormatString;
            Level.FormatStringW = FormatStringW;
            Level.Font.Charset = Charset;
            Level.Options = Options;
            Level.StartFrom = StartFrom;
        }
    };
    TQZStyleKeyTable RawListLevels;
    std::vector<TListLevel> ListLevels;
    // What the text styles were mapped for.
    double TextVersion = 0;
    bool TextModifyProtect = false;

    // Text styles map anew when the converter's settings changed.
    void TextStylesFor(double Version, bool ModifyProtect)
    {
        if (Version == TextVersion && ModifyProtect == TextModifyProtect)
            return;
        RawTextStyles.Clear();
        TextVersion = Version;
        TextModifyProtect = ModifyProtect;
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
