/*
 * Handles one control word from the scanner. The word changes the current group's destination and
 * formats, the font, colour, list or picture entry being read, or the table's row and cell
 * definitions. After an ignorable-destination mark, a word that starts no destination here makes
 * the group skipped. Binary data is still consumed in skipped groups. Parameters used as lengths
 * are clamped to MaxTwips, and the return value tells the caller whether reading can go on.
 */
#include "richtext/model/RVRTFParser.h"

#include "richtext/model/RVRTFKeywords.h"

#include <algorithm>

namespace rv {
namespace {

// About 700 inches.
constexpr int MaxTwips = 1000000;

} // namespace

bool TRVRTFParser::ControlWord()
{
    const QByteArrayView word = FScanner.Word();
    const bool hasParam = FScanner.HasParam();
    const int param = FScanner.Param();
    // A flag word with no parameter or a nonzero one switches on, and parameter 0 switches off.
    const bool on = !hasParam || param != 0;
    // Lengths stay far inside int, so that indents and cell edges add up safely.
    const int length = std::clamp(param, -MaxTwips, MaxTwips);
    if (std::exchange(FIgnorableNext, false) && !StartDestination(word)) {
        Group().Destination = dSkip;
        return true;
    }
    const TKeyword keyword = RTFKeyword(word);
    // Binary data is handled before the skip test, so its bytes are consumed even in skipped
    // groups.
    if (keyword == kwBinary)
        return Binary(hasParam ? param : 0);
    // Words without a keyword may still name a destination.
    if (keyword == kwNone) {
        StartDestination(word);
        return true;
    }
    TGroup& group = Group();
    if (keyword == kwUnicode) {
        if (group.Destination == dSkip)
            return true;
        // A negative parameter is the signed form of a unit above 0x7FFF, so -4 gives 0xFFFC.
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
        // The default font also becomes the group's current font.
        FDefaultFont = param;
        ch.Font = param;
        break;
    case kwUnicodeSkip:
        group.UnicodeSkip = std::clamp(param, 0, 16);
        break;
    case kwPar:
        // A paragraph end always ends a paragraph, opening an empty one if none is open.
        if (group.Destination == dBody || group.Destination == dFieldResult)
            EndParagraph();
        break;
    case kwSect:
        // A section break ends only an open paragraph, so it never adds an empty one.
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
        // A nested cell end only ends the paragraph, with no cell change in the builder.
        if (group.Destination == dBody)
            EndParagraph();
        break;
    case kwCell:
        if (group.Destination == dBody)
            EndCell();
        break;
    case kwRow:
        // A refused row returns false at once instead of the result check below.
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
        // In the font table this word ends the previous entry and starts entry number param. In a
        // list level it sets the marker font.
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
        // Negative indexes become 0, which TextStyle treats as no colour.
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
        (group.Destination == dListLevel ? FLevel.LeftIndent : para.LeftIndent) = length;
        break;
    case kwRightIndent:
        para.RightIndent = length;
        break;
    case kwFirstIndent:
        (group.Destination == dListLevel ? FLevel.FirstIndent : para.FirstIndent) = length;
        break;
    case kwSpaceBefore:
        para.SpaceBefore = std::max(0, length);
        break;
    case kwSpaceAfter:
        para.SpaceAfter = std::max(0, length);
        break;
    case kwLineSpacing:
        para.LineSpacing = length;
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
        // Each cell edge appends the cell definition gathered since the previous edge and starts a
        // fresh one, so merge words apply to the cell whose edge follows them.
        if (int(FRowDefinition.Cells.size()) >= RTFMaxTableCells) {
            FResult = rvrtfTableTooLarge;
            return true;
        }
        FCellDefinition.Right = length;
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
        // Character sets are bytes; any other number is the default set.
        FFontCharset = param >= 0 && param <= 255 ? param : 1;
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
        // Inside an override this is the list the override points to; inside a list it is that
        // list's id.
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
        // A bullet sets kind -1. Body and level words turn a bullet into kind 0, and the level is
        // clamped to 1..9.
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
    // After the switch, the result is whether FResult still holds rvrtfOk.
    return FResult == rvrtfOk;
}

} // namespace rv
