/*
 * Maps style attributes read from topic XML to style numbers in a rich-text style sheet, and turns
 * style numbers back into attribute text for writing. On reading, AddTextStyle and AddParaStyle
 * first compare the element's class with the last class mapped. Next, KeyedTextStyle and
 * KeyedParaStyle look up the raw attribute texts. Only combinations not seen before reach
 * MatchTextStyle and MatchParaStyle, which parse the style text and then find an equal sheet style
 * through the per-sheet content index or add a new one. AddListStyle finds or makes a list by its
 * id and sets one of its levels, reusing earlier results by a key of the level's attributes. On
 * writing, each style number's attribute text is built once and kept in the attribute cache.
 */
#include "topic/QZXML.h"

#include "core/QZTextCase.h"
#include "platform/codepage/Charsets.h"
#include "project/styles/QZFontStyleText.h"
#include "project/styles/QZParaStyleText.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleValues.h"
#include "project/styles/TextHashCI.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVSymbolFonts.h"
#include "topic/QZXMLFormat.h"
#include "topic/QZXMLReadState.h"
#include "topic/QZXMLStyleCache.h"
#include "topic/QZXMLWriteState.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct ListTypeKeyword
{
    rv::TRVListType Type;
    const char* Keyword;
};

// Written keywords in type order; the Unicode bullet is written as a bullet.
constexpr ListTypeKeyword kListTypes[] = {
    {rv::rvlstBullet, "bullet"},
    {rv::rvlstPicture, "picture"},
    {rv::rvlstImageList, "imagelist"},
    {rv::rvlstDecimal, "decimal"},
    {rv::rvlstLowerAlpha, "lower-alpha"},
    {rv::rvlstUpperAlpha, "upper-alpha"},
    {rv::rvlstLowerRoman, "lower-roman"},
    {rv::rvlstUpperRoman, "upper-roman"},
    {rv::rvlstImageListCounter, "imagelist-counter"},
    {rv::rvlstUnicodeBullet, "bullet"},
};

// Keywords match as SameKeyword matches them, by their hashes: the keyword's is taken once.
rv::TRVListType ListTypeOfKeyword(const QByteArray& Keyword)
{
    // The keyword hashes are computed once, on the first call.
    static const std::array<quint32, std::size(kListTypes)> hashes = [] {
        std::array<quint32, std::size(kListTypes)> result{};
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = TextHashCI(QByteArrayView(kListTypes[i].Keyword));
        return result;
    }();
    // "unicode-bullet" is only read: the table writes the Unicode bullet as "bullet", which reads
    // back as a plain bullet.
    static const quint32 unicodeBullet = TextHashCI(QByteArrayView("unicode-bullet"));
    const quint32 hash = TextHashCI(QByteArrayView(Keyword));
    if (hash == unicodeBullet)
        return rv::rvlstUnicodeBullet;
    // "imagelist-counter" is written but reads as a bullet.
    for (size_t i = 0; i < hashes.size(); ++i) {
        // "bullet" comes first in the table, so it matches rvlstBullet, not the Unicode bullet.
        if (kListTypes[i].Type != rv::rvlstImageListCounter && hash == hashes[i])
            return kListTypes[i].Type;
    }
    // An empty or unknown keyword gives a bullet.
    return rv::rvlstBullet;
}

// Wingdings bullets above 255 that have a byte of the font.
int WingdingsByte(int Code)
{
    switch (Code) {
    case 344:
        return 216;
    case 345:
        return 217;
    case 354:
        return 222;
    case 368:
        return 219;
    case 382:
        return 158;
    case 1514:
        return 250;
    default:
        // A code in the range 976 to 1103 maps by subtracting 848, so 1000 gives 152. Any other
        // code returns -1, meaning the font has no byte for it.
        return Code >= 976 && Code <= 1103 ? Code - 848 : -1;
    }
}

bool IsFont(const QString& FontName, const char* Name)
{
    // The name is compared as Latin-1 text, ignoring case.
    return FontName.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

QByteArray CharacterReferences(const std::vector<int>& Codes)
{
    QByteArray text;
    for (const int code : Codes)
        text += "&#" + QByteArray::number(code) + ';';
    return text;
}

// Keys are only compared: values go in as their bytes, texts after their length.
template <class T> void AppendKeyBytes(std::string& Key, const T& Value)
{
    Key.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

void AppendKeyText(std::string& Key, const QString& Text)
{
    // The length goes before the text, so that "ab" followed by "c" and "a" followed by "bc" make
    // different keys.
    AppendKeyBytes(Key, Text.size());
    Key.append(reinterpret_cast<const char*>(Text.constData()), size_t(Text.size()) * sizeof(QChar));
}

// The text as letter case is ignored in comparing it; ASCII is folded without a copy.
void AppendFoldedKeyText(std::string& Key, const QString& Text)
{
    // Text with any non-ASCII unit is fully case-folded, which takes a copy. ASCII text is lowered
    // in place in the same layout, a length followed by 16-bit units, so both paths give equal
    // keys for equal ASCII text.
    if (!std::all_of(Text.begin(), Text.end(), [](QChar Unit) { return Unit.unicode() < 0x80; })) {
        AppendKeyText(Key, Text.toCaseFolded());
        return;
    }
    // For ASCII text the folded length equals the original length.
    AppendKeyBytes(Key, Text.size());
    const size_t at = Key.size();
    Key.resize(at + size_t(Text.size()) * sizeof(char16_t));
    char* out = Key.data() + at;
    for (const QChar unit : Text) {
        const char16_t folded = LowerCaseAsciiUnit(unit.unicode());
        // The key's buffer need not be aligned for char16_t, so each unit is copied bytewise.
        std::memcpy(out, &folded, sizeof folded);
        out += sizeof folded;
    }
}

// Equal styles share the key, so the styles of a key are every candidate, in sheet order.
void TextStyleKey(const rv::TFontInfo& Font, std::string& key)
{
    // MatchTextStyle compares style names without regard to case, so the name is folded here;
    // otherwise equal styles whose names differ only in case would land in different buckets.
    key.clear();
    AppendFoldedKeyText(key, Font.StyleName);
    AppendKeyText(key, Font.FontName);
    AppendKeyBytes(key, Font.ModifiedProperties.Bits());
    AppendKeyBytes(key, Font.Size);
    AppendKeyBytes(key, Font.Style.Bits());
    AppendKeyBytes(key, Font.Color);
}

void ParaStyleKey(const rv::TParaInfo& Para, std::string& key)
{
    key.clear();
    // The key holds only some of the fields; the candidates of a key are then checked in full by
    // SameParaInfo.
    AppendKeyText(key, Para.StyleName);
    AppendKeyBytes(key, Para.ModifiedProperties.Bits());
    AppendKeyBytes(key, Para.Alignment);
    AppendKeyBytes(key, Para.LeftIndent);
    AppendKeyBytes(key, Para.FirstIndent);
    AppendKeyBytes(key, Para.SpaceBefore);
    AppendKeyBytes(key, Para.SpaceAfter);
}

// The attribute as it stands in the file; a value the reader changed is its text. Inline, as
// it runs for every element.
[[gnu::always_inline]] inline void AddAttributeKey(TQZStyleKeyTable::TKey& Key, const xml::Tokenizer& Parser,
                                                   quint32 ID)
{
    // An absent attribute is recorded by AddMissing, apart from any value.
    const int index = Parser.findAttribute(ID);
    if (index < 0) {
        Key.AddMissing();
        return;
    }
    const xml::Attribute& attribute = Parser.attributes()[size_t(index)];
    if (attribute.changedValue >= 0)
        Key.AddText(Parser.changedValue(attribute));
    else
        Key.AddBytes(attribute.rawValue);
}

// What a list element sets in a level of its list style, besides the marker font's name.
void ReadListLevel(const xml::Tokenizer& Parser, rv::TRVListLevel& Level, int LevelNo)
{
    // The level is set from the attributes alone, whatever it held before, apart from its font
    // name.
    Level.ListType = ListTypeOfKeyword(XMLAttrA(Parser, xa::Listtype));

    // What fonts are installed does not change what a file reads as.
    Level.Font.Charset =
        IsSymbolFont(Level.Font.Name) ? platform::codepage::kSymbolCharset : platform::codepage::kAnsiCharset;
    const QString charset = XMLAttr(Parser, xa::FormatCharset);
    if (!charset.isEmpty()) {
        // The attribute is read first as a charset name known to charsetIdentToValue, then as an
        // integer. If it is neither, the font-based default stays.
        const int value = platform::codepage::charsetIdentToValue(charset, -1);
        Level.Font.Charset = value >= 0 ? value : ParseIntDef(charset.toUtf8(), Level.Font.Charset);
    }

    const QString format = XMLAttr(Parser, xa::Formatstring);
    // For a non-bullet type, an empty format falls back to the default at the next line and is
    // converted to the level's code page. A Unicode bullet also keeps the text as UTF-16, with a
    // default marker when the format is empty.
    if (Level.ListType != rv::rvlstBullet) {
        const QString text = format.isEmpty() ? QStringLiteral("%s.") : format;
        Level.FormatString = platform::codepage::charsetFromUnicode(text, Level.Font.Charset);
        Level.FormatStringW.clear();
        if (Level.ListType == rv::rvlstUnicodeBullet)
            Level.FormatStringW = format.isEmpty() ? QString(QChar(0xB7)) : format;
    } else {
        const QString text = format.isEmpty() ? QString(QChar(0xB7)) : format;
        Level.FormatString.clear();
        Level.FormatStringW.clear();
        const bool wingdings = IsFont(Level.Font.Name, "Wingdings");
        // Each unit from 1 to 255 goes in as a byte, and so does a Wingdings unit that has a byte.
        // Any other unit goes to FormatStringW and turns the whole level into a Unicode bullet,
        // while the bytes already taken stay.
        for (const QChar c : text) {
            const int code = c.unicode();
            const int byte = code >= 1 && code <= 255 ? code : wingdings ? WingdingsByte(code) : -1;
            if (byte >= 0) {
                Level.FormatString += char(byte);
            } else {
                Level.FormatStringW += c;
                Level.ListType = rv::rvlstUnicodeBullet;
            }
        }
    }
    // The format string is cut at the first placeholder of any deeper level. For example, level 0
    // with "%0.%1." is cut at "%1" and keeps "%0.". Only the byte string is cut.
    for (int deeper = LevelNo + 1; deeper <= 9; ++deeper) {
        const char placeholder[] = {'%', char('0' + deeper)};
        const qsizetype at = Level.FormatString.indexOf(QByteArrayView(placeholder, 2));
        if (at >= 0) {
            Level.FormatString.truncate(at);
            break;
        }
    }
    // levelreset is on unless the file says otherwise, legalstyle is off unless it says so, and
    // startfrom defaults to 1.
    Level.Options = {rv::rvloContinuous};
    if (XMLBoolAttr(Parser, xa::Levelreset, true))
        Level.Options.Include(rv::rvloLevelReset);
    if (XMLBoolAttr(Parser, xa::Legalstyle, false))
        Level.Options.Include(rv::rvloLegalStyleNumbering);
    Level.StartFrom = XMLIntAttr(Parser, xa::Startfrom, 1);
}

// Room that WriteEncoded needs.
qsizetype EncodedRoom(QByteArrayView APrefix, QStringView AText)
{
    // The room counts the prefix, the worst-case UTF-8 size of each unit and one byte for the
    // closing quote.
    return APrefix.size() + AText.size() * kXMLTextUTF8PerUnit + 1;
}

// Text encoded between APrefix and a closing quote, at AOut.
char* WriteEncoded(char* AOut, QByteArrayView APrefix, QStringView AText)
{
    AOut = std::copy(APrefix.begin(), APrefix.end(), AOut);
    AOut = WriteXMLTextUTF8(AOut, AText);
    *AOut++ = '"';
    return AOut;
}

// The same, straight into the result's room.
void AppendEncoded(QByteArray& AResult, QByteArrayView APrefix, QStringView AText)
{
    const qsizetype start = AResult.size();
    AResult.resize(start + EncodedRoom(APrefix, AText));
    // The result grows to the worst case and then shrinks to what was written.
    AResult.truncate(WriteEncoded(AResult.data() + start, APrefix, AText) - AResult.constData());
}

} // namespace

// Inline, as every element asks for it.
inline TQZXML::TStyleCache& TQZXML::StyleCache()
{
    // The cache is made on first use.
    if (!fStyleCache) [[unlikely]]
        fStyleCache = std::make_unique<TStyleCache>();
    return *fStyleCache;
}

int TQZXML::AddTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName)
{
    // Without a sheet every text element maps to style 0.
    if (!RVS)
        return 0;
    // What makes a call is left to KeyedTextStyle, so that this look saves no registers.
    if (const TStyleCache* cache = fStyleCache.get();
        cache && cache->HasTextStylesFor(TopicVersion, ReadModifyProtect)) {
        const TStyleCache::TClassValue byClass = TStyleCache::TextClassOf(Parser, DefaultStyleName);
        if (const TStyleCache::TLastClass& last = cache->LastTextClasses[byClass.Kind];
            last.Matches(RVS, byClass))
            return last.Style;
    }
    return KeyedTextStyle(Parser, RVS, DefaultStyleName);
}

// Out of line, with the making of the cache and the noting of the last class, so that the
// look at the last class costs no more than it needs.
[[gnu::noinline]] int TQZXML::KeyedTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS,
                                             const QString& DefaultStyleName)
{
    TStyleCache& cache = StyleCache();
    // A settings change clears both the raw map and the noted last classes before anything is
    // looked up.
    cache.TextStylesFor(TopicVersion, ReadModifyProtect);
    TQZStyleKeyTable::TKey key(RVS);
    AddAttributeKey(key, Parser, xa::Style);
    AddAttributeKey(key, Parser, xa::Translate);
    // The default name counts only where the element names no class.
    if (Parser.findAttribute(xa::Styleclass) < 0)
        key.AddText(DefaultStyleName);
    else
        AddAttributeKey(key, Parser, xa::Styleclass);
    // A hit in the raw map skips parsing the style text altogether.
    int textStyle = cache.RawTextStyles.Find(key);
    if (textStyle < 0) {
        textStyle = MatchTextStyle(Parser, RVS, DefaultStyleName);
        cache.RawTextStyles.Add(key, textStyle);
    }
    const TStyleCache::TClassValue byClass = TStyleCache::TextClassOf(Parser, DefaultStyleName);
    // The class is noted for the next element. An element whose kind is Unknown sets nothing, so
    // its class is never reused.
    cache.LastTextClasses[byClass.Kind].Set(RVS, byClass, textStyle);
    return textStyle;
}

int TQZXML::MatchTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName)
{
    rv::TFontInfo font;
    // The class wins over the default name. A version-1 element that has style text but no class
    // gets no style name.
    if (XMLHasAttr(Parser, xa::Styleclass))
        font.StyleName = XMLAttr(Parser, xa::Styleclass);
    else if (TopicVersion >= 2 || !XMLHasAttr(Parser, xa::Style))
        font.StyleName = DefaultStyleName;
    font.Unicode = true;
    font.ModifiedProperties = {};
    StyleTextToFontInfo(XMLAttrView(Parser, xa::Style), font);
    // Most runs name no font, and a run without the attribute is to be translated.
    if (!font.FontName.isEmpty() && IsSymbolFont(font.FontName))
        font.Charset = rv::SymbolCharset;
    // A font name that is set also marks the charset as set.
    if (font.ModifiedProperties.Contains(rv::rvfiFontName))
        font.ModifiedProperties.Include(rv::rvfiCharset);
    // Only an explicit translate attribute that reads false protects the run, and only while
    // ReadModifyProtect is on.
    if (ReadModifyProtect && XMLHasAttr(Parser, xa::Translate) && !XMLBoolAttr(Parser, xa::Translate, true)) {
        font.Protection = {rv::rvprModifyProtect};
        font.ModifiedProperties.Include(rv::rvfiProtection);
    }
    rv::TFontInfos& styles = RVS->TextStyles();
    TStyleCache& cache = *fStyleCache;
    TStyleCache::TIndex& sheetIndex = cache.TextStyles.Of(RVS);
    // The index is caught up before the lookup, so styles added to the sheet since the last
    // catch-up are candidates too.
    cache.CatchUp(sheetIndex, styles, TextStyleKey);
    TextStyleKey(font, cache.KeyText);
    const TQZStyleKeyTable::TKey key = TStyleCache::TIndex::KeyOf(cache.KeyText);
    int last = -1;
    // The candidates of the key are walked in sheet order and the first fully equal one wins. last
    // ends on the chain's tail, where a new style gets linked.
    for (int index = sheetIndex.FirstOf(key); index >= 0; index = sheetIndex.Next[size_t(index)]) {
        const rv::TFontInfo& candidate = styles[index];
        if (candidate.Unicode && candidate.ModifiedProperties == font.ModifiedProperties &&
            candidate.StyleName.compare(font.StyleName, Qt::CaseInsensitive) == 0 && candidate.IsEqual(font))
            return index;
        last = index;
    }
    // When AddNewTextStyle returns the next unindexed number, it is linked behind last without
    // being keyed again; any other number is returned without touching the index.
    return TStyleCache::Added(sheetIndex, key, last, RVS->AddNewTextStyle(font));
}

int TQZXML::AddParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS)
{
    if (!RVS)
        return 0;
    // Paragraph mapping does not depend on the text style settings, so this shortcut has no
    // settings check, and the settings change never clears LastParaClasses.
    if (const TStyleCache* cache = fStyleCache.get()) {
        const TStyleCache::TClassValue byClass = TStyleCache::ParaClassOf(Parser);
        if (const TStyleCache::TLastClass& last = cache->LastParaClasses[byClass.Kind];
            last.Matches(RVS, byClass))
            return last.Style;
    }
    return KeyedParaStyle(Parser, RVS);
}

[[gnu::noinline]] int TQZXML::KeyedParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS)
{
    TStyleCache& cache = StyleCache();
    TQZStyleKeyTable::TKey key(RVS);
    // The key holds the class and the style text as they stand in the file, and nothing else.
    AddAttributeKey(key, Parser, xa::Styleclass);
    AddAttributeKey(key, Parser, xa::Style);
    int paraStyle = cache.RawParaStyles.Find(key);
    if (paraStyle < 0) {
        paraStyle = MatchParaStyle(Parser, RVS);
        cache.RawParaStyles.Add(key, paraStyle);
    }
    const TStyleCache::TClassValue byClass = TStyleCache::ParaClassOf(Parser);
    cache.LastParaClasses[byClass.Kind].Set(RVS, byClass, paraStyle);
    return paraStyle;
}

int TQZXML::MatchParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS)
{
    rv::TParaInfo para;
    para.StyleName = XMLAttr(Parser, xa::Styleclass);
    para.ModifiedProperties = {};
    StyleTextToParaInfo(XMLAttr(Parser, xa::Style), para);
    rv::TParaInfos& styles = RVS->ParaStyles();
    TStyleCache& cache = *fStyleCache;
    TStyleCache::TIndex& sheetIndex = cache.ParaStyles.Of(RVS);
    cache.CatchUp(sheetIndex, styles, ParaStyleKey);
    ParaStyleKey(para, cache.KeyText);
    const TQZStyleKeyTable::TKey key = TStyleCache::TIndex::KeyOf(cache.KeyText);
    int last = -1;
    for (int index = sheetIndex.FirstOf(key); index >= 0; index = sheetIndex.Next[size_t(index)]) {
        const rv::TParaInfo& candidate = styles[index];
        // A candidate must have the same set of modified properties and be equal by SameParaInfo.
        if (candidate.ModifiedProperties == para.ModifiedProperties && SameParaInfo(candidate, para, {}))
            return index;
        last = index;
    }
    return TStyleCache::Added(sheetIndex, key, last, styles.AddNewStyle(para));
}

int TQZXML::AddListStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, int CurrentFontStyle,
                         TQZXMLListIDs& ListIDs, int& aLevelNo, int& aListNo)
{
    if (!RVS)
        return 0;
    rv::TRVListInfos& lists = RVS->ListStyles();
    // aListNo and aLevelNo are in-out: a negative aListNo asks for the list to be found or made
    // here, and the number found is handed back.
    if (aListNo < 0) {
        // The id is looked up in place; only a new one is copied.
        const QStringView id = XMLAttrView(Parser, xa::Id);
        // An empty id never matches, so each list element without an id gets a new list.
        aListNo = id.isEmpty() ? -1 : ListIDs.value(QString::fromRawData(id.data(), id.size()), -1);
        if (aListNo < 0) {
            // A new list is appended and marked as not standard.
            lists.Add().Standard = false;
            aListNo = lists.Count() - 1;
            if (!id.isEmpty())
                ListIDs.insert(id.toString(), aListNo);
        }
    }
    rv::TRVListInfo& list = lists[aListNo];
    // The list's levels grow to cover aLevelNo, and the new levels take default values.
    if (int(list.Levels.size()) < aLevelNo + 1)
        list.Levels.resize(size_t(aLevelNo + 1));
    rv::TRVListLevel& level = list.Levels[size_t(aLevelNo)];
    // The marker font's name comes from the current text style when that number is on the sheet;
    // otherwise the level keeps its name.
    if (CurrentFontStyle >= 0 && CurrentFontStyle < RVS->TextStyles().Count())
        TStyleCache::Assign(level.Font.Name, RVS->TextStyles()[CurrentFontStyle].FontName);
    TStyleCache& cache = StyleCache();
    static constexpr quint32 kLevelAttributes[] = {xa::Listtype,   xa::FormatCharset, xa::Formatstring,
                                                   xa::Levelreset, xa::Legalstyle,    xa::Startfrom};
    // The key refers to its pieces: reading the level leaves its marker font's name be.
    TQZStyleKeyTable::TKey key;
    // The key holds the level number, the marker font's name and the six attributes in a fixed
    // order. Its value is the position of the saved result in ListLevels.
    key.AddBytes(QByteArrayView(reinterpret_cast<const char*>(&aLevelNo), sizeof aLevelNo));
    key.AddText(level.Font.Name);
    for (const quint32 attribute : kLevelAttributes)
        AddAttributeKey(key, Parser, attribute);
    if (const int known = cache.RawListLevels.Find(key); known >= 0) {
        // A known combination copies the saved result into the level without reading the
        // attributes again.
        cache.ListLevels[size_t(known)].ApplyTo(level);
        return aListNo;
    }
    ReadListLevel(Parser, level, aLevelNo);
    // The key was made before reading, and reading leaves the font name as it was, so the key
    // still describes the saved level.
    cache.RawListLevels.Add(key, int(cache.ListLevels.size()));
    cache.ListLevels.push_back(TStyleCache::TListLevel::Of(level));
    return aListNo;
}

TQZXML::TAttributeCache& TQZXML::AttributeCache()
{
    if (!fAttributeCache)
        fAttributeCache = std::make_unique<TAttributeCache>();
    return *fAttributeCache;
}

const QByteArray& TQZXML::TextStyleAttributes(rv::TRVStyle& RVS, int TextStyle, int ParaStyle)
{
    // Styles beyond the sheet write as its nearest style.
    const int styleNo = std::clamp(TextStyle, 0, RVS.TextStyles().Count() - 1);
    TAttributeCache::TTexts& cache = AttributeCache().Of(RVS).TextStyles;
    // Texts are cached per style number and paragraph style; the third key is unused here and is
    // 0.
    if (const QByteArray* cached = cache.Find(styleNo, ParaStyle, 0))
        return *cached;
    rv::TFontInfo& font = RVS.TextStyles()[styleNo];
    // A style that is not among NamedStyles is changed in the sheet itself: a generic name is
    // dropped, and every property is marked as modified so that the full style text is written.
    if (NamedStyles.IndexOf(font.StyleName) < 0) {
        if (IsFont(font.StyleName, "Font Style") || IsFont(font.StyleName, "Text Style"))
            font.StyleName.clear();
        font.ModifiedProperties = rv::AllFontInfoProperties();
    }
    const QString paraName = ParaStyleName(&RVS, ParaStyle);
    // From version 2 on, a class is written when the name is empty or differs from the paragraph
    // style's name, ignoring case: text style "Heading" in paragraph style "heading" writes none.
    // Earlier versions write the class whenever the name is not empty.
    const bool writeClass = TopicVersion >= 2 ? font.StyleName.isEmpty() ||
                                                    font.StyleName.compare(paraName, Qt::CaseInsensitive) != 0
                                              : !font.StyleName.isEmpty();
    QString text;
    FontInfoToStyleText(font, !font.StyleName.isEmpty(), text);
    const QStringView trimmed = QStringView(text).trimmed();
    // Both attributes are written into room on the stack and then copied at their size, so
    // that the kept text takes one allocation.
    const QByteArrayView classPrefix = " styleclass=\"";
    const QByteArrayView stylePrefix = " style=\"";
    // The room holds both attributes at their worst-case sizes, even when only one is written.
    QVarLengthArray<char, 512> room(EncodedRoom(classPrefix, font.StyleName) +
                                    EncodedRoom(stylePrefix, trimmed));
    char* out = room.data();
    if (writeClass)
        out = WriteEncoded(out, classPrefix, font.StyleName);
    if (!trimmed.isEmpty())
        out = WriteEncoded(out, stylePrefix, trimmed);
    return cache.Add(styleNo, ParaStyle, 0, QByteArray(room.constData(), out - room.constData()));
}

const QByteArray& TQZXML::ParaStyleAttributes(rv::TRVStyle& RVS, int ParaStyle, bool PageBreakBefore)
{
    // The paragraph style number is clamped to the sheet in the same way as text styles.
    const int styleNo = std::clamp(ParaStyle, 0, RVS.ParaStyles().Count() - 1);
    TAttributeCache::TTexts& cache = AttributeCache().Of(RVS).ParaStyles;
    if (const QByteArray* cached = cache.Find(styleNo, PageBreakBefore, 0))
        return *cached;
    rv::TParaInfo& para = RVS.ParaStyles()[styleNo];
    const int named = para.StyleName.isEmpty() ? -1 : NamedStyles.IndexOf(para.StyleName);
    const auto* styleTemplate =
        named >= 0 ? static_cast<const TQZRVStyleTemplate*>(NamedStyles.Objects(named)) : nullptr;
    // A style without a template, or whose template has no paragraph attributes, is changed in the
    // sheet itself: a generic name is dropped and every property is marked as modified.
    if (!styleTemplate || !styleTemplate->HasParaAttributes()) {
        if (IsFont(para.StyleName, "Paragraph Style"))
            para.StyleName.clear();
        para.ModifiedProperties = rv::AllParaInfoProperties();
    }
    QByteArray result;
    // The styleclass attribute is always written, even when the name is empty.
    AppendEncoded(result, " styleclass=\"", para.StyleName);
    QString text;
    // PageBreakBefore goes into the style text, which is why it is part of the cache key.
    ParaInfoToStyleText(para, true, PageBreakBefore, text);
    const QStringView trimmed = QStringView(text).trimmed();
    if (!trimmed.isEmpty())
        AppendEncoded(result, " style=\"", trimmed);
    return cache.Add(styleNo, PageBreakBefore, 0, std::move(result));
}

const QByteArray& TQZXML::ListAttributes(rv::TRVStyle& RVS, int ListStyle, int Level, int ParaStyle)
{
    TAttributeCache::TTexts& cache = AttributeCache().Of(RVS).ListStyles;
    if (const QByteArray* cached = cache.Find(ListStyle, ParaStyle, Level))
        return *cached;
    const rv::TRVListInfo& list = RVS.ListStyles()[ListStyle];
    rv::TRVListLevel fallback;
    // A list without levels writes a default level, and a level number past the end writes the
    // last level.
    const rv::TRVListLevel& level = list.Levels.empty()               ? fallback
                                    : Level < int(list.Levels.size()) ? list.Levels[size_t(Level)]
                                                                      : list.Levels.back();
    std::vector<int> codes;
    const bool symbol = IsFont(level.Font.Name, "Symbol");
    switch (level.ListType) {
    case rv::rvlstUnicodeBullet:
        for (const QChar c : level.FormatStringW)
            codes.push_back(c.unicode());
        break;
    case rv::rvlstBullet:
        // The bytes are already the font's code page; "?" is a character that did not convert.
        for (const char byte : level.FormatString) {
            int code = quint8(byte);
            if (code == '?')
                code = symbol ? 183 : level.Font.Charset == platform::codepage::kSymbolCharset ? 167 : code;
            codes.push_back(code);
        }
        break;
    default:
        for (const char byte : level.FormatString)
            codes.push_back(quint8(byte));
    }
    // The keyword is taken by the type's number, so the table's order must follow the type order.
    QByteArray result = QByteArray(" listtype=\"") + kListTypes[level.ListType].Keyword +
                        "\" formatstring=\"" + CharacterReferences(codes) + '"';
    // A charset of 0 writes no format-charset attribute.
    if (level.Font.Charset != 0)
        result +=
            " format-charset=\"" + platform::codepage::charsetValueToIdent(level.Font.Charset).toUtf8() + '"';
    result += " levelreset=\"" + XMLBool(level.Options.Contains(rv::rvloLevelReset)) + "\" legalstyle=\"" +
              XMLBool(level.Options.Contains(rv::rvloLegalStyleNumbering)) + "\" startfrom=\"" +
              QByteArray::number(level.StartFrom) + '"';
    // The paragraph's attributes follow the list's, without a page break.
    result += ParaStyleAttributes(RVS, ParaStyle, false);
    QByteArray fontText;
    ListLevelToStyleText(level, fontText);
    fontText = EncodeXMLTextUTF8(QString::fromUtf8(fontText.trimmed()));
    // When the paragraph text ends with a style attribute, the list font's style text is added
    // inside it: style="a" becomes style="a b". Otherwise the list font gets a style attribute of
    // its own.
    if (result.endsWith('"') && result.contains(" style=\"")) {
        result.chop(1);
        result += ' ' + fontText + '"';
    } else {
        result += " style=\"" + fontText + '"';
    }
    // Texts are cached per list, paragraph style and level.
    return cache.Add(ListStyle, ParaStyle, Level, std::move(result));
}
