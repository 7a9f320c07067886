/*
 * Moves values between the template and rich-text font and paragraph styles row by row, each row
 * pairing a property index with a style property and its conversions. Overload fills the unmarked
 * properties from the template; FromTemplate clears the marks, fills everything, then marks the
 * rows HoldsInMode accepts. Compare unmarks what matches the template, and Modify stores what
 * changed. Overloading and comparing finish by forcing settings the template never carries.
 */
#include "project/styles/QZRVStyleRows.h"
#include "project/styles/QZRVStyleTemplate.h"

#include "richtext/model/RVSymbolFonts.h"
#include "richtext/model/RVUnits.h"

using namespace rv;

namespace {

// Settings that a style built from a template always has, whatever it marked.
void FixFontSettings(TFontInfo& AFontInfo)
{
    AFontInfo.Jump = false;
    AFontInfo.StyleEx.Exclude(rvfsOverline);
}

void FixParaSettings(TParaInfo& AParaInfo)
{
    AParaInfo.LineSpacingType = rvlsPercent;
    // The background takes the border's offsets, so both cover the same area.
    AParaInfo.Background.BorderOffsets = AParaInfo.Border.BorderOffsets;
    AParaInfo.Options.Exclude(rvpaoReadOnly).Exclude(rvpaoStyleProtect).Exclude(rvpaoDoNotWantReturns);
}

template <class TRow, class TStyle>
bool SameAsTemplate(const TQZRVStyleTemplate& ATemplate, const TRow& ARow, const TStyle& AStyle)
{
    // Both sides are compared in the row's raw form: the style's value against the template text
    // converted through the same row.
    return ARow.Read(AStyle) == ARow.RawFromTemplate(ATemplate.GetValue(ARow.Index));
}

} // namespace

void TQZRVStyleTemplate::OverloadFontStyle(TFontInfo& AFontInfo) const
{
    for (const TQZFontRow& row : FontRows()) {
        // A marked property keeps the style's own value.
        if (AFontInfo.ModifiedProperties.Contains(row.Property))
            continue;
        row.Write(AFontInfo, row.RawFromTemplate(GetValue(row.Index)));
        if (row.Property == rvfiFontName && IsSymbolFont(AFontInfo.FontName))
            AFontInfo.Charset = SymbolCharset;
    }
    FixFontSettings(AFontInfo);
    const TRVProtectOptions kept{rvprStyleSplitProtect, rvprModifyProtect, rvprSticking2, rvprSticking3};
    // Only the four kept options survive the intersection; every other protection option is
    // cleared.
    AFontInfo.Protection = AFontInfo.Protection * kept;
    if (AFontInfo.Charset == SymbolCharset)
        AFontInfo.Protection.Include(rvprDoNotAutoSwitch);
}

void TQZRVStyleTemplate::FontInfoFromTemplate(TFontInfo& AFontInfo) const
{
    // Clearing the marks makes Overload write every row, before the marks are set again for the
    // rows HoldsInMode accepts.
    AFontInfo.ModifiedProperties = {};
    OverloadFontStyle(AFontInfo);
    for (const TQZFontRow& row : FontRows()) {
        if (HoldsInMode(row.Index))
            AFontInfo.ModifiedProperties.Include(row.Property);
    }
}

void TQZRVStyleTemplate::TemplateFromFontInfo(const TFontInfo& AFontInfo)
{
    for (const TQZFontRow& row : FontRows()) {
        // Unmarked properties leave the lines alone.
        if (AFontInfo.ModifiedProperties.Contains(row.Property))
            SetValue(row.Index, row.TemplateText(AFontInfo));
    }
}

void TQZRVStyleTemplate::CompareFontStyleWithTemplate(TFontInfo& AFontInfo) const
{
    for (const TQZFontRow& row : FontRows()) {
        if (SameAsTemplate(*this, row, AFontInfo))
            AFontInfo.ModifiedProperties.Exclude(row.Property);
    }
    FixFontSettings(AFontInfo);
}

bool TQZRVStyleTemplate::ModifyTextStyle(const TFontInfo* AOldStyle, const TFontInfo& ANewStyle)
{
    bool stored = false;
    for (const TQZFontRow& row : FontRows()) {
        // Without an old style every row is stored, so the result is true whenever a font row
        // exists, even if SetValue drops values equal to the inherited ones.
        if (AOldStyle && row.Read(*AOldStyle) == row.Read(ANewStyle))
            continue;
        SetValue(row.Index, row.TemplateText(ANewStyle));
        stored = true;
    }
    return stored;
}

void TQZRVStyleTemplate::OverloadParaStyle(TParaInfo& AParaInfo) const
{
    for (const TQZParaRow& row : ParaRows()) {
        if (!AParaInfo.ModifiedProperties.Contains(row.Property))
            row.Write(AParaInfo, row.RawFromTemplate(GetValue(row.Index)));
    }
    FixParaSettings(AParaInfo);
}

void TQZRVStyleTemplate::ParaInfoFromTemplate(TParaInfo& AParaInfo) const
{
    AParaInfo.ModifiedProperties = {};
    OverloadParaStyle(AParaInfo);
    for (const TQZParaRow& row : ParaRows()) {
        if (HoldsInMode(row.Index))
            AParaInfo.ModifiedProperties.Include(row.Property);
    }
}

// A visible side changes only its own bit of the side mask, read with inheritance.
void TQZRVStyleTemplate::TemplateFromParaInfo(const TParaInfo& AParaInfo)
{
    for (const TQZParaRow& row : ParaRows()) {
        if (!AParaInfo.ModifiedProperties.Contains(row.Property))
            continue;
        if (row.SideBit < 0) {
            SetValue(row.Index, row.TemplateText(AParaInfo));
            continue;
        }
        // Example: SideBit 2 gives bit 4; a visible side turns mask 1 into 5, and a hidden side
        // turns 5 back into 1.
        const int bit = 1 << row.SideBit;
        // The mask is read with inheritance, so it carries the parent's other sides into the
        // stored value.
        const int sides = GetIntValue(piBorderSides);
        SetIntValue(piBorderSides, row.Read(AParaInfo) == QLatin1String("1") ? sides | bit : sides & ~bit);
    }
}

void TQZRVStyleTemplate::CompareParaStyleWithTemplate(TParaInfo& AParaInfo) const
{
    for (const TQZParaRow& row : ParaRows()) {
        // Tabs are never unmarked here.
        if (row.Property != rvpiTabs && SameAsTemplate(*this, row, AParaInfo))
            AParaInfo.ModifiedProperties.Exclude(row.Property);
    }
    FixParaSettings(AParaInfo);
}

bool TQZRVStyleTemplate::ModifyParaStyle(const TParaInfo* AOldStyle, const TParaInfo& ANewStyle,
                                         bool ParaOptions, bool BorderOptions)
{
    bool stored = false;
    bool offsetsDiffer = false;
    bool sidesDiffer = false;
    for (const TQZParaRow& row : ParaRows()) {
        // Border rows take part only with BorderOptions, all others only with ParaOptions.
        if (!(row.BorderGroup ? BorderOptions : ParaOptions))
            continue;
        if (AOldStyle && row.Read(*AOldStyle) == row.Read(ANewStyle))
            continue;
        // Offset and side rows are only flagged; each is written once after the loop, however many
        // of its rows differed.
        if (row.Index == piBorderOffset)
            offsetsDiffer = true;
        else if (row.Index == piBorderSides)
            sidesDiffer = true;
        else
            SetValue(row.Index, row.TemplateText(ANewStyle));
        stored = true;
    }
    const TRVBorder& border = ANewStyle.Border;
    if (offsetsDiffer)
        SetIntValue(piBorderOffset, UnitsToPixels(border.BorderOffsets.Left));
    if (sidesDiffer) {
        const TRVBooleanRect& sides = border.VisibleBorders;
        // Example: with the left and bottom sides visible the mask is 1 + 8 = 9.
        SetIntValue(piBorderSides, (sides.Left ? 1 : 0) + (sides.Top ? 2 : 0) + (sides.Right ? 4 : 0) +
                                       (sides.Bottom ? 8 : 0));
    }
    return stored;
}

void TQZRVStyleTemplate::ReadTabs(const TRVTabInfos& ATabs)
{
    // The whole tab list is stored as one text value.
    SetValue(piTabs, TabsToTemplateText(ATabs));
}

void TQZRVStyleTemplate::ApplyTabs(TRVTabInfos& ATabs) const
{
    TemplateTextToTabs(GetValue(piTabs), ATabs);
}

bool TQZRVStyleTemplate::EqualTabs(const TRVTabInfos& ATabs) const
{
    // The comparison is on the text form, so an inherited tab value counts.
    return TabsToTemplateText(ATabs) == GetValue(piTabs);
}
