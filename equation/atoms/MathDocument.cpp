/*
 * Holds a single-line equation as one owned root atom list plus its source text, and converts it
 * to and from other forms. Assign copies from another single-line document or folds a paragraph
 * document's lines into the root list. StoreData, LoadData and SizeOfData agree on one layout: the
 * list, then the text. The As exporters let the list write itself and wrap the result in what each
 * format needs.
 */
#include "equation/atoms/MathDocument.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/MathDocumentPara.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/foundations/MathWriterSizes.h"

// The list is created here and SetList refuses null, so List() and the other methods can always
// dereference FList.
TMathDocument::TMathDocument() : FList(std::make_unique<TMathAtomList>()) {}

TMathDocument::~TMathDocument() = default;

void TMathDocument::Clear()
{
    FList->DeleteAtoms(0, FList->Count());
}

void TMathDocument::SetList(std::unique_ptr<TMathAtomList> AList)
{
    if (AList)
        FList = std::move(AList);
}

void TMathDocument::Assign(const TMathBaseDocument& ASource)
{
    if (const auto* single = dynamic_cast<const TMathDocument*>(&ASource)) {
        // Assigning to itself returns early, since Clear would otherwise empty the source.
        if (single == this)
            return;
        Clear();
        FList->Assign(single->List());
        FText = single->Text();
        return;
    }
    const auto* para = dynamic_cast<const TMathParaDocument*>(&ASource);
    if (!para)
        return;
    Clear();
    // A one-line paragraph fills the root list directly; with more lines, each line becomes a
    // nested list atom of the root.
    if (para->Count() == 1) {
        FList->Assign(para->GetList(0));
        return;
    }
    for (int i = 0; i < para->Count(); ++i) {
        auto line = std::make_unique<TMathAtomList>();
        line->Assign(para->GetList(i));
        // The lines take style and colours from the document's list.
        line->SetParentStyle(true);
        line->SetParentColor(true);
        line->SetParentBackground(true);
        FList->AddAtom(std::move(line));
    }
}

// LoadData reads in this same order, and SizeOfData counts the same two parts.
void TMathDocument::StoreData(TValueWriter& AWriter) const
{
    FList->StoreData(AWriter);
    AWriter.WriteString(FText);
}

void TMathDocument::LoadData(TValueReader& AReader)
{
    FList->LoadData(AReader);
    FText = ReadAtomString(AReader);
}

int TMathDocument::SizeOfData() const
{
    return FList->SizeOfData() + SizeOfWriterString(FText);
}

QString TMathDocument::AsLatex(TLatexCompartibleMode ACompartibleMode, bool ADisplayInline) const
{
    QStringList defines;
    QStringList packages;
    // Natively the top row is written as a group whose braces are then left out, so that an
    // only item keeps braces of its own.
    const bool native = ACompartibleMode == lcmNative;
    QString latex = FList->ToLatex(native, ACompartibleMode, defines, packages);
    SortMathDocumentNames(defines);
    SortMathDocumentNames(packages);
    // Classic mode wraps the row in a full document with the collected packages and defines. Other
    // modes drop the packages and put the defines, separated by spaces, before the formula.
    if (ACompartibleMode == lcmClassic)
        return MathDocumentLatexHead(packages, defines) + MathDocumentMathEnvironment(latex, ADisplayInline) +
               MathDocumentLineBreak + QStringLiteral("\\end{document}");
    if (native)
        latex = StripOuterBraces(latex);
    QString text;
    for (const QString& define : std::as_const(defines))
        text += define + u' ';
    return text + latex;
}

QString TMathDocument::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline) const
{
    QString body = FList->ToMathML(false, AOfficeStyle);
    // An empty list still yields a well-formed math element.
    if (body.isEmpty())
        body = QStringLiteral("<mrow></mrow>");
    return (AGenerateXMLHeader ? MathDocumentXmlHeader() : QString()) +
           MathDocumentMathMLStart(ADisplayInline) + body + QStringLiteral("</math>");
}

QString TMathDocument::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, const QString& AFontname,
                              int AFontsizeDouble) const
{
    return (AGenerateXMLHeader ? MathDocumentXmlHeader() : QString()) + QStringLiteral("<m:oMath") +
           (AGenerateNamespaces ? MathDocumentOmmlNamespaces() : QString()) + u'>' +
           FList->ToOMML(nullptr, false, true, AFontname, AFontsizeDouble) + QStringLiteral("</m:oMath>");
}

QString TMathDocument::AsText() const
{
    return FList->ToText();
}
