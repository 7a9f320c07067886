/*
 * Converts a template to and from a style class's CSS style sets, keeping one set per medium and
 * kind. Reading clears the lines, copies the parent, next and shortcut values, and fills the
 * screen values from the screen sets. It then fills the print values from the print sets, or
 * copies the screen values when the class has none. Writing goes the other way, building each
 * kind's text once per mode by switching FMode, so each CSS getter depends on the mode set just
 * before it. Table conversions go through a throwaway one-cell table.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "core/QZStrUtils.h"
#include "project/styles/QZFontStyleText.h"
#include "project/styles/QZImageStyleText.h"
#include "project/styles/QZParaStyleText.h"
#include "project/styles/QZStyleClass.h"
#include "project/styles/QZTableStyleText.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVDocument.h"

using namespace rv;

namespace {

const QString ScreenMedia = QStringLiteral("screen");
const QString PrintMedia = QStringLiteral("print");

QString MediaOf(TQZRVStyleMode AMode)
{
    // Print mode maps to "print"; every other mode maps to "screen".
    return AMode == smPrint ? PrintMedia : ScreenMedia;
}

QString SetText(TQZStyleClassItem& AStyleClass, TQZRVStyleMode AMode, TQZStyleSetCSSType AType)
{
    const TQZStyleSetItem* set = AStyleClass.FindStyleSet(MediaOf(AMode), AType, false);
    // An absent set reads as empty text, and the readers below treat empty text as nothing stated.
    return set ? set->Style() : QString();
}

bool HasSet(TQZStyleClassItem& AStyleClass, TQZRVStyleMode AMode, TQZStyleSetCSSType AType)
{
    return AStyleClass.FindStyleSet(MediaOf(AMode), AType, false) != nullptr;
}

void WriteSet(TQZStyleClassItem& AStyleClass, TQZRVStyleMode AMode, TQZStyleSetCSSType AType,
              const QString& AText, bool AKeep)
{
    // When AKeep is false the set for this medium and kind is removed instead of being written
    // empty.
    if (AKeep)
        AStyleClass.AddStyleSet(MediaOf(AMode), AText, AType);
    else
        AStyleClass.RemoveStyleSet(MediaOf(AMode), AType);
}

// A scratch document holding the one-cell table that table conversions need.
struct TScratchTable
{
    TRVDocument Document;
    // Document is declared first, so it is built before the table that points at its data and
    // destroyed after it.
    std::unique_ptr<TQZRVTableItemInfo> Table = TQZRVTableItemInfo::CreateEx(1, 1, &Document.Data());
};

} // namespace

std::unique_ptr<TQZRVStyleTemplate> TQZRVStyleTemplate::CreateFromStyleClass(TQZStyleClassItem& AStyleClass)
{
    auto result = std::make_unique<TQZRVStyleTemplate>(AStyleClass.Name());
    result->ReadStyleFromStyleClass(AStyleClass);
    return result;
}

void TQZRVStyleTemplate::ReadStyleFromStyleClass(TQZStyleClassItem& AStyleClass)
{
    FItems->Clear();
    // With no parent, SetValue compares only against defaults, so the lines keep whatever the
    // class states that differs from them.
    FParent = nullptr;
    SetValue(piParentName, AStyleClass.ParentClass());
    SetValue(piNextName, AStyleClass.NextClass());
    SetIntValue(piShortcut, AStyleClass.ShortCut());
    FIsTableStyle = AStyleClass.IsTableStyle();
    FIsImageStyle = AStyleClass.IsImageStyle();
    // FMode picks the mode digit in the keys that SetValue writes, so screen sets must be read in
    // screen mode.
    FMode = smScreen;

    // cstImage is picked for every non-table style, but it is only used when singleSet is true.
    const TQZStyleSetCSSType singleKind = FIsTableStyle ? cstTable : cstImage;
    const bool singleSet = FIsTableStyle || FIsImageStyle;
    ReadSets(AStyleClass, smScreen);
    FMode = smPrint;
    // A table or image style counts only its own kind; a text style has print sets if either its
    // para or its text print set exists.
    const bool hasPrintSets =
        singleSet ? HasSet(AStyleClass, smPrint, singleKind)
                  : HasSet(AStyleClass, smPrint, cstPara) || HasSet(AStyleClass, smPrint, cstText);
    SetBoolValue(piStyleSetPrint, hasPrintSets);
    if (hasPrintSets)
        ReadSets(AStyleClass, smPrint);
    else
        SyncStyleMode(smPrint);
    FReadOnly = AStyleClass.ReadOnly();
}

void TQZRVStyleTemplate::ReadSets(TQZStyleClassItem& AStyleClass, TQZRVStyleMode AMode)
{
    // A table flag wins over an image flag when both are set.
    if (FIsTableStyle) {
        ReadTableSet(SetText(AStyleClass, AMode, cstTable));
        return;
    }
    if (FIsImageStyle) {
        const QString text = SetText(AStyleClass, AMode, cstImage);
        // Empty image text leaves the lines as they are.
        if (!text.isEmpty())
            StyleTextToImageTemplate(text, *this);
        return;
    }
    ReadParaAndTextSets(SetText(AStyleClass, AMode, cstPara), SetText(AStyleClass, AMode, cstText));
}

// The fresh styles draw no border and keep colour 0, so unnamed values stay neutral.
void TQZRVStyleTemplate::ReadParaAndTextSets(const QString& AParaText, const QString& ATextText)
{
    TParaInfo paraInfo;
    paraInfo.Border.VisibleBorders.SetAll(false);
    paraInfo.Border.Width = 0;
    TFontInfo fontInfo;
    fontInfo.Color = 0;
    if (!AParaText.isEmpty())
        StyleTextToParaInfo(AParaText, paraInfo);
    if (!ATextText.isEmpty())
        StyleTextToFontInfo(ATextText, fontInfo);
    // TemplateFromFontInfo stores only the properties the info marks modified, so what gets stored
    // depends on what the parsers marked.
    TemplateFromFontInfo(fontInfo);
    TemplateFromParaInfo(paraInfo);
}

void TQZRVStyleTemplate::ReadTableSet(const QString& AText)
{
    TScratchTable scratch;
    // Empty text still runs TemplateFromTable, on the blank scratch table.
    if (!AText.isEmpty())
        StyleTextToTableInfo(AText, *scratch.Table, 0);
    TemplateFromTable(*scratch.Table);
}

void TQZRVStyleTemplate::WriteStyleToStyleClass(TQZStyleClassItem& AStyleClass)
{
    // The read-only check comes before any setter touches the class.
    AStyleClass.CheckReadOnly();
    AStyleClass.SetIsTableStyle(FIsTableStyle);
    AStyleClass.SetIsImageStyle(FIsImageStyle);
    AStyleClass.SetParentClass(GetValue(piParentName));
    AStyleClass.SetNextClass(GetValue(piNextName));
    AStyleClass.SetShortCut(GetIntValue(piShortcut));
    if (FIsTableStyle) {
        // The early returns mean a table or image style writes only its own kind, and any para or
        // text sets of the class stay as they were.
        WriteSets(AStyleClass, cstTable, &TQZRVStyleTemplate::GetCSSTableData);
        return;
    }
    if (FIsImageStyle) {
        WriteSets(AStyleClass, cstImage, &TQZRVStyleTemplate::GetCSSImageData);
        return;
    }
    WriteSets(AStyleClass, cstPara, &TQZRVStyleTemplate::GetCSSParaData);
    WriteSets(AStyleClass, cstText, &TQZRVStyleTemplate::GetCSSFontData);
}

// A print set is kept only for a template with print sets and some text in either medium.
void TQZRVStyleTemplate::WriteSets(TQZStyleClassItem& AStyleClass, TQZStyleSetCSSType AType,
                                   QString (TQZRVStyleTemplate::*AStyleText)())
{
    // Each call ends with the template left in print mode.
    SetMode(smScreen);
    const QString screenText = (this->*AStyleText)();
    WriteSet(AStyleClass, smScreen, AType, screenText, !screenText.isEmpty());
    SetMode(smPrint);
    const QString printText = (this->*AStyleText)();
    // Example: with the print flag set but both texts empty, the print set is removed; with the
    // flag clear, it is removed even when the print text is not empty.
    const bool keepPrint = GetBoolValue(piStyleSetPrint) && !(screenText.isEmpty() && printText.isEmpty());
    WriteSet(AStyleClass, smPrint, AType, printText, keepPrint);
}

QString TQZRVStyleTemplate::GetCSSFontData()
{
    TFontInfo fontInfo;
    // Starts from the same colour 0 as ReadParaAndTextSets.
    fontInfo.Color = 0;
    FontInfoFromTemplate(fontInfo);
    QString result;
    FontInfoToStyleText(fontInfo, true, result);
    return result;
}

QString TQZRVStyleTemplate::GetCSSParaData()
{
    // With no para attributes the text is empty, so WriteSets removes the para set.
    if (!HasParaAttributes())
        return QString();
    TParaInfo paraInfo;
    ParaInfoFromTemplate(paraInfo);
    QString result;
    ParaInfoToStyleText(paraInfo, true, false, result);
    return result;
}

QString TQZRVStyleTemplate::GetCSSTableData()
{
    if (!FIsTableStyle)
        return QString();
    TScratchTable scratch;
    TableFromTemplate(*scratch.Table, FMode);
    // All seven table groups are marked modified, so TableInfoToStyleText sees every group as set.
    scratch.Table->SetModifiedProperties({qzrvtiWidth, qzrvtiBackground, qzrvtiPadding, qzrvtiSpacing,
                                          qzrvtiBorders, qzrvtiPagebreak, qzrvtiRowColors});
    QByteArray text;
    TableInfoToStyleText(*scratch.Table, text);
    // The table text comes back as 8-bit bytes and is converted here.
    return AnsiToUnicode(text);
}

QString TQZRVStyleTemplate::GetCSSImageData()
{
    if (!FIsImageStyle)
        return QString();
    QByteArray text;
    ImageTemplateToStyleText(*this, text);
    return AnsiToUnicode(text);
}
