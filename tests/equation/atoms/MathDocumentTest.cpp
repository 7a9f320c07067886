/*
 * Tests the writers, storage and Assign of single-list documents (TMathDocument) and of paragraph
 * documents (TMathParaDocument). Helpers build letter lists, paragraphs and a rule with a depth,
 * and round-trip documents through a memory stream with TValueWriter and TValueReader. The tests
 * pin the exact output for empty documents, the classic LaTeX wrapping and how each writer joins
 * paragraph lines. They also cover byte-for-byte store and load, the refusal of counts that the
 * remaining bytes cannot hold, and deep copies between the two document kinds.
 */
#include "equation/atoms/MathDocument.h"
#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/MathDocumentPara.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>

namespace {

const QString kDocCrLf = QStringLiteral("\r\n");
const QString kDocMathML = QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"");
// Classic mode starts its output with exactly this preamble, with CR LF line ends.
const QString kDocPreamble = QStringLiteral("\\documentclass{article}\r\n\\usepackage{amsmath}\r\n"
                                            "\\usepackage{amssymb}\r\n\\usepackage{unicode-math}\r\n"
                                            "\\usepackage[dvipsnames]{xcolor}\r\n");

std::unique_ptr<TMathAtomList> DocLetters(const char* ALetters)
{
    // One alpha atom per char, in order, in an owner-less list.
    auto list = std::make_unique<TMathAtomList>();
    for (const char* c = ALetters; *c; ++c)
        list->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, char32_t(*c)));
    return list;
}

// A "\Rule": classic LaTeX needs a definition for it.
TMathAtomPtr DocDepthRule()
{
    // The rule is 5 pt wide, 2 pt high and 1 pt deep.
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(TTeXSize::GetSize(5, sdPoint));
    rule->SetHeight(TTeXSize::GetSize(2, sdPoint));
    rule->SetDepth(TTeXSize::GetSize(1, sdPoint));
    return rule;
}

std::unique_ptr<TMathParaDocument> DocLines(std::initializer_list<const char*> ALines)
{
    // Each string becomes one line of the paragraph, in order, and an empty string gives an empty
    // line.
    auto para = std::make_unique<TMathParaDocument>();
    for (const char* line : ALines)
        para->AddList(DocLetters(line));
    return para;
}

// The stored bytes of either document kind, used to check SizeOfData, round trips, and the base
// for corrupted inputs.
QByteArray StoredDocument(const TMathBaseDocument& ADocument)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    ADocument.StoreData(writer);
    return stream.Memory();
}

void LoadDocument(TMathBaseDocument& ADocument, const QByteArray& ABytes)
{
    // Loads into an existing document; a later test shows that a load replaces its earlier lines.
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    ADocument.LoadData(reader);
}

} // namespace

TEST(EqAtomsDocument, EmptyDocumentWritesAnEmptyRowInEveryForm)
{
    const TMathDocument doc;
    EXPECT_TRUE(doc.IsEmpty());
    // With the first flag off, the empty row comes out with display="block" and without an XML
    // declaration. Setting the first flag adds the declaration, and setting the third leaves out
    // the display attribute.
    EXPECT_EQ(doc.AsMathML(false, false, false),
              kDocMathML + QStringLiteral(" display=\"block\"><mrow></mrow></math>"));
    EXPECT_EQ(doc.AsMathML(true, false, true), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") +
                                                   kDocMathML + QStringLiteral("><mrow></mrow></math>"));
    // The LaTeX and text writers give an empty string, not an empty group.
    EXPECT_EQ(doc.AsLatex(lcmNative, false), QString());
    EXPECT_EQ(doc.AsText(), QString());
    EXPECT_EQ(
        doc.AsOMML(false, true, QStringLiteral("Cambria Math"), 20),
        QStringLiteral("<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
                       "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "</m:oMath>"));
    // An empty paragraph writes the same MathML as an empty single document.
    EXPECT_EQ(TMathParaDocument().AsMathML(false, false, false),
              kDocMathML + QStringLiteral(" display=\"block\"><mrow></mrow></math>"));
}

TEST(EqAtomsDocument, ClassicLatexIsAWholeDocumentWithDefinitionsAndEnvironment)
{
    TMathDocument doc;
    doc.SetList(DocLetters("x"));
    const QString body = QStringLiteral("\\begin{document}\r\n\\begin{displaymath}\r\nx\r\n\\end{displaymath}"
                                        "\r\n\\end{document}");
    // The second argument picks the inline math environment instead of displaymath.
    EXPECT_EQ(doc.AsLatex(lcmClassic, false), kDocPreamble + body);
    EXPECT_EQ(doc.AsLatex(lcmClassic, true),
              kDocPreamble + QStringLiteral("\\begin{document}\r\n\\begin{math}\r\nx\r\n\\end{math}\r\n"
                                            "\\end{document}"));

    doc.List().AddAtom(DocDepthRule());
    const QString classic = doc.AsLatex(lcmClassic, false);
    // The \Rule definition must sit after \begin{document} and before the math environment.
    const qsizetype define = classic.indexOf(QStringLiteral("\\newcommand{\\Rule}"));
    EXPECT_GT(define, classic.indexOf(QStringLiteral("\\begin{document}\r\n")));
    EXPECT_LT(define, classic.indexOf(QStringLiteral("\\begin{displaymath}")));
    // Native needs no definition; the row loses its one pair of outer braces.
    const QString native = doc.AsLatex(lcmNative, false);
    EXPECT_FALSE(native.contains(QStringLiteral("newcommand")));
    EXPECT_FALSE(native.startsWith(u'{') && native.endsWith(u'}')) << qPrintable(native);
}

TEST(EqAtomsDocument, ParagraphWritersJoinTheLinesPerForm)
{
    const auto paraOwner = DocLines({"ab", "c"});
    const TMathParaDocument& para = *paraOwner;
    TMathDocument first;
    first.SetList(DocLetters("ab"));
    const QString a = first.AsLatex(lcmMathJax, false);
    EXPECT_EQ(para.AsLatex(lcmMathJax, false), a + QStringLiteral(" \\\\ c"));
    EXPECT_EQ(para.AsLatex(lcmNative, false),
              first.AsLatex(lcmNative, false) + kDocCrLf + QStringLiteral("c"));
    // Classic mode gives each line its own math environment and leaves an empty line before
    // \end{document}.
    EXPECT_EQ(
        para.AsLatex(lcmClassic, true),
        kDocPreamble + QStringLiteral("\\begin{document}\r\n\\begin{math}\r\n") + a +
            QStringLiteral("\r\n\\end{math}\r\n\\begin{math}\r\nc\r\n\\end{math}\r\n\r\n\\end{document}"));
    // An empty paragraph writes nothing at all, not even the classic preamble.
    EXPECT_EQ(TMathParaDocument().AsLatex(lcmClassic, false), QString());

    const QString mathml = para.AsMathML(false, false, true);
    EXPECT_TRUE(mathml.startsWith(kDocMathML + QStringLiteral("><mrow>"))) << qPrintable(mathml);
    // Two lines give exactly one MathML newline space, between them.
    EXPECT_EQ(mathml.count(QStringLiteral("<mspace linebreak=\"newline\"></mspace>")), 1);
    EXPECT_TRUE(mathml.endsWith(QStringLiteral("</mrow></math>")));

    // The paragraph form takes a justification value that ends up in m:jc, and each line gets its
    // own m:oMath.
    const QString omml =
        para.AsOMML(false, false, QStringLiteral("left"), QStringLiteral("Cambria Math"), 20);
    EXPECT_TRUE(
        omml.startsWith(QStringLiteral("<m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr>"
                                       "<m:oMath>")))
        << qPrintable(omml);
    EXPECT_EQ(omml.count(QStringLiteral("<m:oMath>")), 2);
    EXPECT_TRUE(omml.endsWith(QStringLiteral("</m:oMath></m:oMathPara>")));

    // Separators only once some text came before.
    EXPECT_EQ(DocLines({"", "", "a", "", "b"})->AsText(), QStringLiteral("a\r\n\r\nb"));
}

TEST(EqAtomsDocument, DocumentsStoreAndLoadBackByteForByte)
{
    TMathDocument doc;
    doc.SetList(DocLetters("xy"));
    doc.List().AddAtom(DocDepthRule());
    doc.SetText(QStringLiteral("x y \\Rule"));
    const QByteArray bytes = StoredDocument(doc);
    // SizeOfData must predict the stored byte count exactly.
    EXPECT_EQ(doc.SizeOfData(), bytes.size());
    TMathDocument loaded;
    LoadDocument(loaded, bytes);
    EXPECT_EQ(loaded.Text(), doc.Text());
    // Two letters plus the rule.
    EXPECT_EQ(loaded.List().Count(), 3);
    // Storing the loaded copy again must reproduce the bytes exactly.
    EXPECT_EQ(StoredDocument(loaded), bytes);

    const auto paraOwner = DocLines({"a", "bc"});
    TMathParaDocument& para = *paraOwner;
    // Three texts for two lines: the texts round-trip as stored, whatever the line count.
    para.SetTexts({QStringLiteral("a"), QString(), QStringLiteral("b c")});
    para.SetCentered(false);
    const QByteArray paraBytes = StoredDocument(para);
    EXPECT_EQ(para.SizeOfData(), paraBytes.size());
    // The target already has a line, so ending with 2 lines rather than 3 shows that the load
    // replaced it.
    const auto paraLoadedOwner = DocLines({"zzz"});
    TMathParaDocument& paraLoaded = *paraLoadedOwner;
    LoadDocument(paraLoaded, paraBytes);
    EXPECT_EQ(paraLoaded.Count(), 2);
    EXPECT_EQ(paraLoaded.Texts(), para.Texts());
    EXPECT_FALSE(paraLoaded.Centered());
    EXPECT_EQ(StoredDocument(paraLoaded), paraBytes);
}

// A count or text length from outside text that the bytes left cannot hold.
TEST(EqAtomsDocument, ParagraphRefusesCountsBeyondTheBytesLeft)
{
    const auto sourceOwner = DocLines({"a"});
    TMathParaDocument& source = *sourceOwner;
    source.SetTexts({QStringLiteral("a")});
    const QByteArray good = StoredDocument(source);
    // The count leads as one byte; the joined text "a" CR LF ends the data as a short string.
    ASSERT_TRUE(good.startsWith(QByteArray::fromHex("0201")) &&
                good.endsWith(QByteArray::fromHex("0603610D0A")))
        << good.toHex().constData();
    // hugeCount puts the given bytes in place of the first two, and hugeText puts them in place of
    // the five-byte short string at the end.
    QByteArray hugeCount = good;
    hugeCount.replace(0, 2, QByteArray::fromHex("04FFFFFF7F"));
    QByteArray hugeText = good.chopped(5) + QByteArray::fromHex("0C00000040");
    for (const QByteArray& bytes : {hugeCount, hugeText}) {
        TMathParaDocument para;
        // Each input must throw EMathReadException with code 36; reaching ADD_FAILURE means the
        // load accepted the bytes.
        try {
            LoadDocument(para, bytes);
            ADD_FAILURE() << bytes.toHex().constData();
        } catch (const EMathReadException& e) {
            EXPECT_EQ(int(e.Code()), 36);
        }
    }
}

TEST(EqAtomsDocument, AssignCopiesDeeplyBetweenDocumentKinds)
{
    const auto twoOwner = DocLines({"ab", "c"});
    TMathParaDocument& two = *twoOwner;
    // The parent flags are cleared on the source lines to see whether Assign keeps them.
    two.GetList(0).SetParentColor(false);
    two.GetList(1).SetParentStyle(false);
    TMathDocument single;
    single.SetText(QStringLiteral("kept"));
    // Assigning a two-line paragraph keeps the target's own text, and each line becomes a nested
    // list with all three parent flags set again.
    single.Assign(two);
    EXPECT_EQ(single.Text(), QStringLiteral("kept"));
    ASSERT_EQ(single.List().Count(), 2);
    for (const TMathAtomPtr& item : single.List().List()) {
        ASSERT_TRUE(item->IsAtomList());
        EXPECT_TRUE(item->ParentStyle() && item->ParentColor() && item->ParentBackground());
    }
    // The text form runs the nested lines together without a separator.
    EXPECT_EQ(single.AsText(), QStringLiteral("abc"));

    // One line becomes the list itself; the copy is deep.
    const auto oneOwner = DocLines({"xy"});
    TMathParaDocument& one = *oneOwner;
    single.Assign(one);
    // Deleting from the source after Assign leaves the copy's two letters.
    one.GetList(0).DeleteAtoms(0, 1);
    EXPECT_EQ(single.List().Count(), 2);
    // A single line is not wrapped, so the first item is a letter rather than a list.
    EXPECT_FALSE(single.List().List().front()->IsAtomList());

    const auto paraOwner = DocLines({"p", "q", "r"});
    TMathParaDocument& para = *paraOwner;
    para.SetCentered(false);
    single.SetText(QStringLiteral("x y"));
    // A single document assigned into a paragraph gives one line, sets Centered back to true, and
    // makes the texts the single document's text.
    para.Assign(single);
    EXPECT_EQ(para.Count(), 1);
    EXPECT_TRUE(para.Centered());
    EXPECT_EQ(para.Texts(), QStringList{QStringLiteral("x y")});
    EXPECT_EQ(para.AsText(), QStringLiteral("xy"));

    TMathParaDocument copy;
    // The same-kind copies must match the source's text and, for the single document, its stored
    // bytes.
    copy.Assign(two);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.AsText(), two.AsText());
    TMathDocument singleCopy;
    singleCopy.Assign(single);
    EXPECT_EQ(singleCopy.Text(), single.Text());
    EXPECT_EQ(StoredDocument(singleCopy), StoredDocument(single));
}
