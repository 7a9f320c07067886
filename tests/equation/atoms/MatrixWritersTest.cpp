/*
 * Checks what a matrix atom writes as LaTeX in native, classic and MathJax flavours, as MathML in
 * plain and office style, as OMML and as plain text. Small helpers turn short strings into cells
 * and rows, and MatrixGrid2x2 and AlignEnvironmentMatrix build common shapes. TMatrixEquation
 * places a matrix as the only item of a top list for cases where that placement changes the
 * output. The golden test reads its cases from a data file and builds each one by name, while the
 * other tests keep their expected texts inline, often one per flavour. Several tests compare
 * output before and after changes that must not show in any writer, such as spacing corrections or
 * generated columns.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/SpaceAtoms.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A cell from its text: one letter, or a list of letters and the operators "=" and "+".
TMathAtomPtr MatrixCellOf(const QString& AText)
{
    // "=" becomes a relation operator and "+" a binary operator; every other character, digits
    // included, becomes a letter atom.
    const auto atom = [](QChar AChar) -> TMathAtomPtr {
        if (AChar == u'=')
            return std::make_unique<TMathOperatorAtom>(nullptr, U'=', macRel);
        if (AChar == u'+')
            return std::make_unique<TMathOperatorAtom>(nullptr, U'+', macBin);
        return std::make_unique<TMathAlphaAtom>(nullptr, char32_t(AChar.unicode()));
    };
    // A single character gives a bare atom, so "a" is one atom while "=y" is a list of two. An
    // empty text skips this and gives an empty list.
    if (AText.size() == 1)
        return atom(AText.front());
    auto list = std::make_unique<TMathAtomList>();
    for (const QChar c : AText)
        list->AddAtom(atom(c));
    return list;
}

// A row of cells, "_" standing for an empty cell.
TMathMatrixRow* AddMatrixCells(TMathMatrixAtom& AMatrix, const QStringList& ACells,
                               const TTeXSize& AExtraSpace = TTeXSize::Default())
{
    // The extra space belongs to the new row, and LaTeX writes it at the break before that row, as
    // "a\\[3pt] b" in RowsCarryTheirBreaksRulesAndShoves shows.
    TMathMatrixRow* row = AMatrix.AddRow(AExtraSpace);
    for (const QString& cell : ACells)
        AMatrix.AddColumnToRow(row, cell == QStringLiteral("_") ? nullptr : MatrixCellOf(cell));
    return row;
}

std::unique_ptr<TMathMatrixAtom> MatrixGrid2x2(char32_t ALeft, char32_t ARight, TMatrixProducer AProducer)
{
    auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, ALeft, ARight, false, AProducer);
    AddMatrixCells(*matrix, {QStringLiteral("a"), QStringLiteral("b")});
    AddMatrixCells(*matrix, {QStringLiteral("c"), QStringLiteral("d")});
    return matrix;
}

// As the align environment builds it: right and left columns in six pairs, odd pairs without
// space, spacing corrections after filling.
std::unique_ptr<TMathMatrixAtom> AlignEnvironmentMatrix()
{
    // Zero for both delimiters means none; false means the matrix is not a cases construct.
    auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, 0, 0, false, mpTeXEnvAlign);
    matrix->SetDefAlign(aaRight);
    // Odd pairs get zero shift and gap and even pairs 2em, which MathML writes as the alternating
    // column spacing "0em 2em".
    matrix->SetOddHorzShift(TTeXSize::GetSize(0, sdEm));
    matrix->SetOddHorzGap(TTeXSize::GetSize(0, sdEm));
    matrix->SetEvenHorzShift(TTeXSize::GetSize(2, sdEm));
    matrix->SetEvenHorzGap(TTeXSize::GetSize(2, sdEm));
    // Twelve definitions, right then left in each pair, although the rows fill only two columns.
    for (int i = 0; i < 6; ++i) {
        matrix->Columns().AddColumnDef(aaRight, true);
        matrix->Columns().AddColumnDef(aaLeft, true);
    }
    AddMatrixCells(*matrix, {QStringLiteral("x"), QStringLiteral("=y")});
    AddMatrixCells(*matrix, {QStringLiteral("a"), QStringLiteral("=b+c")});
    // Runs once the cells are in place. Afterwards the first cell of each row is a list ending in
    // a spacing-correction atom, so the lone "x" becomes a list of two;
    // SpacingCorrectionsAreNeverWritten checks that no writer outputs it.
    matrix->CorrectSpacing();
    return matrix;
}

// The only item of an equation's top list.
struct TMatrixEquation
{
    TMathAtomList List;
    TMathMatrixAtom* Matrix = nullptr;

    // The raw pointer is taken before ownership moves into List. It stays valid while the equation
    // lives, because moving a unique_ptr does not move the object it points to.
    explicit TMatrixEquation(std::unique_ptr<TMathMatrixAtom> AMatrix) : Matrix(AMatrix.get())
    {
        List.AddAtom(std::move(AMatrix));
    }
};

// Texts as standard strings, which the test output shows readably.
std::string WrittenLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    // The defines and packages the text needs are collected into these lists, which the tests
    // drop.
    return AAtom.ToLatex(false, AMode, defines, packages).toStdString();
}

std::string WrittenOmml(TMathAtom& AAtom)
{
    return AAtom.ToOMML(nullptr, false, false, QStringLiteral("Latin Modern Math"), 24).toStdString();
}

std::string WrittenMathML(TMathAtom& AAtom, bool AOfficeStyle = false)
{
    return AAtom.ToMathML(false, AOfficeStyle).toStdString();
}

TLatexCompartibleMode LatexModeOfFlavour(const QString& AFlavour)
{
    if (AFlavour == QStringLiteral("classic-body"))
        return lcmClassic;
    // Any flavour other than "classic-body" and "mathjax" maps to native, so a misspelt flavour is
    // checked as native.
    return AFlavour == QStringLiteral("mathjax") ? lcmMathJax : lcmNative;
}

// The golden cases, built through the model as their LaTeX column describes them; the
// bracket case is the pmatrix after its left delimiter was changed.
std::unique_ptr<TMatrixEquation> GoldenMatrixCase(const QString& AName)
{
    // Keyed by the names in the data file's first column; each call builds a fresh matrix.
    const std::map<QString, std::function<std::unique_ptr<TMathMatrixAtom>()>> builders = {
        {QStringLiteral("pmatrix"),
         [] {
             return MatrixGrid2x2(U'(', U')', mpTeXEnvPMatrix);
         }},
        {QStringLiteral("pmatrix-left-bracket"),
         [] {
             // Only the left delimiter changes; the producer stays pmatrix.
             auto matrix = MatrixGrid2x2(U'(', U')', mpTeXEnvPMatrix);
             matrix->SetLeftDelimiter(U'[');
             return matrix;
         }},
        {QStringLiteral("align"), AlignEnvironmentMatrix},
        {QStringLiteral("array"),
         [] {
             auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, 0, 0, false, mpTeXEnvArray);
             matrix->SetVAlign(maTopRow);
             // Rules stand before and between the two definitions. The second row holds three
             // cells, one more than defined, and a solid rule separates the rows.
             matrix->SetStrickColsDefinition(true);
             matrix->Columns().AddColumnLine(mlsSolidLine);
             matrix->Columns().AddColumnDef(aaLeft, true);
             matrix->Columns().AddColumnLine(mlsDashLine);
             matrix->Columns().AddColumnDef(aaCenter, true);
             AddMatrixCells(*matrix, {QStringLiteral("a"), QStringLiteral("b")});
             matrix->AddLine(mlsSolidLine, TTeXSize::Default());
             AddMatrixCells(*matrix, {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
             return matrix;
         }},
        {QStringLiteral("multline"),
         [] {
             auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, 0, 0, false, mpTeXEnvMultline);
             AddMatrixCells(*matrix, {QStringLiteral("a")});
             // Rows two and three get their own alignment. SetMultlineAlign is called last, once
             // all four rows exist.
             AddMatrixCells(*matrix, {QStringLiteral("b")})->SetRowAlign(aaRight);
             AddMatrixCells(*matrix, {QStringLiteral("c")})->SetRowAlign(aaLeft);
             AddMatrixCells(*matrix, {QStringLiteral("d")});
             matrix->SetMultlineAlign();
             return matrix;
         }},
    };
    const auto builder = builders.find(AName);
    // An unknown name gives null, which the golden test reports along with that name.
    if (builder == builders.end())
        return nullptr;
    return std::make_unique<TMatrixEquation>(builder->second());
}

} // namespace

TEST(EqAtomsMatrixWriters, GoldenConstructsAreWrittenBackPerFlavour)
{
    // The data directory comes from a string-literal macro joined to the relative path.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/equation/matrix_roundtrip.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    int checked = 0;
    // Starts at 1 to skip the header line; empty lines are skipped too, such as the one after a
    // trailing newline.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        // i + 1 is the line's number in the file, counted from 1.
        SCOPED_TRACE(QStringLiteral("matrix_roundtrip.tsv line %1").arg(i + 1).toStdString());
        const QStringList columns = lines[i].split(u'\t');
        // Of the four tab-separated columns, the test uses the name in column 0, the flavour in
        // column 2 and the expected LaTeX in column 3.
        ASSERT_EQ(columns.size(), 4);
        const std::unique_ptr<TMatrixEquation> equation = GoldenMatrixCase(columns[0]);
        ASSERT_TRUE(equation) << columns[0].toStdString();
        // Only LaTeX is compared, written from the matrix itself rather than from the list that
        // holds it.
        EXPECT_EQ(WrittenLatex(*equation->Matrix, LatexModeOfFlavour(columns[2])), columns[3].toStdString());
        ++checked;
    }
    // At least one case must run, so an empty or header-only file fails instead of passing.
    EXPECT_GT(checked, 0);
}

TEST(EqAtomsMatrixWriters, ProducerFallsBackWhenTheShapeChanged)
{
    struct Case
    {
        const char* Name;
        std::function<void(TMathMatrixAtom&)> Change;
        bool Whole;
        const char* Native;
        const char* Classic;
        const char* MathJax;
    };
    const Case cases[] = {
        {"align inside a larger formula",
         {},
         false,
         "\\begin{align} x & = y\\\\ a & = b + c \\end{align}",
         "\\begin{alignedat}{6} x & = y\\\\ a & = b + c \\end{alignedat}",
         "\\begin{align} x & = y\\\\ a & = b + c \\end{align}"},
        {"align with the columns changed",
         [](TMathMatrixAtom& AMatrix) { AMatrix.Columns().Item(1)->SetAlign(aaCenter); }, true,
         "\\matrix[..rcrcrlrlrlrlrl]{\\oddcolshift 0em \\oddcolspacing 0em \\evencolshift 2em "
         "\\evencolspacing 2em x & = y\\\\ a & = b + c}",
         "\\begin{array}{rcrlrlrlrlrl} x & = y\\\\ a & = b + c \\end{array}",
         "\\begin{array}{rcrlrlrlrlrl} x & = y\\\\ a & = b + c \\end{array}"},
        {"align raised to its top row", [](TMathMatrixAtom& AMatrix) { AMatrix.SetVAlign(maTopRow); }, true,
         "\\begin{alignedat}[t]{6} \\oddcolshift 0em \\oddcolspacing 0em \\evencolshift 2em "
         "\\evencolspacing 2em x & = y\\\\ a & = b + c \\end{alignedat}",
         "\\begin{alignedat}[t]{6} x & = y\\\\ a & = b + c \\end{alignedat}",
         "\\begin{alignedat}[t]{6} x & = y\\\\ a & = b + c \\end{alignedat}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        std::unique_ptr<TMathMatrixAtom> matrix = AlignEnvironmentMatrix();
        // An empty Change leaves the align matrix as built.
        if (test.Change)
            test.Change(*matrix);
        // Taken before the matrix may move into an equation; the object stays where it is, so the
        // reference remains valid in both branches.
        TMathMatrixAtom& written = *matrix;
        std::unique_ptr<TMatrixEquation> equation;
        // Whole puts the matrix alone in a top list; otherwise it has no owning list. Alone in no
        // list, native and MathJax still write align while classic writes alignedat. Changed
        // columns make every flavour fall back, and the top-row case writes alignedat[t]
        // everywhere, with native also stating the spacing.
        if (test.Whole)
            equation = std::make_unique<TMatrixEquation>(std::move(matrix));
        EXPECT_EQ(WrittenLatex(written, lcmNative), test.Native);
        EXPECT_EQ(WrittenLatex(written, lcmClassic), test.Classic);
        EXPECT_EQ(WrittenLatex(written, lcmMathJax), test.MathJax);
    }
}

TEST(EqAtomsMatrixWriters, RowsCarryTheirBreaksRulesAndShoves)
{
    // Captured by reference in the Fill lambdas, and lives until the loop ends.
    const TTeXSize points3 = TTeXSize::GetSize(3, sdPoint);
    struct Case
    {
        const char* Name;
        TMatrixProducer Producer;
        std::function<void(TMathMatrixAtom&)> Fill;
        const char* Native;
        const char* Classic;
        const char* MathJax;
    };
    const Case cases[] = {
        {"extra space of a row", mpTeXEnvMatrix,
         [&](TMathMatrixAtom& AMatrix) {
             AddMatrixCells(AMatrix, {QStringLiteral("a")});
             AddMatrixCells(AMatrix, {QStringLiteral("b")}, points3);
         },
         "\\begin{matrix} a\\\\[3pt] b \\end{matrix}", "\\begin{matrix} a\\\\[3pt] b \\end{matrix}",
         "\\begin{matrix} a\\\\[3pt] b \\end{matrix}"},
        {"extra space after a rule", mpTeXEnvMatrix,
         [&](TMathMatrixAtom& AMatrix) {
             AddMatrixCells(AMatrix, {QStringLiteral("a")});
             AMatrix.AddLine(mlsSolidLine, TTeXSize::Default());
             AddMatrixCells(AMatrix, {QStringLiteral("b")}, points3);
         },
         "\\begin{matrix} a\\\\ \\hline \\\\[3pt] b \\end{matrix}",
         "\\begin{matrix} a\\\\ \\hline \\\\[3pt] b \\end{matrix}",
         "\\begin{matrix} a\\\\ \\hline \\\\[3pt] b \\end{matrix}"},
        {"base-line multiples", mpTeXEnvMatrix,
         [](TMathMatrixAtom& AMatrix) {
             AddMatrixCells(AMatrix, {QStringLiteral("a")});
             // Native and classic keep the base-line multiple, while MathJax receives an em value
             // instead.
             AddMatrixCells(AMatrix, {QStringLiteral("b")}, TTeXSize::GetEntity(1.5, mcBaseLineHeight));
         },
         "\\begin{matrix} a\\\\[1.5\\baselineskip] b \\end{matrix}",
         "\\begin{matrix} a\\\\[1.5\\baselineskip] b \\end{matrix}",
         "\\begin{matrix} a\\\\[1.758544921875em] b \\end{matrix}"},
        {"dashed, dotted and coloured rules", mpTeXEnvMatrix,
         [](TMathMatrixAtom& AMatrix) {
             // Classic writes every rule here as \hline. MathJax keeps the dashed ones and writes
             // dotted and coloured rules as \hline. Native names each kind and gives colour and
             // thickness as arguments, with 0x0000FF written as red and clMathDefault as default.
             // The no-line rule writes nothing, which leaves a doubled space before \end.
             AddMatrixCells(AMatrix, {QStringLiteral("a")});
             AMatrix.AddLine(mlsDashLine, TTeXSize::Default());
             AddMatrixCells(AMatrix, {QStringLiteral("b")});
             AMatrix.AddLine(mlsDotLine, TTeXSize::Default());
             AMatrix.AddLineEx(mlsSolidLine, TTeXSize::Default(), 0x0000FF, TTeXSize::Default());
             AMatrix.AddLineEx(mlsDashLine, TTeXSize::GetSize(2, sdPoint), clMathDefault,
                               TTeXSize::Default());
             AMatrix.AddLine(mlsNoLine, TTeXSize::Default());
         },
         "\\begin{matrix} a\\\\ \\hdashline b\\\\ \\hdotline \\hlinex[red]{default} \\hdashlinex{2pt}  "
         "\\end{matrix}",
         "\\begin{matrix} a\\\\ \\hline b\\\\ \\hline \\hline \\hline  \\end{matrix}",
         "\\begin{matrix} a\\\\ \\hdashline b\\\\ \\hline \\hline \\hdashline  \\end{matrix}"},
        {"row alignments outside multline", mpTeXEnvGather,
         [](TMathMatrixAtom& AMatrix) {
             // Native writes the row alignments as \shoveleft and \shoveright. Classic falls back
             // to a one-column array, and MathJax drops them.
             AMatrix.SetHorzShift(TTeXSize::GetSize(1, sdEm));
             AMatrix.SetHorzGap(TTeXSize::GetSize(1, sdEm));
             AddMatrixCells(AMatrix, {QStringLiteral("a")})->SetRowAlign(aaLeft);
             AddMatrixCells(AMatrix, {QStringLiteral("b")})->SetRowAlign(aaRight);
         },
         "\\begin{gather} \\shoveleft a\\\\ \\shoveright b \\end{gather}",
         "\\begin{array}{c} a\\\\ b \\end{array}", "\\begin{gather} a\\\\ b \\end{gather}"},
        {"cells with lists, scripts and gaps", mpTeXEnvMatrix,
         [](TMathMatrixAtom& AMatrix) {
             // The empty cell writes nothing between its separators, and the scripted list is
             // braced as {c d}^{2}.
             TMathMatrixRow* row = AddMatrixCells(AMatrix, {QStringLiteral("a+b"), QStringLiteral("_")});
             TMathAtomPtr scripted = MatrixCellOf(QStringLiteral("cd"));
             scripted->AddSuperscript(MatrixCellOf(QStringLiteral("2")));
             AMatrix.AddColumnToRow(row, std::move(scripted));
         },
         "\\begin{matrix} a + b &  & {c d}^{2} \\end{matrix}",
         "\\begin{matrix} a + b &  & {c d}^{2} \\end{matrix}",
         "\\begin{matrix} a + b &  & {c d}^{2} \\end{matrix}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // On the stack, with no delimiters and the cases flag off; only the producer differs
        // between cases.
        TMathMatrixAtom matrix(nullptr, 0, 0, false, test.Producer);
        test.Fill(matrix);
        EXPECT_EQ(WrittenLatex(matrix, lcmNative), test.Native);
        EXPECT_EQ(WrittenLatex(matrix, lcmClassic), test.Classic);
        EXPECT_EQ(WrittenLatex(matrix, lcmMathJax), test.MathJax);
    }
}

TEST(EqAtomsMatrixWriters, NativeTextStatesWhatTheConstructDoesNotImply)
{
    struct Case
    {
        const char* Name;
        std::function<std::unique_ptr<TMathMatrixAtom>()> Build;
        const char* Native;
    };
    const Case cases[] = {
        {"bracket delimiters of the matrix command", [] { return MatrixGrid2x2(U'[', U']', mpTeXCmdMatrix); },
         "\\matrix[\\[ \\] ]{a & b\\\\ c & d}"},
        {"cases command with its own settings",
         [] {
             // The right delimiter is zero, and the expected option text carries the brace, a dot
             // and the left alignment.
             auto matrix = MatrixGrid2x2(U'{', 0, mpTeXCmdCase);
             matrix->SetDefAlign(aaLeft);
             matrix->SetStyleConversion(mscText);
             return matrix;
         },
         "\\case[\\{ .l]{a & b\\\\ c & d}"},
        {"top row and strict columns with a dotted rule",
         [] {
             auto matrix = MatrixGrid2x2(U'(', U')', mpTeXCmdMatrix);
             matrix->SetVAlign(maTopRow);
             matrix->SetStrickColsDefinition(true);
             matrix->Columns().AddColumnDef(aaLeft, true);
             matrix->Columns().AddColumnLine(mlsDotLine);
             matrix->Columns().AddColumnDef(aaDefault, true);
             return matrix;
         },
         "\\matrix[()ct*l.c]{a & b\\\\ c & d}"},
        {"spacing, style and placeholders of a pmatrix",
         [] {
             auto matrix = MatrixGrid2x2(U'(', U')', mpTeXEnvPMatrix);
             matrix->SetStyleConversion(mscText);
             matrix->SetHorzGap(TTeXSize::GetSize(3, sdPoint));
             matrix->SetRowShift(TTeXSize::GetEntity(1.5, mcBaseLineHeight));
             matrix->SetLineThickness(TTeXSize::GetSize(1, sdPoint));
             matrix->SetShowPlaceholders(false);
             return matrix;
         },
         "\\begin{pmatrix} \\textmatrix \\colspacing 3pt \\rowshift 1.5\\baselineskip \\linethick 1pt "
         "\\hideplaceholders a & b\\\\ c & d \\end{pmatrix}"},
        {"odd and even spacing as the command implies",
         [] {
             auto matrix = MatrixGrid2x2(U'(', U')', mpTeXCmdMatrix);
             matrix->SetOddEvenColsSpacing(true);
             return matrix;
         },
         "\\matrix{\\oddevencolspacing a & b\\\\ c & d}"},
        {"rule colours of an array",
         [] {
             auto matrix = MatrixGrid2x2(0, 0, mpTeXEnvArray);
             matrix->SetStrickColsDefinition(true);
             matrix->Columns().AddColumnDef(aaCenter, true);
             matrix->Columns().AddColumnLine(mlsSolidLine);
             matrix->Columns().AddColumnDef(aaCenter, true);
             matrix->Columns().AddColumnLine(mlsSolidLine);
             // Index 1 selects the second rule, which native writes as \columnline with 2; the
             // expected text names 0x0000FF red and the matrix colour 0xFF0000 blue.
             matrix->Columns().SetColumnLineStyle(1, 0x0000FF, TTeXSize::GetSize(2, sdPoint));
             matrix->SetLineColorAsTextColor(false);
             matrix->SetLineColorValue(0xFF0000);
             return matrix;
         },
         "\\begin{array}{c|c|} \\matrixlinecolor{blue} \\columnline[red]{2}{2pt} a & b\\\\ c & d "
         "\\end{array}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        std::unique_ptr<TMathMatrixAtom> matrix = test.Build();
        EXPECT_EQ(WrittenLatex(*matrix, lcmNative), test.Native);
    }
}

TEST(EqAtomsMatrixWriters, SpacingCorrectionsAreNeverWritten)
{
    std::unique_ptr<TMathMatrixAtom> corrected = AlignEnvironmentMatrix();
    // Points into the corrected matrix, whose cells must stay untouched by every writer called
    // below.
    const auto* firstCell =
        dynamic_cast<const TMathAtomList*>(static_cast<const TMathMatrixRow&>(*corrected->Rows()[0]).Cell(0));
    ASSERT_TRUE(firstCell);
    ASSERT_EQ(firstCell->Count(), 2);

    auto plain = std::make_unique<TMathMatrixAtom>();
    // Assign copies the corrected matrix, corrections included, into plain; the loop then strips
    // the corrections from the copy.
    plain->Assign(*corrected);
    // Every entry is a row, since the align builder adds no rules, so the static_cast holds.
    for (const TMathMatrixBaseRowPtr& entry : plain->Rows()) {
        auto* list = dynamic_cast<TMathAtomList*>(static_cast<TMathMatrixRow&>(*entry).Cell(0));
        ASSERT_TRUE(list);
        // Removes the last atom of each row's first cell, which is the spacing correction.
        list->DeleteAtoms(list->Count() - 1, 1);
    }
    for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax})
        EXPECT_EQ(WrittenLatex(*corrected, mode), WrittenLatex(*plain, mode));
    EXPECT_EQ(WrittenMathML(*corrected), WrittenMathML(*plain));
    EXPECT_EQ(WrittenOmml(*corrected), WrittenOmml(*plain));
    EXPECT_EQ(corrected->ToText().toStdString(), plain->ToText().toStdString());
    // Writing leaves the corrections in place.
    ASSERT_EQ(firstCell->Count(), 2);
    EXPECT_TRUE(static_cast<const TMathSpaceAtom&>(*firstCell->List().back()).SpacingCorrection());
}

TEST(EqAtomsMatrixWriters, MathMLTableCarriesAlignmentsLinesAndFences)
{
    std::unique_ptr<TMathMatrixAtom> pmatrix = MatrixGrid2x2(U'(', U')', mpTeXEnvPMatrix);
    const std::string table =
        "<mtable align=\"center\" displaystyle=\"true\" columnalign=\"center\" "
        "rowlines=\"none\" rowspacing=\"0.2em\" columnspacing=\"1em\"><mtr><mtd><mi>a</mi>"
        "</mtd><mtd><mi>b</mi></mtd></mtr><mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd>"
        "</mtr></mtable>";
    // Plain MathML wraps the table in an inner mrow with stretchy open and close operators; office
    // style uses mfenced with the delimiters as attributes. The table text is the same in both.
    EXPECT_EQ(
        WrittenMathML(*pmatrix),
        "<mrow mme-texclass=\"inner\"><mo mme-texclass=\"open\" fence=\"true\" stretchy=\"true\">(</mo>" +
            table + "<mo mme-texclass=\"close\" fence=\"true\" stretchy=\"true\">)</mo></mrow>");
    EXPECT_EQ(WrittenMathML(*pmatrix, true), "<mfenced open=\"(\" close=\")\">" + table + "</mfenced>");

    // Built with the cases flag off, so being a cases environment alone does not make the row an
    // opening.
    auto cases = MatrixGrid2x2(U'{', 0, mpTeXEnvCases);
    cases->SetDefAlign(aaLeft);
    // A missing right delimiter still gives a closing operator, empty and symmetric, and an empty
    // close attribute in office style.
    EXPECT_NE(WrittenMathML(*cases).find("columnalign=\"left\""), std::string::npos);
    EXPECT_NE(WrittenMathML(*cases).find("<mo mme-texclass=\"close\" fence=\"true\" stretchy=\"true\" "
                                         "symmetric=\"true\"></mo></mrow>"),
              std::string::npos);
    EXPECT_NE(WrittenMathML(*cases, true).find("<mfenced open=\"{\" close=\"\">"), std::string::npos);
    // The fenced row carries the matrix's class: a cases construct is an opening.
    EXPECT_EQ(WrittenMathML(*cases).rfind("<mrow mme-texclass=\"inner\">", 0), 0u);
    cases->SetIsCases(true);
    EXPECT_EQ(WrittenMathML(*cases).rfind("<mrow mme-texclass=\"open\">", 0), 0u);
}

TEST(EqAtomsMatrixWriters, MathMLRulesBecomeLinesFrameOrEnclosure)
{
    struct Case
    {
        const char* Name;
        const char* Columns;
        const char* Rows;
        const char* Expected;
        bool Enclosed;
    };
    // Columns: "c" a content column, "|" a solid, ":" a dashed rule; rows: "r" a row of two
    // cells, "|" and ":" rules.
    const Case cases[] = {
        {"solid rules on all four sides", "|cc|", "|rr|", "frame=\"solid\"", false},
        {"dashed rules on all four sides", ":cc:", ":rr:", "frame=\"dashed\"", false},
        {"rules left and right only", "|cc|", "rr", "<menclose notation=\"left right\"><mtable", true},
        {"a rule above only", "cc", "|rr", "<menclose notation=\"top\"><mtable", true},
        {"inner column rules", "c|c:c", "rr", "columnlines=\"solid dashed\"", false},
        {"inner row rules", "cc", "r|rr", "rowlines=\"solid none\"", false},
        // A rule after the last defined column stands before the cells beyond it.
        {"a rule before surplus cells", "c|", "rr", "columnalign=\"center center\" columnlines=\"solid\"",
         false},
        {"a left border and a rule before surplus cells", "|c|", "rr",
         "<menclose notation=\"left\"><mtable align=\"center\" displaystyle=\"true\" columnalign=\"center "
         "center\" columnlines=\"solid\"",
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TMathMatrixAtom matrix(nullptr, 0, 0, false, mpTeXEnvArray);
        // 'c' adds a centred definition, '|' a solid rule and any other character a dashed rule.
        for (const char* c = test.Columns; *c; ++c) {
            if (*c == 'c')
                matrix.Columns().AddColumnDef(aaCenter, true);
            else
                matrix.Columns().AddColumnLine(*c == '|' ? mlsSolidLine : mlsDashLine);
        }
        // 'r' adds a row of "a" and "b", '|' a solid rule and any other character a dashed rule.
        for (const char* r = test.Rows; *r; ++r) {
            if (*r == 'r')
                AddMatrixCells(matrix, {QStringLiteral("a"), QStringLiteral("b")});
            else
                matrix.AddLine(*r == '|' ? mlsSolidLine : mlsDashLine, TTeXSize::Default());
        }
        const std::string mathml = WrittenMathML(matrix);
        EXPECT_NE(mathml.find(test.Expected), std::string::npos) << mathml;
        // Rules on every side become a frame attribute; rules on only some sides wrap the table in
        // menclose, whose notation lists those sides. Inner rules become columnlines and rowlines.
        EXPECT_EQ(mathml.find("<menclose") != std::string::npos, test.Enclosed) << mathml;
        // A frame is expected only when the table is not enclosed and the column text starts with
        // a rule.
        EXPECT_EQ(mathml.find("frame=") != std::string::npos, !test.Enclosed && test.Columns[0] != 'c')
            << mathml;
    }
}

TEST(EqAtomsMatrixWriters, MathMLSpacingListsFollowExtraSpacesAndOddEvenGaps)
{
    TMathMatrixAtom rows(nullptr, 0, 0, false, mpTeXEnvMatrix);
    AddMatrixCells(rows, {QStringLiteral("a")});
    AddMatrixCells(rows, {QStringLiteral("b")}, TTeXSize::GetSize(3, sdPoint));
    AddMatrixCells(rows, {QStringLiteral("c")});
    // Row b carries 3pt, so the gap before it becomes 0.5em while the gap before c keeps 0.2em.
    EXPECT_NE(WrittenMathML(rows).find("rowspacing=\"0.5em 0.2em\""), std::string::npos);

    std::unique_ptr<TMathMatrixAtom> align = AlignEnvironmentMatrix();
    const std::string mathml = WrittenMathML(*align);
    EXPECT_NE(mathml.find("columnalign=\"right left right left"), std::string::npos);
    // The odd/even gaps become alternating column spacings, aligned with the right and left
    // alignments listed for the pairs.
    EXPECT_NE(mathml.find("columnspacing=\"0em 2em 0em 2em"), std::string::npos);
    EXPECT_NE(mathml.find(" rowspacing=\"0.2em\""), std::string::npos);
}

TEST(EqAtomsMatrixWriters, MathMLKeepsAnEmptyCellApartFromAMissingOne)
{
    TMathMatrixAtom matrix(nullptr, 0, 0, false, mpTeXEnvMatrix);
    TMathMatrixRow* row = AddMatrixCells(matrix, {QStringLiteral("_")});
    matrix.AddColumnToRow(row, std::make_unique<TMathAtomList>());
    // The null cell gives an empty mtd, while the empty list gives an mtd holding an empty mrow.
    EXPECT_NE(WrittenMathML(matrix).find("<mtr><mtd></mtd><mtd><mrow></mrow></mtd></mtr>"),
              std::string::npos);
}

TEST(EqAtomsMatrixWriters, OmmlChoosesMatrixOrEquationArrayWithSchemaOrderedProperties)
{
    struct Case
    {
        const char* Name;
        std::function<void(TMathMatrixAtom&)> Change;
        const char* Expected;
    };
    const Case cases[] = {
        {"bottom row", [](TMathMatrixAtom& AMatrix) { AMatrix.SetVAlign(maBottomRow); },
         "<m:m><m:mPr><m:baseJc m:val=\"bot\"/><m:rSpRule m:val=\"0\"/><m:cGpRule m:val=\"0\"/><m:mcs>"},
        {"row spacing and column gap",
         [](TMathMatrixAtom& AMatrix) {
             AMatrix.SetRowShift(TTeXSize::GetEntity(3, mcBaseLineHeight));
             AMatrix.SetHorzGap(TTeXSize::GetSize(12, sdPoint));
         },
         "<m:rSpRule m:val=\"4\"/><m:cGpRule m:val=\"3\"/><m:rSp m:val=\"6\"/><m:cGp m:val=\"240\"/><m:mcs>"},
        {"one and a half lines",
         [](TMathMatrixAtom& AMatrix) { AMatrix.SetRowShift(TTeXSize::GetEntity(1.5, mcBaseLineHeight)); },
         "<m:rSpRule m:val=\"1\"/><m:cGpRule m:val=\"0\"/><m:mcs>"},
        {"column spacing beyond the gap",
         [](TMathMatrixAtom& AMatrix) {
             AMatrix.SetHorzShift(TTeXSize::GetSize(20, sdPoint));
             AMatrix.SetHorzGap(TTeXSize::GetSize(12, sdPoint));
             AMatrix.SetShowPlaceholders(false);
         },
         "<m:plcHide m:val=\"1\"/><m:rSpRule m:val=\"0\"/><m:cGpRule m:val=\"3\"/><m:cSp m:val=\"160\"/>"
         "<m:cGp m:val=\"240\"/>"},
        {"zero column spacing",
         [](TMathMatrixAtom& AMatrix) {
             AMatrix.SetHorzShift(TTeXSize::Empty());
             AMatrix.SetHorzGap(TTeXSize::Empty());
         },
         "<m:eqArr><m:eqArrPr><m:baseJc m:val=\"center\"/><m:rSpRule m:val=\"0\"/><m:ctrlPr>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Every case starts from the same 2x2 matrix without delimiters. The fragments expect m:m
        // with its properties in a fixed order, and m:eqArr once both column sizes are empty.
        std::unique_ptr<TMathMatrixAtom> matrix = MatrixGrid2x2(0, 0, mpTeXEnvMatrix);
        test.Change(*matrix);
        const std::string omml = WrittenOmml(*matrix);
        EXPECT_NE(omml.find(test.Expected), std::string::npos) << omml;
    }
}

TEST(EqAtomsMatrixWriters, OmmlCasesAndEquationArrays)
{
    // One column of cases without column spacing: an equation array in its brace.
    TMathMatrixAtom cases(nullptr, U'{', 0, true, mpTeXEnvCases);
    cases.SetHorzShift(TTeXSize::Empty());
    cases.SetHorzGap(TTeXSize::Empty());
    AddMatrixCells(cases, {QStringLiteral("a")});
    AddMatrixCells(cases, {QStringLiteral("b")});
    std::string omml = WrittenOmml(cases);
    // The brace becomes an m:d with "{" at the start and an empty end character, holding the
    // equation array directly.
    EXPECT_EQ(omml.rfind("<m:d><m:dPr><m:begChr m:val=\"{\"/><m:endChr m:val=\"\"/><m:grow m:val=\"1\"/>"
                         "<m:shp m:val=\"match\"/></m:dPr><m:e><m:eqArr>",
                         0),
              0u)
        << omml;
    // A vertical rule needs the matrix form, whose rows all hold every column.
    cases.Columns().AddColumnLine(mlsSolidLine);
    // Two left definitions after the rule, while each row has one cell, so every row is padded
    // with an empty m:e for the second column.
    cases.Columns().AddColumnDef(aaLeft, true);
    cases.Columns().AddColumnDef(aaLeft, true);
    omml = WrittenOmml(cases);
    EXPECT_NE(omml.find("<m:count m:val=\"2\"/><m:mcJc m:val=\"left\"/>"), std::string::npos) << omml;
    EXPECT_NE(omml.find("</m:e><m:e></m:e></m:mr>"), std::string::npos) << omml;

    // Cells after the first start at an alignment mark, the last of their run properties.
    TMathMatrixAtom aligned(nullptr, 0, 0, false, mpTeXEnvAlignAt);
    aligned.SetHorzShift(TTeXSize::Empty());
    aligned.SetHorzGap(TTeXSize::Empty());
    AddMatrixCells(aligned, {QStringLiteral("x"), QStringLiteral("y")});
    // Two empty cells; the second is still written as a run that carries the alignment mark and
    // empty text.
    AddMatrixCells(aligned, {QStringLiteral("_"), QStringLiteral("_")});
    omml = WrittenOmml(aligned);
    EXPECT_NE(omml.find("<m:t>x</m:t></m:r><m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/>"
                        "<m:aln m:val=\"1\"/></m:rPr>"),
              std::string::npos)
        << omml;
    EXPECT_NE(omml.find("<m:e><m:r><m:rPr><m:aln m:val=\"1\"/></m:rPr><m:t></m:t></m:r></m:e>"),
              std::string::npos)
        << omml;
}

TEST(EqAtomsMatrixWriters, PlainTextJoinsTheCellsOfEveryRow)
{
    std::unique_ptr<TMathMatrixAtom> matrix = MatrixGrid2x2(U'(', U')', mpTeXEnvPMatrix);
    // Inserts a rule after the first row. The rule and the null cell add nothing, so the text is
    // the letters of the cells in row order.
    matrix->AddLineAfter(0, mlsSolidLine, TTeXSize::Default());
    AddMatrixCells(*matrix, {QStringLiteral("_"), QStringLiteral("e")});
    EXPECT_EQ(matrix->ToText().toStdString(), "abcde");
}

// The layout appends columns for surplus cells; the written texts stay as they were.
TEST(EqAtomsMatrixWriters, GeneratedColumnsLeaveTheTextsAlone)
{
    // Each builder leaves more cells than defined columns. The command matrix defines none, the
    // array defines one, and the eqalign defines one column but has a third row of three cells.
    const std::function<std::unique_ptr<TMathMatrixAtom>()> builders[] = {
        [] { return MatrixGrid2x2(U'(', U')', mpTeXCmdMatrix); },
        [] {
            auto matrix = MatrixGrid2x2(0, 0, mpTeXEnvArray);
            matrix->SetStrickColsDefinition(true);
            matrix->Columns().AddColumnLine(mlsSolidLine);
            matrix->Columns().AddColumnDef(aaLeft, true);
            matrix->Columns().AddColumnLine(mlsSolidLine);
            return matrix;
        },
        [] {
            auto matrix = MatrixGrid2x2(0, 0, mpTeXCmdEqAlign);
            matrix->SetDefAlign(aaRight);
            matrix->Columns().AddColumnDef(aaRight, true);
            AddMatrixCells(*matrix, {QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")});
            return matrix;
        },
    };
    for (const auto& build : builders) {
        std::unique_ptr<TMathMatrixAtom> matrix = build();
        std::vector<std::string> before;
        for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax})
            before.push_back(WrittenLatex(*matrix, mode));
        before.push_back(WrittenMathML(*matrix));
        before.push_back(WrittenOmml(*matrix));
        // Appends definitions with the matrix's default alignment until ColumnsCount reaches
        // GetColCount; every writer must then give the texts it gave before.
        while (matrix->Columns().ColumnsCount() < matrix->GetColCount())
            matrix->Columns().AddColumnDef(matrix->DefAlign(), false);
        std::vector<std::string> after;
        for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax})
            after.push_back(WrittenLatex(*matrix, mode));
        after.push_back(WrittenMathML(*matrix));
        after.push_back(WrittenOmml(*matrix));
        EXPECT_EQ(after, before);
    }
}
