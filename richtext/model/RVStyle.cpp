/*
 * Sets up the style collection, turns a text style into a QFont and pen for a given resolution,
 * decides hover sensitivity, and holds the process-wide comparison and display switches. The
 * switches live in one function-local static that is built on first use, and each getter and
 * setter reads or writes that same instance.
 */
#include "richtext/model/RVStyle.h"

#include <QPainter>
#include <algorithm>

namespace rv {
namespace {

struct TComparisonSwitches
{
    bool StyleNames = false;
    bool ModifiedProperties = false;
    bool AddedStylesNonStandard = false;
    TRVSpecialCharacters VisibleSpecialCharacters{rvscSpace, rvscNBSP, rvscParagraph, rvscTab,
                                                  rvscSoftHyphen};
};

TComparisonSwitches& Switches()
{
    static TComparisonSwitches switches;
    return switches;
}

} // namespace

TRVStyle::TRVStyle()
{
    FTextStyles.Add();
    FParaStyles.Add();
}

bool CompareStyleNames()
{
    return Switches().StyleNames;
}
void SetCompareStyleNames(bool value)
{
    Switches().StyleNames = value;
}
bool CompareModifiedProperties()
{
    return Switches().ModifiedProperties;
}
void SetCompareModifiedProperties(bool value)
{
    Switches().ModifiedProperties = value;
}
bool MarkAddedStylesNonStandard()
{
    return Switches().AddedStylesNonStandard;
}
void SetMarkAddedStylesNonStandard(bool value)
{
    Switches().AddedStylesNonStandard = value;
}
TRVSpecialCharacters VisibleSpecialCharacters()
{
    return Switches().VisibleSpecialCharacters;
}
void SetVisibleSpecialCharacters(const TRVSpecialCharacters& characters)
{
    Switches().VisibleSpecialCharacters = characters;
}

// UserTag and both hooks are not copied either.
void TRVStyle::AssignSettings(const TRVStyle& Source)
{
    SpacesInTab = Source.SpacesInTab;
    DefTabWidth = Source.DefTabWidth;
    Color = Source.Color;
    SelColor = Source.SelColor;
    SelTextColor = Source.SelTextColor;
    InactiveSelColor = Source.InactiveSelColor;
    InactiveSelTextColor = Source.InactiveSelTextColor;
    HoverColor = Source.HoverColor;
    PageBreakColor = Source.PageBreakColor;
    SpecialCharactersColor = Source.SpecialCharactersColor;
    GridColor = Source.GridColor;
    GridStyle = Source.GridStyle;
    GridReadOnlyColor = Source.GridReadOnlyColor;
    GridReadOnlyStyle = Source.GridReadOnlyStyle;
    SelectionMode = Source.SelectionMode;
    SelectionStyle = Source.SelectionStyle;
    LineWrapMode = Source.LineWrapMode;
    UnitsPixelsPerInch = Source.UnitsPixelsPerInch;
    Options = Source.Options;
    DefUnicodeStyle = Source.DefUnicodeStyle;
    DefCodePage = Source.DefCodePage;
}

bool TRVStyle::IsHoverSensitive(int styleNo)
{
    // Out-of-range numbers and non-jump styles are never hover sensitive; the hook is asked only
    // for jump styles and starts from true.
    if (styleNo < 0 || styleNo >= FTextStyles.Count() || !FTextStyles[styleNo].Jump)
        return false;
    bool sensitive = true;
    if (OnStyleHoverSensitive)
        OnStyleHoverSensitive(*this, styleNo, sensitive);
    return sensitive;
}

QFont TRVStyle::CreateFont(int styleNo, int pixelsPerInch) const
{
    const TFontInfo& style = FTextStyles[styleNo];
    QFont font(style.FontName);
    // Sizes are points; the pixel size keeps the document's own resolution.
    font.setPixelSize(std::max(1, (style.Size * pixelsPerInch + 36) / 72));
    font.setBold(style.Style.Contains(fsBold));
    font.setItalic(style.Style.Contains(fsItalic));
    font.setUnderline(style.Style.Contains(fsUnderline));
    font.setStrikeOut(style.Style.Contains(fsStrikeOut));
    font.setOverline(style.StyleEx.Contains(rvfsOverline));
    font.setCapitalization(style.StyleEx.Contains(rvfsAllCaps) ? QFont::AllUppercase : QFont::MixedCase);
    // QFont accepts stretch factors from 1 to 4000 only.
    font.setStretch(std::clamp(style.CharScale, 1, 4000));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.CharSpacing);
    return font;
}

void TRVStyle::ApplyStyle(QPainter& painter, int styleNo, int pixelsPerInch) const
{
    painter.setFont(CreateFont(styleNo, pixelsPerInch));
    // The style colour goes through ColorToRGB before it is split into red, green and blue for the
    // pen.
    const TColor color = ColorToRGB(FTextStyles[styleNo].Color);
    painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

} // namespace rv
