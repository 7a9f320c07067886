#pragma once

#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVListInfo.h"
#include "richtext/model/RVParaInfo.h"

#include <QFont>
#include <QRect>
#include <functional>

class QPainter;

namespace rv {

class TCustomRVData;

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

// The special characters drawn by every editor that shows special characters;
// one set for the process. All start on.
TRVSpecialCharacters VisibleSpecialCharacters();
void SetVisibleSpecialCharacters(const TRVSpecialCharacters& characters);

// How a mouse drag selects: by characters, or by whole words once it leaves the
// word it started in.
enum TRVSelectionMode
{
    rvsmChar,
    rvsmWord
};

// How a selection is drawn: as high as the lines, or as high as the text.
enum TRVSelectionStyle
{
    rvssLines,
    rvssItems
};

// Where lines may break: at word boundaries (inside a word only when it does not
// fit), anywhere, or nowhere.
enum TRVLineWrapMode
{
    rvwmNormal,
    rvwmAnywhere,
    rvwmNone
};

class TRVStyle;

// Called before text of one style is drawn, with the document and the item it
// belongs to: it may paint a background first and change the painter's font; the
// drawing code then draws the text.
using TRVDrawStyleTextHook =
    std::function<void(TRVStyle& styleSet, const TCustomRVData& data, int styleNo, int itemNo,
                       QPainter& painter, const QRect& rect, bool selected)>;
// Whether a text style takes the hover colour under the mouse; without the hook
// every jump style does.
using TRVStyleHoverSensitiveHook = std::function<void(TRVStyle& styleSet, int styleNo, bool& sensitive)>;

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
    // The colour of jump text under the mouse; none leaves it as it is.
    TColor HoverColor = clNone;
    TColor PageBreakColor = RGBColor(0x80, 0x80, 0x80);
    TColor SpecialCharactersColor = RGBColor(0x80, 0x80, 0x80);
    // The lines where table cells have no borders of their own, for editable and
    // read-only editors.
    TColor GridColor = RGBColor(0xA0, 0xA0, 0xA0);
    Qt::PenStyle GridStyle = Qt::DotLine;
    TColor GridReadOnlyColor = RGBColor(0xA0, 0xA0, 0xA0);
    Qt::PenStyle GridReadOnlyStyle = Qt::DotLine;
    TRVSelectionMode SelectionMode = rvsmChar;
    TRVSelectionStyle SelectionStyle = rvssLines;
    TRVLineWrapMode LineWrapMode = rvwmNormal;
    // What one pixel unit is while the process-wide unit is pixels.
    int UnitsPixelsPerInch = 96;
    TRVStyleOptions Options;
    int DefUnicodeStyle = -1;
    int DefCodePage = 1252;
    QString UserTag;
    TRVDrawStyleTextHook OnDrawStyleText;
    TRVStyleHoverSensitiveHook OnStyleHoverSensitive;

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
    // Whether the text style takes the hover colour (a jump style, unless the hook says no).
    bool IsHoverSensitive(int styleNo);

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
// Process-wide: styles that inserting or merging a stream adds to a collection are
// marked non-standard. Starts off.
bool MarkAddedStylesNonStandard();
void SetMarkAddedStylesNonStandard(bool value);

} // namespace rv
