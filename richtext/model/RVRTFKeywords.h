/*
 * Lists the RTF control words the reader acts on, grouped by what they affect. The groups cover
 * document settings, special characters, character and paragraph formatting, table rows and cells,
 * the font, colour and list tables, old-style numbering and pictures. RTFKeyword maps a word's
 * text to one of these values, so the reader can switch on an enumerator rather than compare
 * strings.
 */
#pragma once

#include <QByteArrayView>

namespace rv {

// The control words the RTF reader acts on; any other word is passed over.
enum TKeyword
{
    // Sits first, so it takes the value 0.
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

// Takes the word's letters only, as a view that must stay valid for the call.
TKeyword RTFKeyword(QByteArrayView word);

} // namespace rv
