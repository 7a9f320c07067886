/*
 * Implements a content with one top atom list kept in a TMathDocument. Most outputs forward to the
 * document, passing the owner's inline flag, font settings or width limit. Each path that replaces
 * the list (Assign, LoadData, SetAtomList) calls SetupTopList afterwards and leaves the document
 * with text, generating native LaTeX when none is given. PrepareDraw creates the list's view info;
 * until then, Draw and DrawClipped draw nothing and the line count is 0.
 */
#include "equation/syntax/MathContentSingle.h"

#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/syntax/MathContentMultiple.h"
#include "equation/syntax/MathEquation.h"

TMathSingleContent::TMathSingleContent(TMathEquation& AOwner) : TCustomMathContent(AOwner) {}

TMathSingleContent::~TMathSingleContent() = default;

int TMathSingleContent::GetLinesCount() const
{
    // Before the first layout there is no view info, and the count is 0.
    const auto* view = dynamic_cast<const TMathListViewInfo*>(FDocument.List().ViewInfo());
    return view ? view->LinesCount() : 0;
}

void TMathSingleContent::PropertyChanged(TEquationProp AProperty)
{
    ApplyPropertyToTopList(FDocument.List(), AProperty);
}

void TMathSingleContent::Assign(const TCustomMathContent& ASource)
{
    // A single content copies the document directly.
    if (const auto* single = dynamic_cast<const TMathSingleContent*>(&ASource)) {
        FDocument.Assign(single->Document());
        SetupTopList(FDocument.List());
        return;
    }
    const auto* multiple = dynamic_cast<const TMathMultipleContent*>(&ASource);
    if (!multiple)
        return;
    const TMathParaDocument& para = multiple->Document();
    // The paragraph document's lists are merged into this document's one list.
    FDocument.Clear();
    FDocument.Assign(para);
    SetupTopList(FDocument.List());
    // The text follows the line count: none gives empty text, one keeps that line's text, and more
    // get native LaTeX built from the merged atoms.
    if (para.Count() == 0)
        FDocument.SetText(QString());
    else if (para.Count() == 1)
        FDocument.SetText(para.Texts().value(0));
    else
        FDocument.SetText(AsLatex(lcmNative));
}

void TMathSingleContent::LoadData(TValueReader& AReader)
{
    FDocument.LoadData(AReader);
    SetupTopList(FDocument.List());
    // Stored data without text gets LaTeX generated from the loaded atoms.
    if (FDocument.Text().isEmpty())
        FDocument.SetText(AsLatex(lcmNative));
}

void TMathSingleContent::StoreData(TValueWriter& AWriter) const
{
    FDocument.StoreData(AWriter);
}

int TMathSingleContent::SizeOfData() const
{
    return FDocument.SizeOfData();
}

QString TMathSingleContent::AsText() const
{
    return FDocument.AsText();
}

QString TMathSingleContent::AsLatex(TLatexCompartibleMode ACompartibleMode) const
{
    return FDocument.AsLatex(ACompartibleMode, FOwner.DisplayInline());
}

QString TMathSingleContent::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const
{
    return FDocument.AsMathML(AGenerateXMLHeader, AOfficeStyle, FOwner.DisplayInline());
}

QString TMathSingleContent::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const
{
    const TEquationProperties& properties = FOwner.Properties();
    return FDocument.AsOMML(AGenerateXMLHeader, AGenerateNamespaces, properties.Fontname(),
                            properties.FontsizeDouble());
}

QString TMathSingleContent::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, float AScale, int ADpi,
                                  int AGap)
{
    return FDocument.AsSVG(AGenerateXMLHeader, AGenerateSVGTag, &FOwner.Properties(), FOwner.InfinityWidth(),
                           FOwner.MaxWidth(), AScale, ADpi, AGap);
}

void TMathSingleContent::SetAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText)
{
    FDocument.SetList(std::move(AList));
    SetupTopList(FDocument.List());
    // Empty text is replaced by native LaTeX of the new list.
    FDocument.SetText(AText.isEmpty() ? AsLatex(lcmNative) : AText);
}

void TMathSingleContent::AddAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText)
{
    // With only one list, adding replaces the current list.
    SetAtomList(std::move(AList), AText);
}

void TMathSingleContent::PrepareDraw(const TEquationLayoutInfo& ALayoutInfo)
{
    TMathAtomList& list = FDocument.List();
    // The view info is created lazily here and reused by the drawing and counting methods.
    if (!list.ViewInfo())
        list.InitViewInfo(ALayoutInfo, TDrawInfoParams());
    auto& view = static_cast<TMathListViewInfo&>(*list.ViewInfo());
    const TLayoutData box = view.PrepareList(ALayoutInfo, FOwner.InfinityWidth(), FOwner.MaxWidth(), FRect);
    UpdateLayout(box);
}

void TMathSingleContent::Draw(TEquationLayoutInfo& ALayoutInfo, int AX, int AY)
{
    // Subtracting FRect.Left puts the laid-out rectangle's left edge at AX.
    if (auto* view = static_cast<TMathListViewInfo*>(FDocument.List().ViewInfo()))
        view->DrawList(AX - FRect.Left, AY, ALayoutInfo);
}

void TMathSingleContent::DrawClipped(TEquationLayoutInfo& ALayoutInfo, int AX, int AY, const TRect& AClipRect)
{
    if (auto* view = static_cast<TMathListViewInfo*>(FDocument.List().ViewInfo()))
        view->DrawListClipped(AX - FRect.Left, AY, AClipRect, ALayoutInfo);
}

bool TMathSingleContent::HitTest(int AX, int AY, TMathAtom*& AAtom)
{
    return HitTestList(FDocument.List(), AX, AY, AAtom);
}
