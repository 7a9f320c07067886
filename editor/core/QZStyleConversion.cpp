/*
 * Turns a style conversion request into the index of a text or paragraph style in the topic
 * document. Each converter copies the style at AStyleNo, may rebind it to a template, then walks a
 * static rule table: each rule whose bit is in the request's consistent-attribute mask copies its
 * value and sets or clears that property's modified flag by comparing with the template. Paragraph
 * borders are handled as one group by ApplyBorder. At the end, the document's style list is
 * searched for a style with equal values and equal modified flags, and a new style is added only
 * when none matches.
 */
#include "editor/core/QZStyleConversion.h"

#include "core/delphi/Rounding.h"
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleRows.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVSymbolFonts.h"
#include "topic/QZTopicDocument.h"

#include <functional>

using namespace rv;

namespace {

// The style name stored when a request sets an empty template name.
const QString kLocalStyleName = QStringLiteral(" ");

// Null when AName is not listed; otherwise the list's object at that index is cast, so every
// object in ATemplates must be a TQZRVStyleTemplate.
TQZRVStyleTemplate* FindTemplate(const delphi::TStrings& AList, const QString& AName)
{
    const int index = AList.IndexOf(AName);
    return index < 0 ? nullptr : static_cast<TQZRVStyleTemplate*>(AList.Objects(index));
}

// A linear search; null when the row table has no row for AProperty, and then MarkAgainstTemplate
// marks the property modified.
template <class TRow, class TProperty>
const TRow* FindRow(const std::vector<TRow>& ARows, TProperty AProperty)
{
    for (const TRow& row : ARows) {
        if (row.Property == AProperty)
            return &row;
    }
    return nullptr;
}

// Marks a property modified unless the template holds the same value.
template <class TRow, class TStyle, class TProperty>
void MarkAgainstTemplate(const std::vector<TRow>& ARows, const TQZRVStyleTemplate* ATemplate, TStyle& AStyle,
                         TProperty AProperty, Qt::CaseSensitivity ACase = Qt::CaseSensitive)
{
    // Without a template or a row, same stays false and the property counts as modified. Both
    // sides are compared as text: Read formats the style's value and RawFromTemplate formats the
    // template's value at the row's Index. For example, a font name of "arial" against a
    // template's "Arial" compares equal under Qt::CaseInsensitive, so the flag is cleared.
    const TRow* row = FindRow(ARows, AProperty);
    bool same = false;
    if (ATemplate && row) {
        const QString value = row->Read(AStyle);
        const QString templateValue = row->RawFromTemplate(ATemplate->GetValue(row->Index));
        same = value.compare(templateValue, ACase) == 0;
    }
    AStyle.ModifiedProperties.SetIncluded(AProperty, !same);
}

// Links a mask bit of the request to the style property whose modified flag it governs, and to the
// action that copies the request's value into the font.
struct TFontAttributeRule
{
    TRVFontAttribute Attribute;
    TRVFontInfoProperty Property;
    std::function<void(TFontInfo&, const TRVConsistentAttributes&)> Apply;
};

const std::vector<TFontAttributeRule>& FontAttributeRules()
{
    using R = TRVConsistentAttributes;
    static const std::vector<TFontAttributeRule> rules = {
        {rvfimFontName, rvfiFontName,
         [](TFontInfo& f, const R& r) {
             f.FontName = r.FontName;
             // Picking a font name resets the character set, so the charset rule, which comes
             // later in the table, wins when both bits are requested.
             f.Charset = IsSymbolFont(r.FontName) ? SymbolCharset : DefaultCharset;
         }},
        {rvfimCharset, rvfiCharset,
         [](TFontInfo& f, const R& r) {
             f.Charset = r.FontCharset;
         }},
        {rvfimSize, rvfiSize,
         [](TFontInfo& f, const R& r) {
             f.Size = r.FontSize;
         }},
        {rvfimBold, rvfiBold,
         [](TFontInfo& f, const R& r) {
             f.Style.SetIncluded(fsBold, r.FontStyle.Contains(fsBold));
         }},
        {rvfimItalic, rvfiItalic,
         [](TFontInfo& f, const R& r) {
             f.Style.SetIncluded(fsItalic, r.FontStyle.Contains(fsItalic));
         }},
        {rvfimUnderline, rvfiUnderline,
         [](TFontInfo& f, const R& r) {
             f.Style.SetIncluded(fsUnderline, r.FontStyle.Contains(fsUnderline));
         }},
        {rvfimStrikeout, rvfiStrikeout,
         [](TFontInfo& f, const R& r) {
             f.Style.SetIncluded(fsStrikeOut, r.FontStyle.Contains(fsStrikeOut));
         }},
        {rvfimColor, rvfiColor,
         [](TFontInfo& f, const R& r) {
             f.Color = r.FontColor;
         }},
        {rvfimBackColor, rvfiBackColor,
         [](TFontInfo& f, const R& r) {
             f.BackColor = r.TextBackColor;
         }},
        {rvfimVShift, rvfiVShift,
         [](TFontInfo& f, const R& r) {
             // Raised or lowered text is set smaller, and grows back when it returns.
             if (f.VShift == 0 && r.VShift != 0)
                 f.Size = int(delphi::Round(f.Size / 1.5));
             else if (f.VShift != 0 && r.VShift == 0)
                 f.Size = int(delphi::Round(f.Size * 1.5));
             // This rule comes after the size rule, so a size requested together with a new shift
             // is scaled too. Example: size 12 that becomes raised is stored as 8, and returning
             // to the baseline gives 12 again. Moving from raised to lowered keeps the size.
             f.VShift = r.VShift;
         }},
        {rvfimAllCaps, rvfiAllCaps,
         [](TFontInfo& f, const R& r) {
             f.StyleEx.SetIncluded(rvfsAllCaps, r.FontStyleEx.Contains(rvfsAllCaps));
         }},
        {rvfimCharSpacing, rvfiCharSpacing,
         [](TFontInfo& f, const R& r) {
             f.CharSpacing = r.CharSpacing;
         }},
        {rvfimCharScale, rvfiCharScale,
         [](TFontInfo& f, const R& r) {
             f.CharScale = r.CharScale;
         }},
    };
    return rules;
}

// The paragraph counterpart of TFontAttributeRule.
struct TParaAttributeRule
{
    TRVParaAttribute Attribute;
    TRVParaInfoProperty Property;
    std::function<void(TParaInfo&, const TRVConsistentAttributes&)> Apply;
};

const std::vector<TParaAttributeRule>& ParaAttributeRules()
{
    using R = TRVConsistentAttributes;
    static const std::vector<TParaAttributeRule> rules = {
        {rvpimAlignment, rvpiAlignment,
         [](TParaInfo& p, const R& r) {
             p.Alignment = r.Alignment;
         }},
        {rvpimFirstIndent, rvpiFirstIndent,
         [](TParaInfo& p, const R& r) {
             p.FirstIndent = r.FirstIndent;
         }},
        {rvpimLeftIndent, rvpiLeftIndent,
         [](TParaInfo& p, const R& r) {
             p.LeftIndent = r.LeftIndent;
         }},
        {rvpimRightIndent, rvpiRightIndent,
         [](TParaInfo& p, const R& r) {
             p.RightIndent = r.RightIndent;
         }},
        {rvpimKeepLinesTogether, rvpiKeepLinesTogether,
         [](TParaInfo& p, const R& r) {
             p.Options.SetIncluded(rvpaoKeepLinesTogether, r.KeepLinesTogether);
         }},
        {rvpimKeepWithNext, rvpiKeepWithNext,
         [](TParaInfo& p, const R& r) {
             p.Options.SetIncluded(rvpaoKeepWithNext, r.KeepWithNext);
         }},
        {rvpimNoWrap, rvpiNoWrap,
         [](TParaInfo& p, const R& r) {
             p.Options.SetIncluded(rvpaoNoWrap, r.NoWrap);
         }},
        {rvpimSpaceBefore, rvpiSpaceBefore,
         [](TParaInfo& p, const R& r) {
             p.SpaceBefore = r.SpaceBefore;
         }},
        {rvpimSpaceAfter, rvpiSpaceAfter,
         [](TParaInfo& p, const R& r) {
             p.SpaceAfter = r.SpaceAfter;
         }},
        {rvpimLineSpacing, rvpiLineSpacing,
         [](TParaInfo& p, const R& r) {
             p.LineSpacing = r.LineSpacing;
         }},
        {rvpimParaBackColor, rvpiBackground_Color,
         [](TParaInfo& p, const R& r) {
             // The request's paragraph back colour sets the background colour and is marked
             // against the template's rvpiBackground_Color row.
             p.Background.Color = r.ParaBackColor;
         }},
    };
    return rules;
}

// The properties whose modified flags ApplyBorder sets or clears together.
const std::vector<TRVParaInfoProperty>& BorderProperties()
{
    static const std::vector<TRVParaInfoProperty> properties = {
        rvpiBorder_Style,    rvpiBorder_Color,   rvpiBorder_Width,     rvpiBorder_InternalWidth,
        rvpiBorder_BO_Left,  rvpiBorder_BO_Top,  rvpiBorder_BO_Right,  rvpiBorder_BO_Bottom,
        rvpiBorder_Vis_Left, rvpiBorder_Vis_Top, rvpiBorder_Vis_Right, rvpiBorder_Vis_Bottom,
    };
    return properties;
}

void ApplyBorder(TParaInfo& APara, const TQZRVStyleTemplate* ATemplate,
                 const TRVConsistentAttributes& ARequest)
{
    TRVBorder& border = APara.Border;
    border.Style = ARequest.ParaBorderStyle;
    // Colour and widths are written only for a visible style, so a request for rvbNone keeps the
    // previous colour and width values.
    if (border.Style != rvbNone) {
        border.Color = ARequest.ParaBorderColor;
        border.Width = ARequest.ParaBorderWidth;
        border.InternalWidth = 1;
    }
    // One offset serves all four sides, and the background gets the same offsets as the border.
    const TRVRect offsets{ARequest.ParaBorderOffset, ARequest.ParaBorderOffset, ARequest.ParaBorderOffset,
                          ARequest.ParaBorderOffset};
    border.BorderOffsets = offsets;
    APara.Background.BorderOffsets = offsets;
    const int sides = ARequest.ParaBorderSides;
    // ParaBorderSides is a bit mask whose bits 1, 2, 4 and 8 fill the four flags in order; for
    // example, 5 shows the first and third sides.
    border.VisibleBorders = {(sides & 1) != 0, (sides & 2) != 0, (sides & 4) != 0, (sides & 8) != 0};
    bool same = false;
    if (ATemplate) {
        TParaInfo fromTemplate;
        ATemplate->OverloadParaStyle(fromTemplate);
        const TRVBorder& other = fromTemplate.Border;
        // The verdict covers style, width, offsets and visible sides of the template's border,
        // which OverloadParaStyle writes into an empty TParaInfo.
        same = other.Style == border.Style && other.Width == border.Width &&
               other.BorderOffsets == border.BorderOffsets && other.VisibleBorders == border.VisibleBorders;
    }
    // All twelve border properties share one verdict: they are all marked modified or all cleared.
    for (TRVParaInfoProperty property : BorderProperties())
        APara.ModifiedProperties.SetIncluded(property, !same);
}

} // namespace

int ConvertTextStyle(TQZTopicDocument& ADocument, const delphi::TStrings& ATemplates, int AStyleNo,
                     const TRVConsistentAttributes& ARequest)
{
    TFontInfos& fonts = ADocument.Style().TextStyles();
    TFontInfo font = fonts[AStyleNo];
    const TRVFontAttributes& requested = ARequest.ConsistentFontAttributes;
    // Userdata, when set, points to the template name being replaced. With an empty FontTemplate
    // the font is detached and every property is marked modified. Without Userdata the font is
    // bound to the new template with its flags cleared, and the document refreshes it from that
    // template. With Userdata only a font that uses the replaced name is renamed and refreshed,
    // and its flags are kept.
    if (requested.Contains(rvfimTemplateName)) {
        const auto* replaced = static_cast<const QString*>(ARequest.Userdata);
        if (ARequest.FontTemplate.isEmpty()) {
            font.StyleName = kLocalStyleName;
            font.ModifiedProperties = AllFontInfoProperties();
        } else if (!replaced) {
            font.StyleName = ARequest.FontTemplate;
            font.ModifiedProperties = {};
            ADocument.UpdateFontStyle(font, &ATemplates, ARequest.StyleMode);
        } else if (font.StyleName == *replaced) {
            font.StyleName = ARequest.FontTemplate;
            ADocument.UpdateFontStyle(font, &ATemplates, ARequest.StyleMode);
        }
    }
    // Looked up by the name that may just have been set. The template receives the request's
    // StyleMode before any value is compared against it.
    TQZRVStyleTemplate* styleTemplate = FindTemplate(ATemplates, font.StyleName);
    if (styleTemplate)
        styleTemplate->SetMode(ARequest.StyleMode);
    for (const TFontAttributeRule& rule : FontAttributeRules()) {
        if (!requested.Contains(rule.Attribute))
            continue;
        rule.Apply(font, ARequest);
        // Font names compare without regard to case.
        MarkAgainstTemplate(FontRows(), styleTemplate, font, rule.Property,
                            rule.Property == rvfiFontName ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    if (requested.Contains(rvfimModifyProtect))
        font.Protection.SetIncluded(rvprModifyProtect, ARequest.ModifyProtect);
    // Protection is rebuilt. Only modify-protect survives, taken from the request or from the old
    // style. Do-not-auto-switch follows a symbol charset, the jump flag is cleared and Unicode is
    // set, so these also take part in the match below.
    const bool modifyProtect = font.Protection.Contains(rvprModifyProtect);
    font.Protection = {};
    font.Protection.SetIncluded(rvprModifyProtect, modifyProtect);
    font.Protection.SetIncluded(rvprDoNotAutoSwitch, font.Charset == SymbolCharset);
    font.Jump = false;
    font.Unicode = true;
    // The first style with equal modified flags that SameFontInfo accepts is reused. This can be
    // AStyleNo itself when nothing differs.
    for (int index = 0; index < fonts.Count(); ++index) {
        if (fonts[index].ModifiedProperties == font.ModifiedProperties &&
            SameFontInfo(fonts[index], font, {rvfiNextStyleNo}))
            return index;
    }
    // No match, so the font is added and its new index returned.
    return fonts.AddNewStyle(font);
}

int ConvertParaStyle(TQZTopicDocument& ADocument, const delphi::TStrings& ATemplates, int AStyleNo,
                     const TRVConsistentAttributes& ARequest)
{
    TParaInfos& paras = ADocument.Style().ParaStyles();
    TParaInfo para = paras[AStyleNo];
    const TRVParaAttributes& requested = ARequest.ConsistentParaAttributes;
    // Unlike fonts, there is no replaced-name case here. An empty ParaTemplate detaches the
    // paragraph and sets every bit of the property set; otherwise the paragraph is bound to the
    // template and refreshed from it.
    if (requested.Contains(rvpimTemplateName)) {
        para.StyleName = ARequest.ParaTemplate.isEmpty() ? kLocalStyleName : ARequest.ParaTemplate;
        if (ARequest.ParaTemplate.isEmpty()) {
            para.ModifiedProperties = TRVParaInfoProperties::FromBits(~0ULL);
        } else {
            para.ModifiedProperties = {};
            ADocument.UpdateParaStyle(para, &ATemplates, ARequest.StyleMode);
        }
    }
    TQZRVStyleTemplate* styleTemplate = FindTemplate(ATemplates, para.StyleName);
    // A template without paragraph attributes counts as none, so every requested property is
    // marked modified.
    if (styleTemplate && !styleTemplate->HasParaAttributes())
        styleTemplate = nullptr;
    if (styleTemplate)
        styleTemplate->SetMode(ARequest.StyleMode);
    for (const TParaAttributeRule& rule : ParaAttributeRules()) {
        if (!requested.Contains(rule.Attribute))
            continue;
        rule.Apply(para, ARequest);
        MarkAgainstTemplate(ParaRows(), styleTemplate, para, rule.Property);
    }
    // A requested line spacing is a percentage: a paragraph spaced otherwise changes kind.
    if (requested.Contains(rvpimLineSpacing) && para.LineSpacingType != rvlsPercent) {
        para.LineSpacingType = rvlsPercent;
        TParaInfo fromTemplate;
        if (styleTemplate)
            styleTemplate->OverloadParaStyle(fromTemplate);
        // Example: a template with exact spacing and a request of 120 gives percent spacing, and
        // the type is flagged modified. A template that also uses percent clears the flag.
        para.ModifiedProperties.SetIncluded(rvpiLineSpacingType,
                                            !styleTemplate || fromTemplate.LineSpacingType != rvlsPercent);
    }
    if (requested.Contains(rvpimTabs)) {
        // The tab list is replaced as a whole and flagged unless the template's tabs are equal.
        para.Tabs = ARequest.Tabs;
        para.ModifiedProperties.SetIncluded(rvpiTabs, !styleTemplate || !styleTemplate->EqualTabs(para.Tabs));
    }
    if (requested.Contains(rvpimParaBorder))
        ApplyBorder(para, styleTemplate, ARequest);
    // Same reuse search as for fonts, with nothing excluded from SameParaInfo.
    for (int index = 0; index < paras.Count(); ++index) {
        if (paras[index].ModifiedProperties == para.ModifiedProperties &&
            SameParaInfo(paras[index], para, {}))
            return index;
    }
    return paras.AddNewStyle(para);
}
