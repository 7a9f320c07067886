#pragma once

#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/RVListInfo.h"
#include "topic/QZStyleKeyTable.h"
#include "topic/QZXML.h"

#include <QHash>
#include <array>
#include <string>
#include <vector>

namespace rv {
class TRVStyle;
}

// The reader's style mapping: style numbers by the attribute texts already seen, and
// buckets of style numbers by their contents, per sheet, caught up with styles added since.
struct TQZXML::TStyleCache
{
    // A sheet's styles by their contents' key: the first of each key in a table, the others
    // of the key chained after it in sheet order. The keys lie in the table's one block.
    struct TIndex
    {
        TQZStyleKeyTable First;
        std::vector<int> Next;
        int Indexed = 0;

        static TQZStyleKeyTable::TKey KeyOf(const std::string& Key)
        {
            TQZStyleKeyTable::TKey key;
            key.AddBytes(QByteArrayView(Key.data(), qsizetype(Key.size())));
            return key;
        }
        // The first style of the key, or -1; Next[style] is the following one of the key, or -1.
        int FirstOf(const TQZStyleKeyTable::TKey& Key) const { return First.Find(Key); }
        // The style follows Last, the last of its key so far, or is the first of its key.
        void Append(const TQZStyleKeyTable::TKey& Key, int Last, int Style)
        {
            Next.resize(size_t(Style) + 1, -1);
            if (Last < 0)
                First.Add(Key, Style);
            else
                Next[size_t(Last)] = Style;
        }
        void Insert(const std::string& Key, int Style)
        {
            const TQZStyleKeyTable::TKey key = KeyOf(Key);
            int last = FirstOf(key);
            while (last >= 0 && Next[size_t(last)] >= 0)
                last = Next[size_t(last)];
            Append(key, last, Style);
        }
    };
    // The indexes by sheet; that of the last sheet asked for is kept at hand, as a topic has one.
    struct TIndexes
    {
        QHash<const rv::TRVStyle*, TIndex> BySheet;
        const rv::TRVStyle* LastSheet = nullptr;
        // Valid until another sheet's index is made, which only Of does.
        TIndex* Last = nullptr;

        TIndex& Of(const rv::TRVStyle* Sheet)
        {
            if (!Last || Sheet != LastSheet) {
                Last = &BySheet[Sheet];
                LastSheet = Sheet;
            }
            return *Last;
        }
    };
    TIndexes TextStyles;
    TIndexes ParaStyles;
    // The key text of a style being mapped, kept for its room.
    std::string KeyText;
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
        // Apart, and in the other order than in the tokenizer's view of the value: copied as
        // one, the view would be read in one load from the two stores that just wrote it.
        const char* Data = nullptr;
        qsizetype Size = 0;
    };
    static TClassValue ClassOf(const xml::Tokenizer& Parser, const QString* DefaultName)
    {
        const int index = Parser.findAttribute(xa::Styleclass);
        if (index < 0) {
            if (!DefaultName)
                return {TClassValue::Missing, {}};
            return {TClassValue::Text, reinterpret_cast<const char*>(DefaultName->constData()),
                    DefaultName->size() * qsizetype(sizeof(QChar))};
        }
        const xml::Attribute& attribute = Parser.attributes()[size_t(index)];
        if (attribute.changedValue >= 0)
            return {};
        return {TClassValue::Bytes, attribute.rawValue.data(), attribute.rawValue.size()};
    }
    // The class value of a text element: Unknown where it has a style or translate attribute.
    static TClassValue TextClassOf(const xml::Tokenizer& Parser, const QString& DefaultName)
    {
        if (Parser.findAttribute(xa::Style) >= 0 || Parser.findAttribute(xa::Translate) >= 0)
            return {};
        return ClassOf(Parser, &DefaultName);
    }
    // The class value of a paragraph: Unknown where it has a style attribute.
    static TClassValue ParaClassOf(const xml::Tokenizer& Parser)
    {
        if (Parser.findAttribute(xa::Style) >= 0)
            return {};
        return ClassOf(Parser, nullptr);
    }
    // The last element mapped by its class alone, one of each kind: its neighbours mostly
    // share it, and then need no key hashed. That of Unknown is never set, so matches nothing.
    struct TLastClass
    {
        const void* Owner = nullptr;
        TClassValue::TKind Kind = TClassValue::Unknown;
        std::string Value;
        int Style = -1;

        bool Matches(const void* AOwner, const TClassValue& AClass) const
        {
            return Owner == AOwner && Kind == AClass.Kind && qsizetype(Value.size()) == AClass.Size &&
                   TQZStyleKeyTable::SameBytes(Value.data(), AClass.Data, AClass.Size);
        }
        void Set(const void* AOwner, const TClassValue& AClass, int AStyle)
        {
            if (AClass.Kind == TClassValue::Unknown)
                return;
            Owner = AOwner;
            Kind = AClass.Kind;
            Value.assign(AClass.Data, size_t(AClass.Size));
            Style = AStyle;
        }
    };
    using TLastClasses = std::array<TLastClass, TClassValue::Text + 1>;
    TLastClasses LastTextClasses;
    TLastClasses LastParaClasses;
    // Lists mostly repeat their levels, whose texts then already share the data: copying it
    // again would only count it up and down, in two atomic steps.
    template <class TText> static void Assign(TText& Target, const TText& Source)
    {
        if (Target.constData() != Source.constData() || Target.size() != Source.size() ||
            Target.isNull() != Source.isNull())
            Target = Source;
    }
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
            Assign(Level.FormatString, FormatString);
            Assign(Level.FormatStringW, FormatStringW);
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
    bool HasTextStylesFor(double Version, bool ModifyProtect) const
    {
        return Version == TextVersion && ModifyProtect == TextModifyProtect;
    }
    void TextStylesFor(double Version, bool ModifyProtect)
    {
        if (!HasTextStylesFor(Version, ModifyProtect)) [[unlikely]]
            NewTextStyleSettings(Version, ModifyProtect);
    }
    // Out of line, as it is rare and would cost every element a larger frame.
    [[gnu::noinline]] void NewTextStyleSettings(double Version, bool ModifyProtect)
    {
        RawTextStyles.Clear();
        LastTextClasses = {};
        TextVersion = Version;
        TextModifyProtect = ModifyProtect;
    }

    // The index caught up with styles added to the sheet since; KeyText is used for their keys.
    template <class TInfos, class TKeyOf> void CatchUp(TIndex& Index, const TInfos& Styles, TKeyOf KeyOf)
    {
        for (; Index.Indexed < Styles.Count(); ++Index.Indexed) {
            KeyOf(Styles[Index.Indexed], KeyText);
            Index.Insert(KeyText, Index.Indexed);
        }
    }

    // A style just added as a copy of one of the key goes in behind Last, the key's last style,
    // without its key being made or looked up again.
    static int Added(TIndex& Index, const TQZStyleKeyTable::TKey& Key, int Last, int Style)
    {
        if (Style == Index.Indexed) {
            Index.Append(Key, Last, Style);
            ++Index.Indexed;
        }
        return Style;
    }
};
