/*
 * Reads RTF bytes into a document. Run pulls tokens from the scanner and keeps a stack of groups,
 * each starting as a copy of its parent's state; the group's destination decides where text goes.
 * Raw bytes gather in FBytes and are decoded by the current charset only when a token other than
 * text or hex arrives. AppendChars then routes the decoded characters to the body, a field
 * instruction, a font name, level text or old-list text. A group that opened a destination closes
 * it through EndDestination, which stores font, list, override and picture entries.
 */
#include "richtext/model/RVRTFParser.h"

#include "platform/codepage/Charsets.h"
#include "platform/codepage/CodePage.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"

#include <string_view>
#include <unordered_map>

namespace rv {
namespace {

std::string_view View(QByteArrayView word)
{
    return std::string_view(word.data(), std::size_t(word.size()));
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

TRVRTFParser::TRVRTFParser(TCustomRVData& data, const TRVReadHyperlink& readHyperlink)
    : FData(data), FStyle(*data.GetRVStyle()), FReadHyperlink(readHyperlink), FTable(*data.GetRVStyle())
{}

TRVRTFParser::~TRVRTFParser() = default;

TRVRTFReadResult TRVRTFParser::Run(QByteArrayView rtf)
{
    // Leading whitespace is allowed. Anything else before {\rtf gives rvrtfNotRTF without reading
    // further.
    qsizetype start = 0;
    while (start < rtf.size() &&
           (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    if (!rtf.sliced(start).startsWith("{\\rtf"))
        return rvrtfNotRTF;
    FScanner = TRVRTFScanner(rtf.sliced(start));
    bool ended = false;
    // Stops at the first error or when the outermost group closes, so bytes after that brace are
    // never read.
    while (!ended && FResult == rvrtfOk) {
        const TRVRTFScanner::TToken token = FScanner.Next();
        // Decoding waits for a token other than text or hex, so a multi-byte character split
        // across both kinds decodes as one.
        if (token != TRVRTFScanner::tkText && token != TRVRTFScanner::tkHex)
            FlushBytes();
        switch (token) {
        case TRVRTFScanner::tkEnd:
            // Input ending inside groups is an error, but Finish below still keeps what was read.
            FResult = rvrtfMalformed;
            break;
        case TRVRTFScanner::tkGroupStart:
            // Fallback characters left to skip never reach across a brace.
            FSkipChars = 0;
            if (int(FGroups.size()) >= RTFMaxGroupDepth) {
                FResult = rvrtfTooDeep;
                break;
            }
            // The new group copies its parent's formatting and destination, but not the parent's
            // claim to close them. Only the group that opened a destination or field closes it.
            FGroups.push_back(FGroups.empty() ? TGroup() : FGroups.back());
            FGroups.back().OwnsDestination = false;
            FGroups.back().OpensField = false;
            break;
        case TRVRTFScanner::tkGroupEnd:
            FSkipChars = 0;
            // The document ends with its outermost group, whose state the last items take.
            if (FGroups.size() == 1)
                Finish();
            EndGroup();
            ended = FGroups.empty();
            break;
        case TRVRTFScanner::tkWord:
            // A word outside every group is malformed. So is one that ControlWord rejects without
            // setting an error of its own.
            if (FGroups.empty())
                FResult = rvrtfMalformed;
            else if (!ControlWord() && FResult == rvrtfOk)
                FResult = rvrtfMalformed;
            break;
        case TRVRTFScanner::tkSymbol:
            if (!FGroups.empty())
                ControlSymbol(FScanner.Symbol());
            break;
        case TRVRTFScanner::tkHex:
            // A hex byte counts as one skipped character.
            if (FSkipChars > 0)
                --FSkipChars;
            else if (!FGroups.empty())
                AddByte(char(FScanner.Byte()));
            break;
        case TRVRTFScanner::tkText:
            if (!FGroups.empty())
                Text(FScanner.Text());
            break;
        }
    }
    // Reached only after an error or a depth stop. The partial content is still flushed.
    if (!FGroups.empty())
        Finish();
    return FResult;
}

void TRVRTFParser::Finish()
{
    FlushBytes();
    FlushRun();
    if (FTable.Active())
        FinishTable();
}

void TRVRTFParser::EndGroup()
{
    if (FGroups.empty()) {
        FResult = rvrtfMalformed;
        return;
    }
    // Moved out before popping, so Group() in EndDestination is the parent, which takes the
    // old-list values.
    const TGroup ended = std::move(FGroups.back());
    FGroups.pop_back();
    if (ended.OwnsDestination)
        EndDestination(ended);
    // A field's group ends the field: its run is flushed and its instruction popped.
    if (ended.OpensField) {
        FlushRun();
        if (!FFields.empty())
            FFields.pop_back();
    }
}

bool TRVRTFParser::StartDestination(QByteArrayView word)
{
    static const std::unordered_map<std::string_view, TDestination> destinations = {
        {"fonttbl", dFontTable},
        {"colortbl", dColorTable},
        {"listtable", dListTable},
        {"list", dList},
        {"listlevel", dListLevel},
        {"leveltext", dLevelText},
        {"listoverride", dListOverride},
        {"pn", dOldList},
        {"pntxtb", dOldListText},
        {"pntxta", dOldListText},
        {"pict", dPicture},
        {"fldinst", dFieldInstruction},
        {"fldrslt", dFieldResult},
        {"shp", dShape},
        {"shpinst", dShape},
        {"stylesheet", dSkip},
        {"info", dSkip},
        {"header", dSkip},
        {"headerl", dSkip},
        {"headerr", dSkip},
        {"headerf", dSkip},
        {"footer", dSkip},
        {"footerl", dSkip},
        {"footerr", dSkip},
        {"footerf", dSkip},
        {"footnote", dSkip},
        {"annotation", dSkip},
        {"pntext", dSkip},
        {"listtext", dSkip},
        {"listname", dSkip},
        {"levelnumbers", dSkip},
        {"listoverridetable", dListTable},
        {"nonshppict", dSkip},
        {"shprslt", dSkip},
        {"xe", dSkip},
        {"tc", dSkip},
        {"txe", dSkip},
        {"object", dBody},
        {"result", dBody},
        {"shppict", dBody},
        {"field", dBody},
    };
    // Unknown names return false and are left to the caller.
    const auto found = destinations.find(View(word));
    if (found == destinations.end())
        return false;
    TGroup& group = Group();
    // Inside skipped text everything stays skipped; shapes only let pictures through.
    if (group.Destination == dSkip)
        return true;
    if (group.Destination == dShape && found->second != dPicture && found->second != dShape)
        return true;
    const std::string_view name = View(word);
    // A field keeps its parent's destination. It flushes the run before it and pushes an empty
    // instruction, which the group's end pops.
    if (name == "field") {
        FlushRun();
        group.OpensField = true;
        FFields.emplace_back();
        return true;
    }
    // These let their content pass on to the parent's destination.
    if (name == "object" || name == "result" || name == "shppict")
        return true;
    // Now owned, so EndDestination runs when this group closes.
    group.Destination = found->second;
    group.OwnsDestination = true;
    switch (found->second) {
    case dFontTable:
        FFontName.clear();
        FFontCharset = 1;
        break;
    case dList:
        FList = TList();
        break;
    case dListLevel:
        FLevel = TListLevel();
        break;
    case dLevelText:
        FLevelText.clear();
        break;
    case dListOverride:
        FOverrideList = 0;
        FOverrideNo = 0;
        break;
    case dOldList:
        group.Para.OldList = TRVRTFOldList();
        break;
    case dOldListText:
        // 1 is the text before the number and 2 the text after. EndDestination stores it into
        // Before or After.
        group.OldListText = name == "pntxtb" ? 1 : 2;
        FOldListText.clear();
        break;
    case dPicture:
        FPicture = TPicture();
        break;
    case dFieldResult:
        StartFieldResult();
        break;
    default:
        break;
    }
    return true;
}

void TRVRTFParser::EndDestination(const TGroup& group)
{
    switch (group.Destination) {
    case dFontTable:
        // Stores a last entry that had no closing semicolon.
        EndFontEntry();
        break;
    case dList:
        // A later list with the same id replaces the earlier one.
        FLists[FList.Id] = FList;
        break;
    case dListLevel:
        FList.Levels.push_back(FLevel);
        break;
    case dLevelText:
        FLevel.Text = FLevelText;
        break;
    case dListOverride:
        // Maps the override number to the list id it names.
        FOverrides[FOverrideNo] = FOverrideList;
        break;
    case dOldListText:
        // The group is already popped, so Group() here is the enclosing one.
        if (FGroups.empty())
            break;
        (group.OldListText == 1 ? Group().Para.OldList.Before : Group().Para.OldList.After) = FOldListText;
        break;
    case dOldList:
        if (FGroups.empty())
            break;
        Group().Para.HasOldList = true;
        Group().Para.OldList = group.Para.OldList;
        break;
    case dPicture:
        AddPicture();
        break;
    case dFieldResult:
        FlushRun();
        break;
    default:
        break;
    }
}

void TRVRTFParser::ControlSymbol(char symbol)
{
    // Any control symbol ends pending fallback characters.
    FSkipChars = 0;
    switch (symbol) {
    case '*':
        FIgnorableNext = true;
        break;
    case '~':
        AppendChars(u"\u00A0");
        break;
    case '-':
        AppendChars(u"\u00AD");
        break;
    case '_':
        AppendChars(u"\u2011");
        break;
    case '\n':
        // A backslash before a line break ends the paragraph, but only in body text or a field
        // result.
        if (Group().Destination == dBody || Group().Destination == dFieldResult)
            EndParagraph();
        break;
    case '\\':
    case '{':
    case '}':
        // The escaped characters join the byte run as literal bytes.
        AddByte(symbol);
        break;
    case '\t':
        AppendChars(u"\t");
        break;
    default:
        break;
    }
}

void TRVRTFParser::Text(QByteArrayView text)
{
    // With one character to skip, "ab" continues as "b".
    if (FSkipChars > 0) {
        const qsizetype skipped = std::min<qsizetype>(FSkipChars, text.size());
        FSkipChars -= int(skipped);
        text = text.sliced(skipped);
        if (text.isEmpty())
            return;
    }
    switch (Group().Destination) {
    case dSkip:
    case dShape:
        return;
    case dPicture:
        AddPictureData(text);
        return;
    case dColorTable:
        // Only semicolons matter here. Each one ends an entry whose components came from control
        // words.
        for (const char c : text)
            if (c == ';')
                EndColorEntry();
        return;
    case dFontTable:
        for (const char c : text) {
            // Name bytes are decoded later by the entry's own charset.
            if (c == ';')
                EndFontEntry();
            else
                AddByte(c);
        }
        return;
    default:
        // Kept raw until FlushBytes decodes them.
        FBytes.append(text.data(), text.size());
        return;
    }
}

void TRVRTFParser::AddByte(char byte)
{
    switch (Group().Destination) {
    case dSkip:
    case dShape:
    case dPicture:
    case dColorTable:
        return;
    default:
        FBytes.append(byte);
    }
}

int TRVRTFParser::CharsetOfFont(int font) const
{
    const auto found = FFonts.find(font);
    // A font missing from the table counts as charset 1, the value each new font entry also starts
    // with.
    return found == FFonts.end() ? 1 : found->second.Charset;
}

void TRVRTFParser::FlushBytes()
{
    if (FBytes.isEmpty())
        return;
    QString chars;
    // Font-table bytes use the entry's charset, and other bytes use the charset of the group's
    // current font.
    const int charset = Group().Destination == dFontTable ? FFontCharset : CharsetOfFont(Group().Char.Font);
    // Pure ASCII is read as Latin-1 without consulting the charset.
    if (IsAscii(FBytes))
        chars = QString::fromLatin1(FBytes);
    else if (charset == platform::codepage::kSymbolCharset)
        chars = platform::codepage::charsetToUnicode(FBytes, charset);
    else {
        const int codePage = platform::codepage::charsetToCodePage(charset);
        // A charset without a code page falls back to FCodePage.
        chars = platform::codepage::toUnicode(FBytes, codePage > 0 ? codePage : FCodePage);
    }
    FBytes.clear();
    AppendChars(chars);
}

void TRVRTFParser::AppendChars(QStringView chars)
{
    // Bytes gathered earlier are decoded first, so the text keeps its order.
    if (!FBytes.isEmpty())
        FlushBytes();
    switch (Group().Destination) {
    case dBody:
    case dFieldResult:
        AppendBody(chars);
        break;
    case dFieldInstruction:
        if (!FFields.empty())
            FFields.back() += chars;
        break;
    case dFontTable:
        FFontName += chars;
        break;
    case dLevelText:
        FLevelText += chars;
        break;
    case dOldListText:
        FOldListText += chars;
        break;
    // Other destinations drop the characters.
    default:
        break;
    }
}

void TRVRTFParser::EndFontEntry()
{
    FlushBytes();
    const QString name = FFontName.trimmed();
    // A blank name is not stored, so that number falls back in CharsetOfFont.
    if (!name.isEmpty())
        FFonts[FFontNo] = TFont{name, FFontCharset};
    FFontName.clear();
    FFontCharset = 1;
}

void TRVRTFParser::EndColorEntry()
{
    // An entry with no component given, like the leading empty one, is the automatic colour.
    // Otherwise missing components count as 0, so \red255; alone gives RGB(255, 0, 0).
    if (FRed < 0 && FGreen < 0 && FBlue < 0)
        FColors.push_back(clNone);
    else
        FColors.push_back(RGBColor(std::max(0, FRed), std::max(0, FGreen), std::max(0, FBlue)));
    // -1 marks a component not yet given for the next entry.
    FRed = FGreen = FBlue = -1;
}

} // namespace rv
