/*
 * Applies style templates to the document's text and paragraph styles, tables and picture links.
 * Templates are looked up by name in string lists that keep each template as the object of its
 * entry. UpdateStyles overloads each existing text and paragraph style from its template, points
 * its next-style number at a style built from the template named as next, and then refits every
 * list. UpdateTablesAndPictures walks items recursively through table cells and restyles tables,
 * pictures and captions. Each template is switched to the given mode before it is read.
 */
#include "topic/QZTopicDocument.h"

#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZLink.h"

namespace {

// The template of a style class name in a template list; null when it has none.
TQZRVStyleTemplate* FindTemplate(const delphi::TStrings* List, const QString& Name)
{
    // A null list or an unknown name gives null.
    const int index = List ? List->IndexOf(Name) : -1;
    return index < 0 ? nullptr : static_cast<TQZRVStyleTemplate*>(List->Objects(index));
}

// The number of the style built from the template a template names as its next style:
// an equal existing style, else a new one.
template <class TInfo, class TInfos, class TSame>
int NextStyleNo(const TQZRVStyleTemplate& Template, const delphi::TStrings* List, TQZRVStyleMode Mode,
                TInfos& Styles, TSame Same, void (TQZRVStyleTemplate::*Overload)(TInfo&) const)
{
    // The next template is named by the template's piNextName value. When there is none, -1 is
    // returned and the caller keeps its current next number.
    TQZRVStyleTemplate* next = FindTemplate(List, Template.GetValue(TQZRVStyleTemplate::piNextName));
    if (!next)
        return -1;
    TInfo style;
    style.StyleName = next->Name();
    next->SetMode(Mode);
    (next->*Overload)(style);
    // The first existing style equal under Same is reused. Otherwise a new style is appended,
    // which makes the list longer.
    for (int index = 0; index < Styles.Count(); ++index)
        if (Same(Styles[index], style))
            return index;
    return Styles.AddNewStyle(style);
}

bool IsPictureKind(TQZObjectType Kind)
{
    return Kind == otPicture || Kind == otVideo || Kind == otToggle;
}

// Sets the colour of the row's cells that have no hint.
void ColorRow(rv::TRVTableItemInfo& Table, int Row, rv::TColor Color)
{
    for (int col = 0; col < Table.Row(Row).Count(); ++col) {
        rv::TRVTableCellData* cell = Table.Cells(Row, col);
        if (cell && cell->Hint.isEmpty())
            cell->Color = Color;
    }
}

} // namespace

void TQZTopicDocument::UpdateStyles(const delphi::TStrings* StyleTemplateList, TQZRVStyleMode Mode)
{
    rv::TRVStyle& style = Style();
    // Styles added for next styles already come from their templates.
    const int textCount = style.TextStyles().Count();
    for (int index = 0; index < textCount; ++index)
        UpdateFontStyle(style.TextStyles()[index], StyleTemplateList, Mode);
    const int paraCount = style.ParaStyles().Count();
    for (int index = 0; index < paraCount; ++index)
        UpdateParaStyle(style.ParaStyles()[index], StyleTemplateList, Mode);
    // Refits every list without asking for a rebuild.
    UpdateLists(*FData, -1, -1, -1, false);
}

void TQZTopicDocument::UpdateFontStyle(rv::TFontInfo& FI, const delphi::TStrings* StyleTemplateList,
                                       TQZRVStyleMode Mode)
{
    // Without a template list nothing changes. With one, Standard is cleared even when no template
    // matches.
    if (!StyleTemplateList)
        return;
    if (TQZRVStyleTemplate* styleTemplate = FindTemplate(StyleTemplateList, FI.StyleName)) {
        styleTemplate->SetMode(Mode);
        styleTemplate->OverloadFontStyle(FI);
        const int next = NextStyleNo(
            *styleTemplate, StyleTemplateList, Mode, Style().TextStyles(),
            [](const rv::TFontInfo& a, const rv::TFontInfo& b) {
                // The comparison ignores the next-style number, so a style that differs from the
                // new one only there is reused.
                return SameFontInfo(a, b, {rv::rvfiNextStyleNo});
            },
            &TQZRVStyleTemplate::OverloadFontStyle);
        if (next >= 0)
            FI.NextStyleNo = next;
    }
    FI.Standard = false;
}

void TQZTopicDocument::UpdateParaStyle(rv::TParaInfo& PI, const delphi::TStrings* StyleTemplateList,
                                       TQZRVStyleMode Mode)
{
    TQZRVStyleTemplate* styleTemplate = FindTemplate(StyleTemplateList, PI.StyleName);
    if (!styleTemplate)
        return;
    styleTemplate->SetMode(Mode);
    styleTemplate->OverloadParaStyle(PI);
    const int next = NextStyleNo(
        *styleTemplate, StyleTemplateList, Mode, Style().ParaStyles(),
        [](const rv::TParaInfo& a, const rv::TParaInfo& b) {
            return SameParaInfo(a, b, {rv::rvpiNextParaNo});
        },
        &TQZRVStyleTemplate::OverloadParaStyle);
    if (next >= 0)
        PI.NextParaNo = next;
}

void TQZTopicDocument::UpdateTablesAndPictures(const delphi::TStrings* ATableStyleTemplateList,
                                               const delphi::TStrings* AImageStyleTemplateList,
                                               TQZRVStyleMode Mode)
{
    const std::function<void(rv::TCustomRVData&)> update = [&](rv::TCustomRVData& data) {
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
            // Tables, and the cells inside them, are only visited when a table template list is
            // given.
            if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(&item)) {
                if (!ATableStyleTemplateList)
                    continue;
                UpdateTable(*table, ATableStyleTemplateList, Mode, false);
                for (int row = 0; row < table->RowCount(); ++row)
                    for (int col = 0; col < table->ColCount(); ++col)
                        if (rv::TRVTableCellData* cell = table->Cells(row, col))
                            update(*cell);
                continue;
            }
            // Only non-text link items are handled here.
            auto* link = TQZLink::IsNonTextLink(item) ? static_cast<TQZLink*>(&item) : nullptr;
            if (!link || !AImageStyleTemplateList)
                continue;
            // Picture kinds with an image style class are restyled from their template and
            // redisplayed.
            if (IsPictureKind(link->ObjectType()) && !link->ImageStyleClass.isEmpty()) {
                UpdatePicture(*link, AImageStyleTemplateList, Mode, false);
                link->UpdateDisplay();
            }
            // Pictures that have Pictures set, and figure labels, count as captioned. When their
            // text is not empty, their display is refreshed as well.
            const bool captioned =
                (IsPictureKind(link->ObjectType()) && link->Pictures) || link->ObjectType() == otFigureLabel;
            if (!link->Text.isEmpty() && captioned)
                link->UpdateDisplay();
        }
    };
    update(*FData);
}

void TQZTopicDocument::UpdatePicture(TQZLink& aLink, const delphi::TStrings* StyleTemplateList,
                                     TQZRVStyleMode Mode, bool)
{
    if (aLink.ImageStyleClass.isEmpty())
        return;
    TQZRVStyleTemplate* styleTemplate = FindTemplate(StyleTemplateList, aLink.ImageStyleClass);
    if (!styleTemplate)
        return;
    using T = TQZRVStyleTemplate;
    styleTemplate->SetMode(Mode);
    aLink.ImageStyleClass = styleTemplate->Name();
    aLink.ImageFixedWidth = styleTemplate->GetIntValue(T::piImageWidth);
    aLink.ImageFixedHeight = styleTemplate->GetIntValue(T::piImageHeight);
    // A negative width is a flexible width in percent.
    if (aLink.ImageFixedWidth < 0) {
        // For example, a template width of -50 gives a flexible width of 50 at zoom 100.
        aLink.PictureZoom = 100;
        aLink.FlexWidth = -aLink.ImageFixedWidth;
    }
    aLink.ImageBorderStyle = TQZImageBorderStyle(styleTemplate->GetIntValue(T::piImageBorderStyle));
    // Border sizes are converted from pixels to document units. The colour and the caption
    // alignment are taken as given.
    aLink.ImageBorderWidth = rv::PixelsToUnits(styleTemplate->GetIntValue(T::piImageBorderWidth));
    aLink.ImageBorderSpacing = rv::PixelsToUnits(styleTemplate->GetIntValue(T::piImageBorderSpacing));
    aLink.ImageBorderRadius = rv::PixelsToUnits(styleTemplate->GetIntValue(T::piImageBorderRadius));
    aLink.ImageBorderColor = styleTemplate->GetIntValue(T::piImageBorderColor);
    aLink.ImageCaptionAlign = TAlignment(styleTemplate->GetIntValue(T::piImageCaptionAlign));
}

void TQZTopicDocument::UpdateTable(rv::TRVTableItemInfo& aTable, const delphi::TStrings* StyleTemplateList,
                                   TQZRVStyleMode Mode, bool FullUpdate)
{
    TQZRVTableProperties properties(aTable);
    // A template is applied only when the table names a style class and the list has a template
    // for it.
    if (TQZRVStyleTemplate* styleTemplate = properties.Styleclass().isEmpty()
                                                ? nullptr
                                                : FindTemplate(StyleTemplateList, properties.Styleclass()))
        styleTemplate->TableFromTemplate(aTable, Mode);
    // Caps the heading rows at one less than the row count, so at least one body row stays. For
    // example, 3 rows with HeadingRowCount 5 give 2, and 0 rows give 0.
    const int headRows = std::max(std::min(aTable.HeadingRowCount, aTable.RowCount() - 1), 0);
    const rv::TColor head = properties.HeadRowBackgroundColor();
    const rv::TColor alternate = properties.AltRowBackgroundColor();
    for (int row = 0; row < aTable.RowCount(); ++row) {
        const bool isHead = row < headRows;
        // Alternation counts from the first body row. With one heading row, rows 2, 4 and so on
        // are alternate.
        const bool isAlternate = !isHead && (row - headRows) % 2 == 1;
        // A full update recolours every row and clears plain body rows to no colour. Otherwise
        // only heading and alternate rows that have a colour are set, and other rows keep theirs.
        if (FullUpdate)
            ColorRow(aTable, row, isHead ? head : isAlternate ? alternate : rv::clNone);
        else if (isHead && head != rv::clNone)
            ColorRow(aTable, row, head);
        else if (isAlternate && alternate != rv::clNone)
            ColorRow(aTable, row, alternate);
    }
    // Without a file name, any background image is dropped and the host is not asked.
    if (aTable.BackgroundImageFileName.isEmpty()) {
        aTable.BackgroundImage.clear();
        return;
    }
    bool handled = false;
    // The table shows without its picture when the host cannot give it.
    try {
        if (OnLinkPictureRequest)
            OnLinkPictureRequest(this, &aTable, handled);
    } catch (const std::exception&) {
    }
}
