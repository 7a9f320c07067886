#pragma once

#include "project/styles/QZRVStyleTemplate.h"

#include <functional>
#include <vector>

// How one template property corresponds to one property of a rich-text style.
// Raw texts are the style's own values in document units (tab stops excepted:
// they always read as their template text); template texts are what the
// template stores (lengths in pixels).
template <class TStyle, class TProperty> struct TQZStyleRow
{
    int Index;
    TProperty Property;
    std::function<QString(const TStyle&)> Read;
    std::function<void(TStyle&, const QString&)> Write;
    bool Length = false;
    // For a visible side: its bit in the template's side mask; -1 otherwise.
    int SideBit = -1;
    bool BorderGroup = false;

    QString TemplateText(const TStyle& AStyle) const;
    QString RawFromTemplate(const QString& ATemplateText) const;
};

using TQZFontRow = TQZStyleRow<rv::TFontInfo, rv::TRVFontInfoProperty>;
using TQZParaRow = TQZStyleRow<rv::TParaInfo, rv::TRVParaInfoProperty>;

const std::vector<TQZFontRow>& FontRows();
const std::vector<TQZParaRow>& ParaRows();

// Tab stops as the template keeps them: "position,alignment,leader" per stop,
// positions in pixels, joined by a tab character.
QString TabsToTemplateText(const rv::TRVTabInfos& ATabs);
void TemplateTextToTabs(const QString& AText, rv::TRVTabInfos& ATabs);
