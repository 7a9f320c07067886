#include "topic/QZXML.h"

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
#include "topic/QZXMLWriteState.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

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
    static const std::array<quint32, std::size(kListTypes)> hashes = [] {
        std::array<quint32, std::size(kListTypes)> result{};
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = TextHashCI(QByteArrayView(kListTypes[i].Keyword));
        return result;
    }();
    static const quint32 unicodeBullet = TextHashCI(QByteArrayView("unicode-bullet"));
    const quint32 hash = TextHashCI(QByteArrayView(Keyword));
    if (hash == unicodeBullet)
        return rv::rvlstUnicodeBullet;
    // "imagelist-counter" is written but reads as a bullet.
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (kListTypes[i].Type != rv::rvlstImageListCounter && hash == hashes[i])
            return kListTypes[i].Type;
    }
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
        return Code >= 976 && Code <= 1103 ? Code - 848 : -1;
    }
}

bool IsFont(const QString& FontName, const char* Name)
{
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
    AppendKeyBytes(Key, Text.size());
    Key.append(reinterpret_cast<const char*>(Text.constData()), size_t(Text.size()) * sizeof(QChar));
}

// Equal styles share the key, so a bucket holds every candidate, in sheet order.
std::string TextStyleKey(const rv::TFontInfo& Font)
{
    std::string key;
    AppendKeyText(key, Font.StyleName.toCaseFolded());
    AppendKeyText(key, Font.FontName);
    AppendKeyBytes(key, Font.ModifiedProperties.Bits());
    AppendKeyBytes(key, Font.Size);
    AppendKeyBytes(key, Font.Style.Bits());
    AppendKeyBytes(key, Font.Color);
    return key;
}

std::string ParaStyleKey(const rv::TParaInfo& Para)
{
    std::string key;
    AppendKeyText(key, Para.StyleName);
    AppendKeyBytes(key, Para.ModifiedProperties.Bits());
    AppendKeyBytes(key, Para.Alignment);
    AppendKeyBytes(key, Para.LeftIndent);
    AppendKeyBytes(key, Para.FirstIndent);
    AppendKeyBytes(key, Para.SpaceBefore);
    AppendKeyBytes(key, Para.SpaceAfter);
    return key;
}

// The attribute as it stands in the file, its length first so that keys cannot run together.
void AppendAttributeKey(std::string& Key, const xml::Tokenizer& Parser, quint32 Attribute)
{
    const int index = Parser.findAttribute(Attribute);
    QByteArray changed;
    QByteArrayView value;
    if (index >= 0) {
        const xml::Attribute& attribute = Parser.attributes()[size_t(index)];
        if (attribute.changedValue >= 0)
            changed = Parser.changedValue(attribute).toUtf8();
        value = attribute.changedValue >= 0 ? QByteArrayView(changed) : attribute.rawValue;
    }
    const qint64 length = index < 0 ? -1 : value.size();
    AppendKeyBytes(Key, length);
    Key.append(value.data(), size_t(value.size()));
}

// Text encoded between APrefix and a closing quote, without a byte array of its own.
void AppendEncoded(QByteArray& AResult, QByteArrayView APrefix, QStringView AText)
{
    QVarLengthArray<char, 1024> encoded(AText.size() * kXMLTextUTF8PerUnit);
    const char* end = WriteXMLTextUTF8(encoded.data(), AText);
    AResult.append(APrefix).append(encoded.data(), end - encoded.data()).append('"');
}

} // namespace

int TQZXML::AddTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName)
{
    if (!RVS)
        return 0;
    if (!fStyleCache)
        fStyleCache = std::make_unique<TStyleCache>();
    const auto appendContext = [&](std::string& Key) {
        AppendKeyText(Key, DefaultStyleName);
        AppendKeyBytes(Key, ReadModifyProtect);
        AppendKeyBytes(Key, TopicVersion);
    };
    std::string& tagKey = fStyleCache->RawTagKey(RVS, Parser);
    if (!tagKey.empty())
        appendContext(tagKey);
    const auto buildKey = [&]() -> const std::string& {
        std::string& rawKey = fStyleCache->RawKey(RVS);
        AppendAttributeKey(rawKey, Parser, xa::Styleclass);
        AppendAttributeKey(rawKey, Parser, xa::Style);
        AppendAttributeKey(rawKey, Parser, xa::Translate);
        appendContext(rawKey);
        return rawKey;
    };
    return fStyleCache->RawTextStyles.Find(Parser.elementID(), tagKey, buildKey,
                                           [&] { return MatchTextStyle(Parser, RVS, DefaultStyleName); });
}

int TQZXML::MatchTextStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, const QString& DefaultStyleName)
{
    rv::TFontInfo font;
    if (XMLHasAttr(Parser, xa::Styleclass))
        font.StyleName = XMLAttr(Parser, xa::Styleclass);
    else if (TopicVersion >= 2 || !XMLHasAttr(Parser, xa::Style))
        font.StyleName = DefaultStyleName;
    font.Unicode = true;
    font.ModifiedProperties = {};
    StyleTextToFontInfo(XMLAttr(Parser, xa::Style), font);
    if (IsSymbolFont(font.FontName))
        font.Charset = rv::SymbolCharset;
    if (font.ModifiedProperties.Contains(rv::rvfiFontName))
        font.ModifiedProperties.Include(rv::rvfiCharset);
    if (ReadModifyProtect && !XMLBoolAttr(Parser, xa::Translate, true)) {
        font.Protection = {rv::rvprModifyProtect};
        font.ModifiedProperties.Include(rv::rvfiProtection);
    }
    rv::TFontInfos& styles = RVS->TextStyles();
    const std::string key = TextStyleKey(font);
    TStyleCache::TIndex& sheetIndex = fStyleCache->TextStyles[RVS];
    std::vector<int>& bucket = TStyleCache::Bucket(sheetIndex, styles, key, TextStyleKey);
    for (const int index : bucket) {
        const rv::TFontInfo& candidate = styles[index];
        if (candidate.Unicode && candidate.ModifiedProperties == font.ModifiedProperties &&
            candidate.StyleName.compare(font.StyleName, Qt::CaseInsensitive) == 0 && candidate.IsEqual(font))
            return index;
    }
    return TStyleCache::Added(sheetIndex, bucket, RVS->AddNewTextStyle(font));
}

int TQZXML::AddParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS)
{
    if (!RVS)
        return 0;
    if (!fStyleCache)
        fStyleCache = std::make_unique<TStyleCache>();
    const auto buildKey = [&]() -> const std::string& {
        std::string& rawKey = fStyleCache->RawKey(RVS);
        AppendAttributeKey(rawKey, Parser, xa::Styleclass);
        AppendAttributeKey(rawKey, Parser, xa::Style);
        return rawKey;
    };
    return fStyleCache->RawParaStyles.Find(Parser.elementID(), fStyleCache->RawTagKey(RVS, Parser), buildKey,
                                           [&] { return MatchParaStyle(Parser, RVS); });
}

int TQZXML::MatchParaStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS)
{
    rv::TParaInfo para;
    para.StyleName = XMLAttr(Parser, xa::Styleclass);
    para.ModifiedProperties = {};
    StyleTextToParaInfo(XMLAttr(Parser, xa::Style), para);
    rv::TParaInfos& styles = RVS->ParaStyles();
    const std::string key = ParaStyleKey(para);
    TStyleCache::TIndex& sheetIndex = fStyleCache->ParaStyles[RVS];
    std::vector<int>& bucket = TStyleCache::Bucket(sheetIndex, styles, key, ParaStyleKey);
    for (const int index : bucket) {
        const rv::TParaInfo& candidate = styles[index];
        if (candidate.ModifiedProperties == para.ModifiedProperties && SameParaInfo(candidate, para, {}))
            return index;
    }
    return TStyleCache::Added(sheetIndex, bucket, styles.AddNewStyle(para));
}

int TQZXML::AddListStyle(xml::Tokenizer& Parser, rv::TRVStyle* RVS, int CurrentFontStyle,
                         TQZXMLListIDs& ListIDs, int& aLevelNo, int& aListNo)
{
    if (!RVS)
        return 0;
    rv::TRVListInfos& lists = RVS->ListStyles();
    if (aListNo < 0) {
        const QString id = XMLAttr(Parser, xa::Id);
        aListNo = id.isEmpty() ? -1 : ListIDs.value(id, -1);
        if (aListNo < 0) {
            lists.Add().Standard = false;
            aListNo = lists.Count() - 1;
            if (!id.isEmpty())
                ListIDs.insert(id, aListNo);
        }
    }
    rv::TRVListInfo& list = lists[aListNo];
    if (int(list.Levels.size()) < aLevelNo + 1)
        list.Levels.resize(size_t(aLevelNo + 1));
    rv::TRVListLevel& level = list.Levels[size_t(aLevelNo)];
    level.ListType = ListTypeOfKeyword(XMLAttrA(Parser, xa::Listtype));

    if (CurrentFontStyle >= 0 && CurrentFontStyle < RVS->TextStyles().Count())
        level.Font.Name = RVS->TextStyles()[CurrentFontStyle].FontName;
    // What fonts are installed does not change what a file reads as.
    level.Font.Charset =
        IsSymbolFont(level.Font.Name) ? platform::codepage::kSymbolCharset : platform::codepage::kAnsiCharset;
    const QString charset = XMLAttr(Parser, xa::FormatCharset);
    if (!charset.isEmpty()) {
        const int value = platform::codepage::charsetIdentToValue(charset, -1);
        level.Font.Charset = value >= 0 ? value : ParseIntDef(charset.toUtf8(), level.Font.Charset);
    }

    const QString format = XMLAttr(Parser, xa::Formatstring);
    if (level.ListType != rv::rvlstBullet) {
        const QString text = format.isEmpty() ? QStringLiteral("%s.") : format;
        level.FormatString = platform::codepage::charsetFromUnicode(text, level.Font.Charset);
        level.FormatStringW.clear();
        if (level.ListType == rv::rvlstUnicodeBullet)
            level.FormatStringW = format.isEmpty() ? QString(QChar(0xB7)) : format;
    } else {
        const QString text = format.isEmpty() ? QString(QChar(0xB7)) : format;
        level.FormatString.clear();
        level.FormatStringW.clear();
        const bool wingdings = IsFont(level.Font.Name, "Wingdings");
        for (const QChar c : text) {
            const int code = c.unicode();
            const int byte = code >= 1 && code <= 255 ? code : wingdings ? WingdingsByte(code) : -1;
            if (byte >= 0) {
                level.FormatString += char(byte);
            } else {
                level.FormatStringW += c;
                level.ListType = rv::rvlstUnicodeBullet;
            }
        }
    }
    for (int deeper = aLevelNo + 1; deeper <= 9; ++deeper) {
        const char placeholder[] = {'%', char('0' + deeper)};
        const qsizetype at = level.FormatString.indexOf(QByteArrayView(placeholder, 2));
        if (at >= 0) {
            level.FormatString.truncate(at);
            break;
        }
    }
    level.Options = {rv::rvloContinuous};
    if (XMLBoolAttr(Parser, xa::Levelreset, true))
        level.Options.Include(rv::rvloLevelReset);
    if (XMLBoolAttr(Parser, xa::Legalstyle, false))
        level.Options.Include(rv::rvloLegalStyleNumbering);
    level.StartFrom = XMLIntAttr(Parser, xa::Startfrom, 1);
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
    if (const QByteArray* cached = cache.Find(styleNo, ParaStyle, 0))
        return *cached;
    rv::TFontInfo& font = RVS.TextStyles()[styleNo];
    if (NamedStyles.IndexOf(font.StyleName) < 0) {
        if (IsFont(font.StyleName, "Font Style") || IsFont(font.StyleName, "Text Style"))
            font.StyleName.clear();
        font.ModifiedProperties = rv::AllFontInfoProperties();
    }
    QByteArray result;
    const QString paraName = ParaStyleName(&RVS, ParaStyle);
    const bool writeClass = TopicVersion >= 2 ? font.StyleName.isEmpty() ||
                                                    font.StyleName.compare(paraName, Qt::CaseInsensitive) != 0
                                              : !font.StyleName.isEmpty();
    if (writeClass)
        AppendEncoded(result, " styleclass=\"", font.StyleName);
    QString text;
    FontInfoToStyleText(font, !font.StyleName.isEmpty(), text);
    const QStringView trimmed = QStringView(text).trimmed();
    if (!trimmed.isEmpty())
        AppendEncoded(result, " style=\"", trimmed);
    return cache.Add(styleNo, ParaStyle, 0, std::move(result));
}

const QByteArray& TQZXML::ParaStyleAttributes(rv::TRVStyle& RVS, int ParaStyle, bool PageBreakBefore)
{
    const int styleNo = std::clamp(ParaStyle, 0, RVS.ParaStyles().Count() - 1);
    TAttributeCache::TTexts& cache = AttributeCache().Of(RVS).ParaStyles;
    if (const QByteArray* cached = cache.Find(styleNo, PageBreakBefore, 0))
        return *cached;
    rv::TParaInfo& para = RVS.ParaStyles()[styleNo];
    const int named = para.StyleName.isEmpty() ? -1 : NamedStyles.IndexOf(para.StyleName);
    const auto* styleTemplate =
        named >= 0 ? static_cast<const TQZRVStyleTemplate*>(NamedStyles.Objects(named)) : nullptr;
    if (!styleTemplate || !styleTemplate->HasParaAttributes()) {
        if (IsFont(para.StyleName, "Paragraph Style"))
            para.StyleName.clear();
        para.ModifiedProperties = rv::AllParaInfoProperties();
    }
    QByteArray result;
    AppendEncoded(result, " styleclass=\"", para.StyleName);
    QString text;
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
    QByteArray result = QByteArray(" listtype=\"") + kListTypes[level.ListType].Keyword +
                        "\" formatstring=\"" + CharacterReferences(codes) + '"';
    if (level.Font.Charset != 0)
        result +=
            " format-charset=\"" + platform::codepage::charsetValueToIdent(level.Font.Charset).toUtf8() + '"';
    result += " levelreset=\"" + XMLBool(level.Options.Contains(rv::rvloLevelReset)) + "\" legalstyle=\"" +
              XMLBool(level.Options.Contains(rv::rvloLegalStyleNumbering)) + "\" startfrom=\"" +
              QByteArray::number(level.StartFrom) + '"';
    result += ParaStyleAttributes(RVS, ParaStyle, false);
    QByteArray fontText;
    ListLevelToStyleText(level, fontText);
    fontText = EncodeXMLTextUTF8(QString::fromUtf8(fontText.trimmed()));
    if (result.endsWith('"') && result.contains(" style=\"")) {
        result.chop(1);
        result += ' ' + fontText + '"';
    } else {
        result += " style=\"" + fontText + '"';
    }
    return cache.Add(ListStyle, ParaStyle, Level, std::move(result));
}
