#include "richtext/model/RVRTFParser.h"

#include "platform/codepage/Charsets.h"
#include "platform/codepage/CodePage.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"

#include <string_view>
#include <unordered_map>

namespace rv {
namespace {

enum TKeyword
{
    kwNone,
    // Document.
    kwAnsiCodePage,
    kwAnsi,
    kwMac,
    kwPc,
    kwPca,
    kwDefaultFont,
    kwUnicodeSkip,
    kwUnicode,
    kwBinary,
    // Characters.
    kwPar,
    kwLine,
    kwTab,
    kwSect,
    kwCell,
    kwNestCell,
    kwRow,
    kwEmDash,
    kwEnDash,
    kwBullet,
    kwLQuote,
    kwRQuote,
    kwLDblQuote,
    kwRDblQuote,
    kwEmSpace,
    kwEnSpace,
    // Character format.
    kwPlain,
    kwBold,
    kwItalic,
    kwUnderline,
    kwUnderlineNone,
    kwStrike,
    kwSub,
    kwSuper,
    kwNoSuperSub,
    kwFontSize,
    kwFont,
    kwColor,
    kwBackColor,
    kwHidden,
    kwCaps,
    // Paragraph format.
    kwPard,
    kwAlignLeft,
    kwAlignRight,
    kwAlignCenter,
    kwAlignJustify,
    kwAlignDistribute,
    kwLeftIndent,
    kwRightIndent,
    kwFirstIndent,
    kwSpaceBefore,
    kwSpaceAfter,
    kwLineSpacing,
    kwLineMultiple,
    kwKeep,
    kwKeepNext,
    kwInTable,
    kwTableLevel,
    kwListOverride,
    kwListLevel,
    // Tables.
    kwRowDefaults,
    kwCellRight,
    kwCellHMergeFirst,
    kwCellHMerge,
    kwCellVMergeFirst,
    kwCellVMerge,
    kwCellBorder,
    // Tables of fonts, colours and lists.
    kwCharset,
    kwRed,
    kwGreen,
    kwBlue,
    kwListId,
    kwLevelFormat,
    kwLevelStart,
    // Old-style lists.
    kwOldBullet,
    kwOldBody,
    kwOldLevel,
    kwOldDecimal,
    kwOldUpperRoman,
    kwOldLowerRoman,
    kwOldUpperLetter,
    kwOldLowerLetter,
    kwOldStart,
    kwOldFont,
    kwOldIndent,
    // Pictures.
    kwPng,
    kwJpeg,
    kwDib,
    kwDdb,
    kwPicWidth,
    kwPicHeight,
    kwPicGoalWidth,
    kwPicGoalHeight,
    kwPicScaleX,
    kwPicScaleY,
    kwBitsPerPixel,
    kwWidthBytes
};

const std::unordered_map<std::string_view, TKeyword>& Keywords()
{
    static const std::unordered_map<std::string_view, TKeyword> keywords = {
        {"ansicpg", kwAnsiCodePage},
        {"ansi", kwAnsi},
        {"mac", kwMac},
        {"pc", kwPc},
        {"pca", kwPca},
        {"deff", kwDefaultFont},
        {"uc", kwUnicodeSkip},
        {"u", kwUnicode},
        {"bin", kwBinary},
        {"par", kwPar},
        {"line", kwLine},
        {"tab", kwTab},
        {"sect", kwSect},
        {"cell", kwCell},
        {"nestcell", kwNestCell},
        {"row", kwRow},
        {"emdash", kwEmDash},
        {"endash", kwEnDash},
        {"bullet", kwBullet},
        {"lquote", kwLQuote},
        {"rquote", kwRQuote},
        {"ldblquote", kwLDblQuote},
        {"rdblquote", kwRDblQuote},
        {"emspace", kwEmSpace},
        {"enspace", kwEnSpace},
        {"plain", kwPlain},
        {"b", kwBold},
        {"i", kwItalic},
        {"ul", kwUnderline},
        {"uld", kwUnderline},
        {"uldb", kwUnderline},
        {"uldash", kwUnderline},
        {"ulth", kwUnderline},
        {"ulw", kwUnderline},
        {"ulwave", kwUnderline},
        {"ulnone", kwUnderlineNone},
        {"strike", kwStrike},
        {"striked", kwStrike},
        {"sub", kwSub},
        {"super", kwSuper},
        {"nosupersub", kwNoSuperSub},
        {"fs", kwFontSize},
        {"f", kwFont},
        {"cf", kwColor},
        {"cb", kwBackColor},
        {"highlight", kwBackColor},
        {"chcbpat", kwBackColor},
        {"v", kwHidden},
        {"caps", kwCaps},
        {"pard", kwPard},
        {"ql", kwAlignLeft},
        {"qr", kwAlignRight},
        {"qc", kwAlignCenter},
        {"qj", kwAlignJustify},
        {"qd", kwAlignDistribute},
        {"li", kwLeftIndent},
        {"lin", kwLeftIndent},
        {"ri", kwRightIndent},
        {"rin", kwRightIndent},
        {"fi", kwFirstIndent},
        {"sb", kwSpaceBefore},
        {"sa", kwSpaceAfter},
        {"sl", kwLineSpacing},
        {"slmult", kwLineMultiple},
        {"keep", kwKeep},
        {"keepn", kwKeepNext},
        {"intbl", kwInTable},
        {"itap", kwTableLevel},
        {"ls", kwListOverride},
        {"ilvl", kwListLevel},
        {"trowd", kwRowDefaults},
        {"cellx", kwCellRight},
        {"clmgf", kwCellHMergeFirst},
        {"clmrg", kwCellHMerge},
        {"clvmgf", kwCellVMergeFirst},
        {"clvmrg", kwCellVMerge},
        {"clbrdrt", kwCellBorder},
        {"clbrdrl", kwCellBorder},
        {"clbrdrb", kwCellBorder},
        {"clbrdrr", kwCellBorder},
        {"fcharset", kwCharset},
        {"red", kwRed},
        {"green", kwGreen},
        {"blue", kwBlue},
        {"listid", kwListId},
        {"levelnfc", kwLevelFormat},
        {"levelstartat", kwLevelStart},
        {"pnlvlblt", kwOldBullet},
        {"pnlvlbody", kwOldBody},
        {"pnlvl", kwOldLevel},
        {"pndec", kwOldDecimal},
        {"pnucrm", kwOldUpperRoman},
        {"pnlcrm", kwOldLowerRoman},
        {"pnucltr", kwOldUpperLetter},
        {"pnlcltr", kwOldLowerLetter},
        {"pnstart", kwOldStart},
        {"pnf", kwOldFont},
        {"pnindent", kwOldIndent},
        {"pngblip", kwPng},
        {"jpegblip", kwJpeg},
        {"dibitmap", kwDib},
        {"wbitmap", kwDdb},
        {"picw", kwPicWidth},
        {"pich", kwPicHeight},
        {"picwgoal", kwPicGoalWidth},
        {"pichgoal", kwPicGoalHeight},
        {"picscalex", kwPicScaleX},
        {"picscaley", kwPicScaleY},
        {"wbmbitspixel", kwBitsPerPixel},
        {"wbmwidthbytes", kwWidthBytes},
    };
    return keywords;
}

TKeyword KeywordOf(QByteArrayView word)
{
    const auto& keywords = Keywords();
    const auto found = keywords.find(std::string_view(word.data(), std::size_t(word.size())));
    return found == keywords.end() ? kwNone : found->second;
}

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
    qsizetype start = 0;
    while (start < rtf.size() &&
           (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    if (!rtf.sliced(start).startsWith("{\\rtf"))
        return rvrtfNotRTF;
    FScanner = TRVRTFScanner(rtf.sliced(start));
    bool ended = false;
    while (!ended && FResult == rvrtfOk) {
        const TRVRTFScanner::TToken token = FScanner.Next();
        if (token != TRVRTFScanner::tkText && token != TRVRTFScanner::tkHex)
            FlushBytes();
        switch (token) {
        case TRVRTFScanner::tkEnd:
            FResult = rvrtfMalformed;
            break;
        case TRVRTFScanner::tkGroupStart:
            FSkipChars = 0;
            if (int(FGroups.size()) >= RTFMaxGroupDepth) {
                FResult = rvrtfTooDeep;
                break;
            }
            FGroups.push_back(FGroups.empty() ? TGroup() : FGroups.back());
            FGroups.back().OwnsDestination = false;
            FGroups.back().OpensField = false;
            break;
        case TRVRTFScanner::tkGroupEnd:
            FSkipChars = 0;
            EndGroup();
            ended = FGroups.empty();
            break;
        case TRVRTFScanner::tkWord:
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
    FlushBytes();
    FlushRun();
    if (FTable.Active())
        FinishTable();
    return FResult;
}

void TRVRTFParser::EndGroup()
{
    if (FGroups.empty()) {
        FResult = rvrtfMalformed;
        return;
    }
    const TGroup ended = std::move(FGroups.back());
    FGroups.pop_back();
    if (ended.OwnsDestination)
        EndDestination(ended);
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
        {"xe", dSkip},
        {"tc", dSkip},
        {"txe", dSkip},
        {"object", dBody},
        {"result", dBody},
        {"shppict", dBody},
        {"field", dBody},
    };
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
    if (name == "field") {
        FlushRun();
        group.OpensField = true;
        FFields.emplace_back();
        return true;
    }
    if (name == "object" || name == "result" || name == "shppict")
        return true;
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
        EndFontEntry();
        break;
    case dList:
        FLists[FList.Id] = FList;
        break;
    case dListLevel:
        FList.Levels.push_back(FLevel);
        break;
    case dLevelText:
        FLevel.Text = FLevelText;
        break;
    case dListOverride:
        FOverrides[FOverrideNo] = FOverrideList;
        break;
    case dOldListText:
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

bool TRVRTFParser::ControlWord()
{
    const QByteArrayView word = FScanner.Word();
    const bool hasParam = FScanner.HasParam();
    const int param = FScanner.Param();
    const bool on = !hasParam || param != 0;
    if (std::exchange(FIgnorableNext, false) && !StartDestination(word)) {
        Group().Destination = dSkip;
        return true;
    }
    const TKeyword keyword = KeywordOf(word);
    if (keyword == kwBinary)
        return Binary(hasParam ? param : 0);
    if (keyword == kwNone) {
        StartDestination(word);
        return true;
    }
    TGroup& group = Group();
    if (keyword == kwUnicode) {
        if (group.Destination == dSkip)
            return true;
        const char16_t unit = char16_t(param < 0 ? param + 65536 : param);
        AppendChars(QStringView(&unit, 1));
        FSkipChars = group.UnicodeSkip;
        return true;
    }
    FSkipChars = 0;
    if (group.Destination == dSkip)
        return true;
    TRVRTFCharFormat& ch = group.Char;
    TRVRTFParaFormat& para = group.Para;
    const auto special = [this](char16_t c) {
        AppendChars(QStringView(&c, 1));
    };
    switch (keyword) {
    case kwAnsiCodePage:
        if (hasParam && param > 0)
            FCodePage = param;
        break;
    case kwAnsi:
        FCodePage = 1252;
        break;
    case kwMac:
        FCodePage = 10000;
        break;
    case kwPc:
        FCodePage = 437;
        break;
    case kwPca:
        FCodePage = 850;
        break;
    case kwDefaultFont:
        FDefaultFont = param;
        ch.Font = param;
        break;
    case kwUnicodeSkip:
        group.UnicodeSkip = std::clamp(param, 0, 16);
        break;
    case kwPar:
        if (group.Destination == dBody || group.Destination == dFieldResult)
            EndParagraph();
        break;
    case kwSect:
        if ((group.Destination == dBody || group.Destination == dFieldResult) && FParaOpen)
            EndParagraph();
        break;
    case kwLine:
        if (group.Destination == dBody || group.Destination == dFieldResult)
            LineBreak();
        break;
    case kwTab:
        if (group.Destination == dBody || group.Destination == dFieldResult)
            AppendChars(u"\t");
        break;
    case kwNestCell:
        if (group.Destination == dBody)
            EndParagraph();
        break;
    case kwCell:
        if (group.Destination == dBody)
            EndCell();
        break;
    case kwRow:
        if (group.Destination == dBody)
            return EndRow();
        break;
    case kwEmDash:
        special(0x2014);
        break;
    case kwEnDash:
        special(0x2013);
        break;
    case kwBullet:
        special(0x2022);
        break;
    case kwLQuote:
        special(0x2018);
        break;
    case kwRQuote:
        special(0x2019);
        break;
    case kwLDblQuote:
        special(0x201C);
        break;
    case kwRDblQuote:
        special(0x201D);
        break;
    case kwEmSpace:
        special(0x2003);
        break;
    case kwEnSpace:
        special(0x2002);
        break;
    case kwPlain:
        ch = TRVRTFCharFormat();
        ch.Font = FDefaultFont;
        break;
    case kwBold:
        ch.Bold = on;
        break;
    case kwItalic:
        ch.Italic = on;
        break;
    case kwUnderline:
        ch.Underline = on;
        break;
    case kwUnderlineNone:
        ch.Underline = false;
        break;
    case kwStrike:
        ch.Strike = on;
        break;
    case kwSub:
        ch.Script = on ? -1 : 0;
        break;
    case kwSuper:
        ch.Script = on ? 1 : 0;
        break;
    case kwNoSuperSub:
        ch.Script = 0;
        break;
    case kwFontSize:
        if (hasParam && param > 0)
            ch.Size = std::min(param, 3276);
        break;
    case kwFont:
        if (group.Destination == dFontTable) {
            EndFontEntry();
            FFontNo = param;
        } else if (group.Destination == dListLevel) {
            FLevel.Font = param;
        } else {
            ch.Font = param;
        }
        break;
    case kwColor:
        ch.Color = std::max(0, param);
        break;
    case kwBackColor:
        ch.BackColor = std::max(0, param);
        break;
    case kwHidden:
        ch.Hidden = on;
        break;
    case kwCaps:
        ch.AllCaps = on;
        break;
    case kwPard:
        para = TRVRTFParaFormat();
        break;
    case kwAlignLeft:
        para.Alignment = 0;
        break;
    case kwAlignRight:
        para.Alignment = 1;
        break;
    case kwAlignCenter:
        para.Alignment = 2;
        break;
    case kwAlignJustify:
        para.Alignment = 3;
        break;
    case kwAlignDistribute:
        para.Alignment = 4;
        break;
    case kwLeftIndent:
        (group.Destination == dListLevel ? FLevel.LeftIndent : para.LeftIndent) = param;
        break;
    case kwRightIndent:
        para.RightIndent = param;
        break;
    case kwFirstIndent:
        (group.Destination == dListLevel ? FLevel.FirstIndent : para.FirstIndent) = param;
        break;
    case kwSpaceBefore:
        para.SpaceBefore = std::max(0, param);
        break;
    case kwSpaceAfter:
        para.SpaceAfter = std::max(0, param);
        break;
    case kwLineSpacing:
        para.LineSpacing = param;
        break;
    case kwLineMultiple:
        para.LineMultiple = on;
        break;
    case kwKeep:
        para.KeepTogether = true;
        break;
    case kwKeepNext:
        para.KeepWithNext = true;
        break;
    case kwInTable:
        para.InTable = true;
        break;
    case kwTableLevel:
        para.InTable = param > 0;
        break;
    case kwListOverride:
        if (group.Destination == dListOverride)
            FOverrideNo = param;
        else
            para.ListOverride = param;
        break;
    case kwListLevel:
        para.ListLevel = std::clamp(param, 0, 8);
        break;
    case kwRowDefaults:
        FRowDefinition = TRVRTFRowDefinition();
        FCellDefinition = TRVRTFCellDefinition();
        break;
    case kwCellRight:
        if (int(FRowDefinition.Cells.size()) >= RTFMaxTableCells) {
            FResult = rvrtfTableTooLarge;
            return true;
        }
        FCellDefinition.Right = param;
        FRowDefinition.Cells.push_back(FCellDefinition);
        FCellDefinition = TRVRTFCellDefinition();
        break;
    case kwCellHMergeFirst:
        FCellDefinition.HMerge = 1;
        break;
    case kwCellHMerge:
        FCellDefinition.HMerge = 2;
        break;
    case kwCellVMergeFirst:
        FCellDefinition.VMerge = 1;
        break;
    case kwCellVMerge:
        FCellDefinition.VMerge = 2;
        break;
    case kwCellBorder:
        FRowDefinition.Borders = true;
        break;
    case kwCharset:
        FFontCharset = param;
        break;
    case kwRed:
        FRed = std::clamp(param, 0, 255);
        break;
    case kwGreen:
        FGreen = std::clamp(param, 0, 255);
        break;
    case kwBlue:
        FBlue = std::clamp(param, 0, 255);
        break;
    case kwListId:
        if (group.Destination == dListOverride)
            FOverrideList = param;
        else if (group.Destination == dList)
            FList.Id = param;
        break;
    case kwLevelFormat:
        FLevel.Format = param;
        break;
    case kwLevelStart:
        FLevel.Start = param;
        break;
    case kwOldBullet:
        para.OldList.Level = 0;
        para.OldList.Kind = -1;
        break;
    case kwOldBody:
        para.OldList.Level = 0;
        if (para.OldList.Kind < 0)
            para.OldList.Kind = 0;
        break;
    case kwOldLevel:
        para.OldList.Level = std::clamp(param, 1, 9);
        if (para.OldList.Kind < 0)
            para.OldList.Kind = 0;
        break;
    case kwOldDecimal:
        para.OldList.Kind = 0;
        break;
    case kwOldUpperRoman:
        para.OldList.Kind = 1;
        break;
    case kwOldLowerRoman:
        para.OldList.Kind = 2;
        break;
    case kwOldUpperLetter:
        para.OldList.Kind = 3;
        break;
    case kwOldLowerLetter:
        para.OldList.Kind = 4;
        break;
    case kwOldStart:
        para.OldList.Start = param;
        break;
    case kwOldFont:
        para.OldList.Font = param;
        break;
    case kwOldIndent:
        para.OldList.Indent = param;
        break;
    case kwPng:
        FPicture.Kind = 1;
        break;
    case kwJpeg:
        FPicture.Kind = 2;
        break;
    case kwDib:
        FPicture.Kind = 3;
        break;
    case kwDdb:
        FPicture.Kind = 4;
        break;
    case kwPicWidth:
        FPicture.Width = param;
        break;
    case kwPicHeight:
        FPicture.Height = param;
        break;
    case kwPicGoalWidth:
        FPicture.GoalWidth = param;
        break;
    case kwPicGoalHeight:
        FPicture.GoalHeight = param;
        break;
    case kwPicScaleX:
        FPicture.ScaleX = param;
        break;
    case kwPicScaleY:
        FPicture.ScaleY = param;
        break;
    case kwBitsPerPixel:
        FPicture.BitsPerPixel = param;
        break;
    case kwWidthBytes:
        FPicture.WidthBytes = param;
        break;
    default:
        break;
    }
    return FResult == rvrtfOk;
}

void TRVRTFParser::ControlSymbol(char symbol)
{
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
        if (Group().Destination == dBody || Group().Destination == dFieldResult)
            EndParagraph();
        break;
    case '\\':
    case '{':
    case '}':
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
        for (const char c : text)
            if (c == ';')
                EndColorEntry();
        return;
    case dFontTable:
        for (const char c : text) {
            if (c == ';')
                EndFontEntry();
            else
                AddByte(c);
        }
        return;
    default:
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
    return found == FFonts.end() ? 1 : found->second.Charset;
}

void TRVRTFParser::FlushBytes()
{
    if (FBytes.isEmpty())
        return;
    QString chars;
    const int charset = Group().Destination == dFontTable ? FFontCharset : CharsetOfFont(Group().Char.Font);
    if (IsAscii(FBytes))
        chars = QString::fromLatin1(FBytes);
    else if (charset == platform::codepage::kSymbolCharset)
        chars = platform::codepage::charsetToUnicode(FBytes, charset);
    else {
        const int codePage = platform::codepage::charsetToCodePage(charset);
        chars = platform::codepage::toUnicode(FBytes, codePage > 0 ? codePage : FCodePage);
    }
    FBytes.clear();
    AppendChars(chars);
}

void TRVRTFParser::AppendChars(QStringView chars)
{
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
    default:
        break;
    }
}

void TRVRTFParser::EndFontEntry()
{
    FlushBytes();
    const QString name = FFontName.trimmed();
    if (!name.isEmpty())
        FFonts[FFontNo] = TFont{name, FFontCharset};
    FFontName.clear();
    FFontCharset = 1;
}

void TRVRTFParser::EndColorEntry()
{
    if (FRed < 0 && FGreen < 0 && FBlue < 0)
        FColors.push_back(clNone);
    else
        FColors.push_back(RGBColor(std::max(0, FRed), std::max(0, FGreen), std::max(0, FBlue)));
    FRed = FGreen = FBlue = -1;
}

} // namespace rv
