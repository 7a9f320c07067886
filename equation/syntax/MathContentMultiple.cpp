/*
 * Content with several lines kept in FDocument, where each line is a top atom list paired by index
 * with its source text. The exports hand off to the document and pass the owner's inline setting
 * where they need it. PrepareDraw lays out through LayOutLines, and Draw and HitTest then walk the
 * lines in order using each list's view info. Every list that enters through Assign, LoadData or
 * AddAtomList gets SetupTopList, and every line added or loaded gets a nonempty text.
 */
#include "equation/syntax/MathContentMultiple.h"

#include "equation/atoms/ListViewInfo.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/syntax/MathContentSingle.h"
#include "equation/syntax/MathEquation.h"

namespace {

// A line's own linear syntax, for a line that came without its text.
QString MultipleContentLineLatex(TMathAtomList& AList)
{
    // ToLatex fills these lists of definitions and packages, which are then dropped; only the
    // stripped LaTeX is kept.
    QStringList defines;
    QStringList packages;
    return StripOuterBraces(AList.ToLatex(false, lcmNative, defines, packages));
}

// Turns the break alignment into an OMML justification name: default and left give "left", or
// "centerGroup" when the document is centred; any value not matched also gives "centerGroup".
QString MultipleContentAlignment(TAtomAlign ABreakAlign, bool ACentered)
{
    switch (ABreakAlign) {
    case aaDefault:
    case aaLeft:
        return ACentered ? QStringLiteral("centerGroup") : QStringLiteral("left");
    case aaCenter:
        return QStringLiteral("center");
    case aaRight:
        return QStringLiteral("right");
    }
    return QStringLiteral("centerGroup");
}

} // namespace

TMathMultipleContent::TMathMultipleContent(TMathEquation& AOwner) : TCustomMathContent(AOwner) {}

TMathMultipleContent::~TMathMultipleContent() = default;

void TMathMultipleContent::PropertyChanged(TEquationProp AProperty)
{
    for (int i = 0; i < FDocument.Count(); ++i)
        ApplyPropertyToTopList(FDocument.GetList(i), AProperty);
}

void TMathMultipleContent::Assign(const TCustomMathContent& ASource)
{
    // Takes lines from either content kind. A source of any other kind returns early, leaving the
    // document untouched and not restyled.
    if (const auto* multiple = dynamic_cast<const TMathMultipleContent*>(&ASource))
        FDocument.Assign(multiple->Document());
    else if (const auto* single = dynamic_cast<const TMathSingleContent*>(&ASource))
        FDocument.Assign(single->Document());
    else
        return;
    // Copied lists are styled again with this owner's style and colours.
    for (int i = 0; i < FDocument.Count(); ++i)
        SetupTopList(FDocument.GetList(i));
}

void TMathMultipleContent::LoadData(TValueReader& AReader)
{
    FDocument.LoadData(AReader);
    // The texts are copied, patched and written back. A line with no stored text, or with an empty
    // one, gets generated LaTeX, so after loading every line has a nonempty text at its index.
    QStringList texts = FDocument.Texts();
    for (int i = 0; i < FDocument.Count(); ++i) {
        TMathAtomList& list = FDocument.GetList(i);
        SetupTopList(list);
        if (i >= texts.size())
            texts.append(MultipleContentLineLatex(list));
        else if (texts[i].isEmpty())
            texts[i] = MultipleContentLineLatex(list);
    }
    FDocument.SetTexts(texts);
}

void TMathMultipleContent::StoreData(TValueWriter& AWriter) const
{
    FDocument.StoreData(AWriter);
}

int TMathMultipleContent::SizeOfData() const
{
    return FDocument.SizeOfData();
}

QString TMathMultipleContent::AsText() const
{
    return FDocument.AsText();
}

QString TMathMultipleContent::AsLatex(TLatexCompartibleMode ACompartibleMode) const
{
    return FDocument.AsLatex(ACompartibleMode, FOwner.DisplayInline());
}

QString TMathMultipleContent::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const
{
    return FDocument.AsMathML(AGenerateXMLHeader, AOfficeStyle, FOwner.DisplayInline());
}

QString TMathMultipleContent::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const
{
    const TEquationProperties& properties = FOwner.Properties();
    return FDocument.AsOMML(AGenerateXMLHeader, AGenerateNamespaces,
                            MultipleContentAlignment(properties.BreakAlign(), FDocument.Centered()),
                            properties.Fontname(), properties.FontsizeDouble());
}

void TMathMultipleContent::SetAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText)
{
    // Clearing both the lists and the texts makes the new list the only line.
    FDocument.Clear();
    FDocument.SetTexts(QStringList());
    AddAtomList(std::move(AList), AText);
}

void TMathMultipleContent::AddAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText)
{
    // A null list is ignored, which in SetAtomList leaves the document empty.
    if (!AList)
        return;
    SetupTopList(*AList);
    // The text is taken before the list is moved into the document.
    const QString text = AText.isEmpty() ? MultipleContentLineLatex(*AList) : AText;
    FDocument.AddList(std::move(AList));
    // One text is appended for each added list, which keeps texts and lists paired by index.
    FDocument.SetTexts(FDocument.Texts() + QStringList{text});
}

QString TMathMultipleContent::GetText() const
{
    QString text;
    // A break follows every line, including the last, so the lines "a" and "b" give "a", break,
    // "b", break.
    for (const QString& line : FDocument.Texts())
        text += line + MathDocumentLineBreak;
    return text;
}

void TMathMultipleContent::PrepareDraw(const TEquationLayoutInfo& ALayoutInfo)
{
    LayOutLines(ALayoutInfo);
}

void TMathMultipleContent::Draw(TEquationLayoutInfo& ALayoutInfo, int AX, int AY)
{
    for (int i = 0; i < FDocument.Count(); ++i) {
        // Lists without view info are skipped. Every line gets the same origin, with AX shifted
        // from the rectangle's left edge to the document origin.
        if (auto* view = static_cast<TMathListViewInfo*>(FDocument.GetList(i).ViewInfo()))
            view->DrawList(AX - FRect.Left, AY, ALayoutInfo);
    }
}

void TMathMultipleContent::DrawClipped(TEquationLayoutInfo& ALayoutInfo, int AX, int AY,
                                       const TRect& AClipRect)
{
    for (int i = 0; i < FDocument.Count(); ++i) {
        if (auto* view = static_cast<TMathListViewInfo*>(FDocument.GetList(i).ViewInfo()))
            view->DrawListClipped(AX - FRect.Left, AY, AClipRect, ALayoutInfo);
    }
}

bool TMathMultipleContent::HitTest(int AX, int AY, TMathAtom*& AAtom)
{
    for (int i = 0; i < FDocument.Count(); ++i) {
        // Lines are tested in document order, and the first one that reports a hit wins.
        if (HitTestList(FDocument.GetList(i), AX, AY, AAtom))
            return true;
    }
    return false;
}
