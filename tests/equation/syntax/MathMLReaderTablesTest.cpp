/*
 * Tests reading mtable into a matrix atom. Most cases go through TMathEquation::FromMathML and
 * compare the native text it writes, or the error text it reports. One test drives
 * LoadMathMLDocument and TMathMLParser directly so it can inspect the matrix settings. The helpers
 * build whole documents from short strings: TableRows makes the mtr/mtd markup and TableOf wraps
 * it in math and mtable. The cases cover attribute handling, rows and cells, errors, and the
 * fences and borders written around a table.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"
#include "equation/syntax/MathMLParser.h"

#include <gtest/gtest.h>

namespace {

// The native text an equation reads from AMathML, or the error text.
QString ReadTableMathML(const QString& AMathML)
{
    // A fresh equation is used for each call, so no case sees text left over from an earlier one.
    TMathEquation equation;
    QString error;
    // Returning either the text or the error lets one expected string per case cover both
    // successes and failures.
    return equation.FromMathML(AMathML, error) ? equation.Text() : error;
}

// Rows of single-letter cells: "ab|cd" is two rows of two cells.
QString TableRows(const char* ACells, const char* ARowAttributes = "")
{
    // For example, "ab|cd" splits into "ab" and "cd", giving two mtr, each with two mtd that hold
    // one mi letter. An empty ACells still gives one mtr with no cells, because splitting an empty
    // string yields one empty part.
    QString rows;
    for (const QString& row : QString::fromLatin1(ACells).split(u'|')) {
        // ARowAttributes is placed directly after "mtr", so it must begin with a blank, as in "
        // columnalign='right'".
        rows += QStringLiteral("<mtr%1>").arg(QString::fromLatin1(ARowAttributes));
        for (const QChar cell : row)
            rows += QStringLiteral("<mtd><mi>%1</mi></mtd>").arg(cell);
        rows += QStringLiteral("</mtr>");
    }
    return rows;
}

QString TableOf(const char* AAttributes, const QString& ARows)
{
    // Both arguments are substituted in one pass, so a "%" inside ARows is not read as a
    // placeholder. An empty AAttributes leaves only a harmless blank after "mtable".
    return QStringLiteral("<math><mtable %1>%2</mtable></math>").arg(QString::fromLatin1(AAttributes), ARows);
}

// One whole-document case for the tables below. Native is either the expected native text or the
// exact error message.
struct TTableCase
{
    QString MathML;
    QString Native;
};

} // namespace

// Reads the plain 2x2 table through the parser itself, so the matrix's settings can be checked
// directly, not just its text.
TEST(EqSyntaxMathMLTables, APlainTableTakesTheMathMLDefaults)
{
    QDomDocument document;
    bool replaced = false;
    QString error;
    // The output flag for replaced content is filled in by the loader but not checked here.
    ASSERT_TRUE(LoadMathMLDocument(document, TableOf("", TableRows("ab|cd")), replaced, error));
    TMathMLParser parser;
    parser.ParseDocument(document);
    // ExtractList hands the parsed list to the caller, who owns it from then on.
    const std::unique_ptr<TMathAtomList> list = parser.ExtractList();
    ASSERT_EQ(list->Count(), 1);
    const auto* matrix = dynamic_cast<const TMathMatrixAtom*>(list->List().front().get());
    ASSERT_NE(matrix, nullptr);
    // The producer mark records that the matrix came from an mtable. The fence cases below depend
    // on it when they decide on delimiters and cases.
    EXPECT_EQ(matrix->Producer(), mpMathMLMTable);
    EXPECT_EQ(matrix->LeftDelimiter(), U'\0');
    EXPECT_FALSE(matrix->IsCases());
    EXPECT_EQ(matrix->GetRowCount(), 2);
    EXPECT_EQ(matrix->GetColCount(), 2);
    // Every later expected text prints these defaults as "\textmatrix", "\colspacing 0.8em" and
    // "\rowspacing 1ex". A change here would alter all of those cases.
    EXPECT_EQ(matrix->VAlign(), maCenter);
    EXPECT_EQ(matrix->StyleConversion(), mscText);
    EXPECT_EQ(matrix->DefAlign(), aaCenter);
    EXPECT_TRUE(matrix->RowGap().IsEqual(TTeXSize::GetSize(1, sdEx)));
    EXPECT_TRUE(matrix->HorzGap().IsEqual(TTeXSize::GetSize(0.8, sdEm)));
    // No columnalign or columnlines was given, so no per-column definitions exist. The two row
    // entries match the two mtr.
    EXPECT_EQ(matrix->Columns().Count(), 0);
    EXPECT_EQ(matrix->RowEntryCount(), 2);
}

TEST(EqSyntaxMathMLTables, TableAttributesBecomeMatrixSettings)
{
    // The native text of a default table up to its cells. A case appends its cells and the closing
    // brace, as in plain + "a}".
    const QString plain = QStringLiteral("\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex ");
    // Most cases use one-letter cells, so the expected text shows only the effect of the attribute
    // under test. For example, rowspacing '1ex 3ex' over three rows sets the common gap to 0em and
    // writes each gap after its own row.
    const TTableCase cases[] = {
        // displaystyle: true, on and 1 in any case; anything else is text style.
        {TableOf("displaystyle='TRUE'", TableRows("a")),
         "\\matrix[..]{\\colspacing 0.8em \\rowspacing 1ex a}"},
        {TableOf("displaystyle='on'", TableRows("a")), "\\matrix[..]{\\colspacing 0.8em \\rowspacing 1ex a}"},
        {TableOf("displaystyle='1'", TableRows("a")), "\\matrix[..]{\\colspacing 0.8em \\rowspacing 1ex a}"},
        {TableOf("displaystyle='yes'", TableRows("a")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a}"},
        // One alignment is the default one; a list defines every column, the last value repeating.
        {TableOf("columnalign='left'", TableRows("a")),
         "\\matrix[..l]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a}"},
        {TableOf("columnalign='left right'", TableRows("abc")),
         "\\matrix[..cclrr]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b & c}"},
        // Row alignment: one value for the row, a list for cells without their own.
        {TableOf("", TableRows("ab", " columnalign='right'")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex \\shoveright a & b}"},
        {TableOf("", QStringLiteral("<mtr columnalign='left right'><mtd><mi>a</mi></mtd><mtd "
                                    "columnalign='center'><mi>b</mi></mtd><mtd><mi>c</mi></mtd></mtr>")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex \\alignleft a & \\aligncenter b & "
         "\\alignright c}"},
        // Row spacing: one gap, or a space above each following row.
        {TableOf("rowspacing='2ex'", TableRows("a")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 2ex a}"},
        {TableOf("rowspacing='1ex 3ex'", TableRows("a|b|c")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 0em a\\\\[1ex] b\\\\[3ex] c}"},
        // Two or more column spacings alternate; the third is not used.
        {TableOf("columnspacing='1em 2em 3em'", TableRows("abc")),
         "\\matrix[..]{\\textmatrix \\oddcolspacing 1em \\evencolspacing 2em \\rowspacing 1ex a & b & c}"},
        // Rules between rows and columns, the last value repeating.
        {TableOf("rowlines='solid none'", TableRows("a|b|c|d")), plain + "a\\\\ \\hline b\\\\ c\\\\ d}"},
        {TableOf("columnlines='solid dashed'", TableRows("abc")),
         "\\matrix[..ccc|c:c]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b & c}"},
        {TableOf("frame='solid'", TableRows("ab|cd")),
         "\\matrix[..cc|cc|]{\\textmatrix \\colspacing 0.8em "
         "\\rowspacing 1ex \\hline a & b\\\\ c & d\\\\ \\hline }"},
        {TableOf("frame='none'", TableRows("a")), plain + "a}"},
        // Vertical alignment: a row number wins over the keyword.
        {TableOf("align='bottom'", TableRows("a")),
         "\\matrix[..cb]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a}"},
        {TableOf("align='top 2'", TableRows("a|b|c")), plain + "a\\\\ b\\\\ c}"},
        {TableOf("align='center -1'", TableRows("a|b")),
         "\\matrix[..cb]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a\\\\ b}"},
        {TableOf("align='axis'", TableRows("a")), plain + "a}"},
        {TableOf("align='baseline -2'", TableRows("a|b")),
         "\\matrix[..ct]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a\\\\ b}"},
        // An enclosing mstyle hands its table attributes down.
        {QStringLiteral("<math><mstyle columnalign='right'><mtable>") + TableRows("a") +
             QStringLiteral("</mtable></mstyle></math>"),
         "\\matrix[..r]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a}"},
    };
    // SCOPED_TRACE prints the MathML of a failing case, so the failure message shows which table
    // went wrong.
    for (const TTableCase& test : cases) {
        SCOPED_TRACE(test.MathML.toStdString());
        EXPECT_EQ(ReadTableMathML(test.MathML).toStdString(), test.Native.toStdString());
    }
}

TEST(EqSyntaxMathMLTables, RowsCellsAndTheirAttributes)
{
    // Covers what is kept inside mtable and mtr. Only mtr or mlabeledtr rows and their mtd cells
    // become matrix content; any other element at those levels is passed over. Colours go to the
    // cells, and an menclose directly around the table turns into partial borders.
    const TTableCase cases[] = {
        // The label of a labelled row is dropped; other children of tables and rows are ignored.
        {TableOf("", QStringLiteral(
                         "<mlabeledtr><mtd><mtext>(1)</mtext></mtd><mtd><mi>a</mi></mtd><mtd><mi>b</mi>"
                         "</mtd></mlabeledtr>")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b}"},
        {TableOf("",
                 QStringLiteral("<mi>x</mi><mtd><mi>y</mi></mtd><mtr><mi>z</mi><mtd><mi>a</mi></mtd></mtr>")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a}"},
        // Empty cells stay empty, an alignment on one included.
        {TableOf("", QStringLiteral("<mtr><mtd></mtd><mtd columnalign='left'/><mtd><mi>x</mi></mtd></mtr>")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex  &  & x}"},
        // A row's colour reaches the cells without their own.
        {TableOf("",
                 QStringLiteral("<mtr mathcolor='red'><mtd><mi>a</mi></mtd><mtd mathcolor='blue'><mi>b</mi>"
                                "</mtd></mtr>")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex \\color{red} a & \\color{blue} b}"},
        {TableOf("mathcolor='red'", TableRows("a")),
         "\\color{red} \\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a}"},
        {QStringLiteral("<math><mtable/></math>"),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex }"},
        // The matrix writer's partial borders: sides of an menclose around the table.
        {QStringLiteral("<math><menclose notation='left top'><mtable>") + TableRows("ab") +
             QStringLiteral("</mtable></menclose></math>"),
         "\\matrix[..cc|cc]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex \\hline a & b}"},
        {QStringLiteral("<math><menclose notation='bottom'><mtable rowspacing='1ex 2ex'>") +
             TableRows("a|b") + QStringLiteral("</mtable></menclose></math>"),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 0em a\\\\[1ex] b\\\\[2ex] \\hline }"},
    };
    // Each case runs through the same FromMathML path as the attribute cases above.
    for (const TTableCase& test : cases) {
        SCOPED_TRACE(test.MathML.toStdString());
        EXPECT_EQ(ReadTableMathML(test.MathML).toStdString(), test.Native.toStdString());
    }
}

TEST(EqSyntaxMathMLTables, InvalidValuesNameTheAttribute)
{
    // Each bad value stops the read, and the message names the attribute and the value. In "left
    // up", the message shows the two blanks as one, so the value is reported as split into words
    // rather than as written.
    const TTableCase cases[] = {
        {TableOf("align='middle'", TableRows("a")), "Invalid attribute align value \"middle\""},
        {TableOf("align=''", TableRows("a")), "Invalid attribute align value \"\""},
        {TableOf("align='top x'", TableRows("a")), "Invalid attribute align value \"top x\""},
        {TableOf("", TableRows("a", " columnalign='left  up'")),
         "Invalid attribute columnalign value \"left up\""},
        {TableOf("", QStringLiteral("<mtr><mtd columnalign='justify'/></mtr>")),
         "Invalid attribute columnalign value \"justify\""},
        {TableOf("rowlines='dotted'", TableRows("a")), "Invalid attribute rowlines value \"dotted\""},
        {TableOf("", QStringLiteral("<mtr mathcolor='nocolour'><mtd><mi>a</mi></mtd></mtr>")),
         "Invalid color \"nocolour\""},
    };
    // Runs each error case the same way; the expected text here is the error message itself.
    for (const TTableCase& test : cases) {
        SCOPED_TRACE(test.MathML.toStdString());
        EXPECT_EQ(ReadTableMathML(test.MathML).toStdString(), test.Native.toStdString());
    }
}

TEST(EqSyntaxMathMLTables, TheMatrixWritersFencesAndEmptyCellsReadBack)
{
    // Builds the stretchy fence that the matrix writer emits. It carries mme-texclass and
    // fence='true' but no form attribute. That missing form is what marks a fence as one of ours.
    const auto fence = [](const char* AClass, const char* AChar) {
        return QStringLiteral("<mo mme-texclass='%1' fence='true' stretchy='true'>%2</mo>")
            .arg(QLatin1String(AClass), QLatin1String(AChar));
    };
    // A one-row table of two cells, shared by every fence case below.
    const QString table = QStringLiteral("<mtable>") + TableRows("ab") + QStringLiteral("</mtable>");
    // A table counts as the matrix's own delimiters only when three things hold: the mrow carries
    // class inner or open, its fences carry our class, and the fences have no form. If any of
    // these is missing, the fences and the table stay separate atoms in a row, as the later cases
    // show.
    const TTableCase cases[] = {
        // A fenced table of the class inner is a matrix with delimiters; of the class open, cases.
        {QStringLiteral("<math><mrow mme-texclass='inner'>") + fence("open", "(") + table +
             fence("close", ")") + QStringLiteral("</mrow></math>"),
         "\\matrix{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b}"},
        {QStringLiteral("<math><mrow mme-texclass='open'>") + fence("open", "{") + table +
             QStringLiteral(
                 "<mo mme-texclass='close' fence='true' stretchy='true' symmetric='true'/></mrow></math>"),
         "\\case{\\colspacing 0.8em \\rowspacing 1ex a & b}"},
        {QStringLiteral("<math><mrow mme-texclass='inner'>") + fence("open", "[") +
             QStringLiteral("<menclose notation='left'>") + table + QStringLiteral("</menclose>") +
             fence("close", "]") + QStringLiteral("</mrow></math>"),
         "\\matrix[\\[ \\] cc|cc]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b}"},
        // Other rows around a table stay rows: fences with a form, or no class of ours. Our
        // classed fences without a form are the ones that stretch on either side.
        {QStringLiteral("<math><mrow>") + fence("open", "(") + table + fence("close", ")") +
             QStringLiteral("</mrow></math>"),
         "\\stretchfenced( \\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b} "
         "\\stretchfenced)"},
        {QStringLiteral(
             "<math><mrow mme-texclass='inner'><mo fence='true' stretchy='true' form='prefix'>(</mo>") +
             table + fence("close", ")") + QStringLiteral("</mrow></math>"),
         "\\mathinner{\\left( \\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex a & b} "
         "\\stretchfenced)}"},
        {QStringLiteral("<math><mrow mme-texclass='inner'>") + fence("open", "(") +
             QStringLiteral("<menclose notation='circle'>") + table + QStringLiteral("</menclose>") +
             fence("close", ")") + QStringLiteral("</mrow></math>"),
         "\\mathinner{\\stretchfenced( \\boxed[c]{\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing "
         "1ex "
         "a & b}} \\stretchfenced)}"},
        // A cell holding an empty row is there, though empty; an empty mtd is a missing cell.
        {TableOf("", QStringLiteral("<mtr><mtd><mrow/></mtd><mtd/></mtr>")),
         "\\matrix[..]{\\textmatrix \\colspacing 0.8em \\rowspacing 1ex {} & }"},
    };
    // Compares the native text of each case, or its error, with the expected string.
    for (const TTableCase& test : cases) {
        SCOPED_TRACE(test.MathML.toStdString());
        EXPECT_EQ(ReadTableMathML(test.MathML).toStdString(), test.Native.toStdString());
    }
}
