/*
 * Holds a multi-line equation as owned atom lists, one per line, with their source texts and a
 * centered flag. Assign copies another paragraph or wraps a single-line document as one centered
 * line. The stream holds the line count, each list, the flag and all texts joined into one string.
 * LoadData reads these back in that order. Exporters convert line by line and join the results in
 * each format's own way.
 */
#include "equation/atoms/MathDocumentPara.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathTextEscaping.h"
#include "equation/foundations/MathWriterSizes.h"

namespace {

std::unique_ptr<TMathAtomList> CopyOfMathLine(const TMathAtomList& ASource)
{
    auto line = std::make_unique<TMathAtomList>();
    line->Assign(ASource);
    return line;
}

// Each text followed by a line break, as the stream keeps them.
QString JoinedMathLineTexts(const QStringList& ATexts)
{
    // Example: {"a", "b"} gives "a", a break, "b", a break; an empty list gives an empty string.
    QString text;
    for (const QString& line : ATexts)
        text += line + MathDocumentLineBreak;
    return text;
}

} // namespace

TMathParaDocument::TMathParaDocument() = default;

TMathParaDocument::~TMathParaDocument() = default;

void TMathParaDocument::AddList(std::unique_ptr<TMathAtomList> AList)
{
    if (AList)
        FLists.push_back(std::move(AList));
}

void TMathParaDocument::Clear()
{
    FLists.clear();
}

void TMathParaDocument::Assign(const TMathBaseDocument& ASource)
{
    if (const auto* para = dynamic_cast<const TMathParaDocument*>(&ASource)) {
        // Self-assignment returns early, as Clear would empty the source first.
        if (para == this)
            return;
        Clear();
        FCentered = para->Centered();
        FTexts = para->Texts();
        for (int i = 0; i < para->Count(); ++i)
            FLists.push_back(CopyOfMathLine(para->GetList(i)));
        return;
    }
    const auto* single = dynamic_cast<const TMathDocument*>(&ASource);
    if (!single)
        return;
    Clear();
    // A single-line document always becomes one centered line, whatever FCentered was, with its
    // text as the only entry.
    FCentered = true;
    FLists.push_back(CopyOfMathLine(single->List()));
    FTexts = QStringList{single->Text()};
}

void TMathParaDocument::StoreData(TValueWriter& AWriter) const
{
    AWriter.WriteInteger(qint64(FLists.size()));
    for (const auto& line : FLists)
        line->StoreData(AWriter);
    AWriter.WriteBoolean(FCentered);
    AWriter.WriteString(JoinedMathLineTexts(FTexts));
}

void TMathParaDocument::LoadData(TValueReader& AReader)
{
    // Lines read here replace the old ones instead of being appended to them.
    Clear();
    // Every line takes at least a byte, whatever the count says.
    const int count = ReadAtomCount(AReader, 1);
    for (int i = 0; i < count; ++i) {
        auto line = std::make_unique<TMathAtomList>();
        line->LoadData(AReader);
        FLists.push_back(std::move(line));
    }
    FCentered = AReader.ReadBoolean();
    FTexts = SplitMathLineTexts(ReadAtomString(AReader));
}

int TMathParaDocument::SizeOfData() const
{
    // The constant 1 counts the centered flag; the sum must match the bytes StoreData writes.
    int size =
        SizeOfWriterString(JoinedMathLineTexts(FTexts)) + SizeOfWriterInteger(qint32(FLists.size())) + 1;
    for (const auto& line : FLists)
        size += line->SizeOfData();
    return size;
}

QString TMathParaDocument::AsLatex(TLatexCompartibleMode ACompartibleMode, bool ADisplayInline) const
{
    // No lines give an empty string in every mode, even the classic one that otherwise writes a
    // whole document.
    if (FLists.empty())
        return {};
    QStringList defines;
    QStringList packages;
    QStringList lines;
    for (const auto& line : FLists) {
        // Each line is written without the native top-group form; native mode then strips that
        // line's outer braces.
        const QString latex = line->ToLatex(false, ACompartibleMode, defines, packages);
        lines << (ACompartibleMode == lcmNative ? StripOuterBraces(latex) : latex);
    }
    SortMathDocumentNames(defines);
    SortMathDocumentNames(packages);
    // Native mode keeps only the lines, one per text line, and drops the defines and packages.
    if (ACompartibleMode == lcmNative)
        return lines.join(MathDocumentLineBreak);
    if (ACompartibleMode == lcmClassic) {
        QString text = MathDocumentLatexHead(packages, defines);
        for (const QString& line : std::as_const(lines))
            text += MathDocumentMathEnvironment(line, ADisplayInline) + MathDocumentLineBreak;
        return text + MathDocumentLineBreak + QStringLiteral("\\end{document}");
    }
    QString text;
    for (const QString& define : std::as_const(defines))
        text += define + u' ';
    // Other modes put the defines first and join the lines as rows separated by a LaTeX row break.
    return text + lines.join(QStringLiteral(" \\\\ "));
}

QString TMathParaDocument::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline) const
{
    QString body;
    for (const auto& line : FLists) {
        // The newline marker goes only between lines: three lines give two markers.
        if (!body.isEmpty())
            body += QStringLiteral("<mspace linebreak=\"newline\"></mspace>");
        body += QStringLiteral("<mrow>") + line->ToMathML(false, AOfficeStyle) + QStringLiteral("</mrow>");
    }
    if (body.isEmpty())
        body = QStringLiteral("<mrow></mrow>");
    return (AGenerateXMLHeader ? MathDocumentXmlHeader() : QString()) +
           MathDocumentMathMLStart(ADisplayInline) + body + QStringLiteral("</math>");
}

QString TMathParaDocument::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, const QString& AAlign,
                                  const QString& AFontname, int AFontsizeDouble) const
{
    QString text =
        (AGenerateXMLHeader ? MathDocumentXmlHeader() : QString()) + QStringLiteral("<m:oMathPara") +
        (AGenerateNamespaces ? MathDocumentOmmlNamespaces() : QString()) + u'>' +
        QStringLiteral("<m:oMathParaPr><m:jc m:val=\"") + AAlign + QStringLiteral("\"/></m:oMathParaPr>");
    for (const auto& line : FLists)
        text += QStringLiteral("<m:oMath>") + line->ToOMML(nullptr, false, true, AFontname, AFontsizeDouble) +
                QStringLiteral("</m:oMath>");
    return text + QStringLiteral("</m:oMathPara>");
}

QString TMathParaDocument::AsText() const
{
    QString text;
    for (const auto& line : FLists) {
        // Breaks go only between lines, unlike the stream text, which ends every line with one.
        if (!text.isEmpty())
            text += MathDocumentLineBreak;
        text += line->ToText();
    }
    return text;
}
