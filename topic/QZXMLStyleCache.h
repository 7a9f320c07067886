#pragma once

#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/RVListInfo.h"
#include "topic/QZStyleKeyTable.h"
#include "topic/QZXML.h"

#include <QHash>
#include <array>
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

    // What an element that has no style attribute but its class is known by: its class as it
    // stands in the file, or where it names none, the default name or nothing.
    struct TClassValue
    {
        // Unknown where the element has other style attributes or the reader changed its class.
        enum TKind : quint8
        {
            Unknown,
            Missing,
            Bytes,
            Text
        } Kind = Unknown;
        QByteArrayView Value;
    };
    static TClassValue ClassOf(const xml::Tokenizer& Parser, const QString* DefaultName)
    {
        const int index = Parser.findAttribute(xa::Styleclass);
        if (index < 0) {
            if (!DefaultName)
                return {TClassValue::Missing, {}};
            return {TClassValue::Text, QByteArrayView(reinterpret_cast<const char*>(DefaultName->constData()),
                                                      DefaultName->size() * qsizetype(sizeof(QChar)))};
        }
        const xml::Attribute& attribute = Parser.attributes()[size_t(index)];
        if (attribute.changedValue >= 0)
            return {};
        return {TClassValue::Bytes, attribute.rawValue};
    }
    // The last element mapped by its class alone, one of each kind: its neighbours mostly
    // share it, and then need no key hashed.
    struct TLastClass
    {
        const void* Owner = nullptr;
        TClassValue::TKind Kind = TClassValue::Unknown;
        std::string Value;
        int Style = -1;

        bool Matches(const void* AOwner, const TClassValue& AClass) const
        {
            return Owner == AOwner && Kind == AClass.Kind && qsizetype(Value.size()) == AClass.Value.size() &&
                   xml::bytescan::sameBytes(Value.data(), AClass.Value.data(), AClass.Value.size());
        }
        void Set(const void* AOwner, const TClassValue& AClass, int AStyle)
        {
            if (AClass.Kind == TClassValue::Unknown)
                return;
            Owner = AOwner;
            Kind = AClass.Kind;
            Value.assign(AClass.Value.data(), size_t(AClass.Value.size()));
            Style = AStyle;
        }
    };
    using TLastClasses = std::array<TLastClass, TClassValue::Text + 1>;
    TLastClasses LastTextClasses;
    TLastClasses LastParaClasses;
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
        LastTextClasses = {};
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
