#pragma once

#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVListInfo.h"
#include "richtext/model/RVParaInfo.h"

#include <QFont>
#include <QRect>
#include <functional>

class QPainter;

namespace rv {

enum TRVStyleOption
{
    rvstoShowSpecialCharacters,
    rvstoParaStartsInNewLine
};
using TRVStyleOptions = TQZSet<TRVStyleOption, 2>;

// The special characters drawn when they are shown.
enum TRVSpecialCharacter
{
    rvscSpace,
    rvscNBSP,
    rvscParagraph,
    rvscTab,
    rvscSoftHyphen
};
using TRVSpecialCharacters = TQZSet<TRVSpecialCharacter, 5>;

class TRVStyle;

// Called before a run of text of one style is drawn: it may paint a background
// first and change the painter's font; the view then draws the text.
using TRVDrawStyleTextHook = std::function<void(TRVStyle& styleSet, int styleNo, int itemNo,
                                                QPainter& painter, const QRect& rect, bool selected)>;

// The style collection a document refers to by style number: text, paragraph and
// list styles. A new collection holds one text and one paragraph style.
class TRVStyle
{
public:
    TRVStyle();

    TFontInfos& TextStyles() { return FTextStyles; }
    const TFontInfos& TextStyles() const { return FTextStyles; }
    TParaInfos& ParaStyles() { return FParaStyles; }
    const TParaInfos& ParaStyles() const { return FParaStyles; }
    TRVListInfos& ListStyles() { return FListStyles; }
    const TRVListInfos& ListStyles() const { return FListStyles; }

    int SpacesInTab = 0;
    // In the document unit.
    int DefTabWidth = 48;
    TColor Color = clNone;
    TColor SelColor = RGBColor(0x33, 0x99, 0xFF);
    TColor SelTextColor = clWhite;
    TColor InactiveSelColor = RGBColor(0xF0, 0xF0, 0xF0);
    TColor InactiveSelTextColor = clBlack;
    TColor HoverColor = clNone;
    TColor PageBreakColor = RGBColor(0x80, 0x80, 0x80);
    TColor SpecialCharactersColor = RGBColor(0x80, 0x80, 0x80);
    TRVStyleOptions Options;
    TRVSpecialCharacters SpecialCharacters{rvscSpace, rvscNBSP, rvscParagraph, rvscTab, rvscSoftHyphen};
    int DefUnicodeStyle = -1;
    int DefCodePage = 1252;
    QString UserTag;
    TRVDrawStyleTextHook OnDrawStyleText;

    // Copies the colours and options that editors share; styles stay.
    void AssignSettings(const TRVStyle& Source);
    // The font of a text style at a resolution (pixels per inch).
    QFont CreateFont(int styleNo, int pixelsPerInch) const;
    void ApplyStyle(QPainter& painter, int styleNo, int pixelsPerInch) const;
    // The selection colour while the editor has focus or not.
    TColor GetSelectionColor(bool focused) const { return focused ? SelColor : InactiveSelColor; }
    TColor GetSelectionTextColor(bool focused) const { return focused ? SelTextColor : InactiveSelTextColor; }
    // Appends the style marked non-standard and returns its number.
    int AddNewTextStyle(const TFontInfo& style) { return FTextStyles.AddNewStyle(style); }

private:
    TFontInfos FTextStyles;
    TParaInfos FParaStyles;
    TRVListInfos FListStyles;
};

// Process-wide switches of style comparison: whether style names, and whether a
// text style's modified-property set, take part. Both start off.
bool CompareStyleNames();
void SetCompareStyleNames(bool value);
bool CompareModifiedProperties();
void SetCompareModifiedProperties(bool value);

} // namespace rv
