/*
 * Checks how matrix commands and environments are parsed: the rows, rules and row spacing they
 * fill, and the producer, delimiters, alignments and column definitions each one sets. It also
 * covers gap sizes and spacing modes, property commands inside the body, parser errors with their
 * positions, and the written form of the golden matrices. ParseMatrix returns the owning atom list
 * together with a pointer to its single matrix. The Describe helpers reduce a matrix to short
 * strings, so each case is one table row. The error test also runs TParserGroup::CheckSyntax to
 * tell errors raised while lexing from errors raised while building atoms.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/MathColors.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A cell as its text, a list as "{items}", scripts as "^(...)"; "-" for an empty cell.
QString DescribeCell(TMathAtom* AAtom)
{
    // A null cell stands for an empty entry and shows as "-": in "\matrix{&b\\\\}" both the first
    // cell of the first row and the only cell of the second row are null.
    if (!AAtom)
        return QStringLiteral("-");
    QString text;
    // Lists recurse, so nested groups keep their structure: "x+1" gives "{x + 1}", and a cell
    // starting with "^2" gives an empty list "{}" followed by "^(2)".
    if (auto* list = dynamic_cast<TMathAtomList*>(AAtom)) {
        QStringList items;
        for (const TMathAtomPtr& item : list->List())
            items.append(DescribeCell(item.get()));
        text = u'{' + items.join(u' ') + u'}';
    } else {
        // Other atoms contribute only their body text. Scripts are added separately below, and
        // only the superscript is shown.
        text = AAtom->BodyToText();
    }
    if (AAtom->Superscript())
        text += QStringLiteral("^(%1)").arg(DescribeCell(AAtom->Superscript()));
    return text;
}

QString LineMark(TMatrixLineStyle AStyle)
{
    // Any style other than dash or dot, the plain rule included, prints as "==".
    return AStyle == mlsDashLine ? QStringLiteral("--") : AStyle == mlsDotLine ? QStringLiteral("..") : "==";
}

// Rows of cells as "[a b]" ("<" or ">" in front for a shoved row), rules as "==", "--" or
// "..", and a given extra space above an entry as "{size}" after it.
QString DescribeRows(const TMathMatrixAtom& AMatrix)
{
    QStringList entries;
    // Rows and rule lines share one entry list in their order of appearance.
    for (const TMathMatrixBaseRowPtr& entry : AMatrix.Rows()) {
        QString text;
        if (auto* row = dynamic_cast<const TMathMatrixRow*>(entry.get())) {
            QStringList cells;
            for (const TMathAtomPtr& cell : row->Columns())
                cells.append(DescribeCell(cell.get()));
            // A row shoved left gets "<", a row shoved right gets ">", and any other alignment
            // gets nothing.
            text = row->RowAlign() == aaLeft ? QStringLiteral("<") : row->RowAlign() == aaRight ? ">" : "";
            text += u'[' + cells.join(u' ') + u']';
        } else {
            // Every entry that is not a row is treated as a rule line.
            text = LineMark(static_cast<const TMathMatrixLine*>(entry.get())->LineType());
        }
        // A default extra space prints nothing, so "\\[0]" reads the same as a plain break in the
        // expected strings.
        if (!entry->ExtraSpace().IsDefault())
            text += u'{' + entry->ExtraSpace().ToLatex() + u'}';
        entries.append(text);
    }
    return entries.join(u' ');
}

// The definitions as "l", "c", "r", "d" for columns and "|", ":", "." for rules.
QString DescribeColumns(const TMathMatrixAtom& AMatrix)
{
    QString text;
    // Definitions are listed in order, with rules and columns mixed.
    for (const auto& def : AMatrix.Columns().List()) {
        if (def->IsLine())
            text += def->LineStyle() == mlsDashLine ? u':' : def->LineStyle() == mlsDotLine ? u'.' : u'|';
        else
            text += QStringLiteral("dlcr").at(def->Align());
    }
    return text;
}

QString Delimiter(char32_t AChar)
{
    // A zero character means no delimiter and prints as "0", so a fenceless matrix shows "00".
    return AChar ? QString::fromUcs4(&AChar, 1) : QStringLiteral("0");
}

// Producer, delimiters, default and vertical alignment, cell style, cases flag and columns
// ("*" in front when they are strict).
QString DescribeSetup(const TMathMatrixAtom& AMatrix)
{
    // Fields in order are: producer, both delimiters, default alignment, vertical alignment, style
    // conversion, " cases" when set, and the columns with "*" when strict. For example, pmatrix
    // gives "p23 () def2 v1 s0 ", ending in a space because it has no column definitions.
    return QStringLiteral("p%1 %2%3 def%4 v%5 s%6%7 %8%9")
        .arg(int(AMatrix.Producer()))
        .arg(Delimiter(AMatrix.LeftDelimiter()), Delimiter(AMatrix.RightDelimiter()))
        .arg(int(AMatrix.DefAlign()))
        .arg(int(AMatrix.VAlign()))
        .arg(int(AMatrix.StyleConversion()))
        .arg(AMatrix.IsCases() ? QStringLiteral(" cases") : QString())
        .arg(AMatrix.StrickColsDefinition() ? QStringLiteral("*") : QString(), DescribeColumns(AMatrix));
}

// Keeps the parsed list alive: Matrix points into List and is valid only while this struct owns
// it.
struct TParsedMatrix
{
    std::unique_ptr<TMathAtomList> List;
    // Non-owning; it stays null unless the list's single atom is a matrix.
    TMathMatrixAtom* Matrix = nullptr;
};

TParsedMatrix ParseMatrix(const char* AText)
{
    // Aggregate initialisation fills List only; Matrix is set below.
    TParsedMatrix parsed{TMathEquation::ParseLatexLine(QString::fromUtf8(AText))};
    EXPECT_EQ(parsed.List->Count(), 1) << AText;
    if (parsed.List->Count() == 1)
        parsed.Matrix = dynamic_cast<TMathMatrixAtom*>(parsed.List->List().front().get());
    // A missing matrix throws, so the test stops instead of dereferencing null.
    if (!parsed.Matrix)
        throw std::runtime_error(std::string("no matrix in ") + AText);
    return parsed;
}

QString ParseError(const char* AText)
{
    // Returns "parsed" when nothing is thrown, so a text that wrongly succeeds shows up as such in
    // the failure message.
    try {
        TMathEquation::ParseLatexLine(QString::fromUtf8(AText));
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2: %3").arg(int(e.Code())).arg(e.Position()).arg(e.Message());
    }
    return QStringLiteral("parsed");
}

struct EqSyntaxMatrixCase
{
    const char* Text;
    const char* Expected;
};

// Requires the same size type as well as IsEqual, so a size read in a different kind of unit fails
// even if IsEqual would accept it.
bool SameSize(const TTeXSize& ASize, const TTeXSize& AExpected)
{
    return ASize.IsEqual(AExpected) && ASize.SizeType == AExpected.SizeType;
}

} // namespace

TEST(EqSyntaxMatrices, BodiesFillCellsRowsAndRules)
{
    const EqSyntaxMatrixCase cases[] = {
        {"\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}", "[a b] [c d]"},
        {"\\matrix{a & b \\\\ c & d \\\\}", "[a b] [c d]"},
        {"\\matrix{a \\cr b \\newline c}", "[a] [b] [c]"},
        {"\\matrix{&b\\\\\\\\}", "[- b] [-]"},
        {"\\matrix{x+1&}", "[{x + 1}]"},
        {"\\begin{matrix}a\\hline b\\end{matrix}", "[a] == [b]"},
        // A rule right after a row break takes the place of the empty row.
        {"\\begin{matrix}a\\\\\\hline b\\\\\\hline\\end{matrix}", "[a] == [b] =="},
        {"\\begin{matrix}\\hline a\\hdashline b\\hdotline c\\end{matrix}", "== [a] -- [b] .. [c]"},
        {"\\begin{matrix}a\\\\[2pt]b\\\\[0]c\\end{matrix}", "[a] [b]{2pt} [c]"},
        {"\\begin{matrix}a\\\\[3pt]\\hline b\\end{matrix}", "[a] =={3pt} [b]"},
        {"\\begin{matrix}\\shoveleft a\\\\\\shoveright b\\end{matrix}", "<[a] >[b]"},
        // A script at the start of a cell belongs to that cell.
        {"\\matrix{a&^2\\\\x^&y}", "[a {}^(2)] [x y]"},
        {"\\matrix{{\\textcolor{red}{a}}&\\hideplaceholders b}", "[{a} b]"},
    };
    for (const EqSyntaxMatrixCase& c : cases) {
        const TParsedMatrix parsed = ParseMatrix(c.Text);
        EXPECT_EQ(DescribeRows(*parsed.Matrix).toStdString(), c.Expected) << c.Text;
    }
}

TEST(EqSyntaxMatrices, RowBreakOptionsGiveTheExtraSpace)
{
    // Entry 0 has no break before it, so only entries 1 and 2 carry extra space. A bare number
    // such as "[2]" is read as that many baseline heights, while "[1.5em]" keeps its unit.
    const TParsedMatrix parsed = ParseMatrix("\\begin{matrix}a\\\\[2]b\\\\[1.5em]c\\end{matrix}");
    ASSERT_EQ(parsed.Matrix->RowEntryCount(), 3);
    EXPECT_TRUE(SameSize(parsed.Matrix->RowEntry(1)->ExtraSpace(), TTeXSize::GetEntity(2, mcBaseLineHeight)));
    EXPECT_TRUE(SameSize(parsed.Matrix->RowEntry(2)->ExtraSpace(), TTeXSize::GetSize(1.5, sdEm)));
}

TEST(EqSyntaxMatrices, CommandsAndEnvironmentsSetUpTheirMatrix)
{
    // A bracket option sets the vertical alignment: t gives v0, b gives v2 and none gives v1. In
    // array, "*{2}{c}" expands to two c columns, and columns from an environment argument are
    // strict. Some environments get fixed non-strict columns: aligned gives six rl pairs, and
    // alignat{2} gives two. The \matrix option starts with the delimiters, where "." means none,
    // then takes letters for alignment and columns. Its columns are strict only after "*".
    const EqSyntaxMatrixCase cases[] = {
        {"\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}", "p23 () def2 v1 s0 "},
        {"\\begin{bmatrix}a\\end{bmatrix}", "p21 [] def2 v1 s0 "},
        {"\\begin{Bmatrix}a\\end{Bmatrix}", "p22 {} def2 v1 s0 "},
        {"\\begin{vmatrix}a\\end{vmatrix}", "p24 || def2 v1 s0 "},
        {"\\begin{Vmatrix}a\\end{Vmatrix}", "p25 \u2016\u2016 def2 v1 s0 "},
        {"\\begin{matrix}a\\end{matrix}", "p20 00 def2 v1 s0 "},
        {"\\begin{cases}a&b\\end{cases}", "p26 {0 def1 v1 s1 cases "},
        {"\\begin{dcases}a&b\\end{dcases}", "p27 {0 def1 v1 s0 cases "},
        {"\\begin{smallmatrix}1&2\\end{smallmatrix}", "p28 00 def2 v1 s2 "},
        {"\\begin{array}{*{2}{c}|l}1&2&3\\end{array}", "p11 00 def2 v1 s0 *cc|l"},
        {"\\begin{array}[t]{|l|c|}a\\end{array}", "p11 00 def2 v0 s0 *|l|c|"},
        {"\\begin{darray}[b]{r:l.c}a\\end{darray}", "p12 00 def2 v2 s0 *r:l.c"},
        {"\\begin{subarray}{l}a\\end{subarray}", "p29 00 def2 v1 s2 *l"},
        {"\\begin{gather}a\\end{gather}", "p13 00 def2 v1 s0 "},
        {"\\begin{eqnarray*}a\\end{eqnarray*}", "p14 00 def2 v1 s0 rcl"},
        {"\\begin{split}a\\end{split}", "p15 00 def3 v1 s0 rl"},
        {"\\begin{aligned}a\\end{aligned}", "p16 00 def3 v1 s0 rlrlrlrlrlrl"},
        {"\\begin{alignat}{2}a\\end{alignat}", "p17 00 def3 v1 s0 rlrl"},
        {"\\begin{alignat*}{1}a\\end{alignat*}", "p17 00 def3 v1 s0 rl"},
        {"\\begin{alignedat}[t]{1}a\\end{alignedat}", "p18 00 def3 v0 s0 rl"},
        {"\\begin{multline}a\\end{multline}", "p19 00 def2 v1 s0 "},
        {"\\matrix{a}", "p5 () def2 v1 s0 "},
        {"\\matrix[()ct|c|]{a}", "p5 () def2 v0 s0 |c|"},
        {"\\matrix[\\langle.Rb*l:r.x]{a}", "p5 \u27e80 def3 v2 s0 *l:r."},
        // The gallery's matrices without fences.
        {"\\matrix[0 0]{a}", "p5 00 def2 v1 s0 "},
        {"\\case{a&b}", "p6 {0 def1 v1 s1 cases "},
        {"\\case[..]{a}", "p6 00 def1 v1 s1 cases "},
        {"\\cases{a&b\\\\c&d}", "p10 {0 def1 v1 s1 cases "},
        {"\\eqalign{a&b}", "p7 00 def3 v1 s0 rl"},
        {"\\leqalignno{a&b}", "p7 00 def3 v1 s0 rl"},
        {"\\displaylines{a}", "p8 00 def2 v1 s0 "},
        {"\\pmatrix{a}", "p9 () def2 v1 s0 "},
    };
    for (const EqSyntaxMatrixCase& c : cases) {
        const TParsedMatrix parsed = ParseMatrix(c.Text);
        EXPECT_EQ(DescribeSetup(*parsed.Matrix).toStdString(), c.Expected) << c.Text;
    }
}

TEST(EqSyntaxMatrices, ConstructsSetTheirGaps)
{
    // Sizes shared by several cases below.
    const TTeXSize mu5 = TTeXSize::GetSize(5, sdMu);
    const TTeXSize em0 = TTeXSize::GetSize(0, sdEm);
    // Each case lists the expected row shift, row gap, horizontal shift and horizontal gap, in
    // that order. \setmatrixprop takes the same four in that order, so {1pt}{2pt}{default}{4pt}
    // gives 1pt, 2pt, the default and 4pt. The word default, in any case and also shortened to
    // def, gives back the matrix constant. A spacing command placed after a row break still sets
    // the whole matrix.
    const struct
    {
        const char* Text;
        TTeXSize RowShift;
        TTeXSize RowGap;
        TTeXSize HorzShift;
        TTeXSize HorzGap;
    } cases[] = {
        {"\\begin{smallmatrix}1&2\\end{smallmatrix}", TTeXSize::GetSize(0.2, sdEm),
         TTeXSize::GetSize(0.2, sdEm), TTeXSize::GetSize(0.6, sdEm), TTeXSize::GetSize(0.6, sdEm)},
        {"\\begin{subarray}{c}1\\end{subarray}", TTeXSize::GetSize(0.1, sdEm), TTeXSize::GetSize(0.1, sdEm),
         em0, em0},
        {"\\begin{darray}{c}1\\end{darray}", TTeXSize::Default(), TTeXSize::Default(), mu5, mu5},
        {"\\begin{gather}1\\end{gather}", TTeXSize::Default(), TTeXSize::Default(),
         TTeXSize::GetSize(1, sdEm), TTeXSize::GetSize(1, sdEm)},
        {"\\eqalign{1}", TTeXSize::Default(), TTeXSize::Default(), mu5, mu5},
        {"\\begin{eqnarray}1\\end{eqnarray}", TTeXSize::Default(), TTeXSize::Default(), mu5, mu5},
        {"\\begin{split}1\\end{split}", TTeXSize::Default(), TTeXSize::Default(), em0, em0},
        {"\\begin{alignedat}{1}1\\end{alignedat}", TTeXSize::Default(), TTeXSize::Default(), em0, em0},
        // The native writer's form of a spacing given back to the matrix constant.
        {"\\begin{smallmatrix}\\rowshift default \\rowspacing DEFAULT\\colshift def\\colspacing default 1"
         "\\end{smallmatrix}",
         TTeXSize::Default(), TTeXSize::Default(), TTeXSize::Default(), TTeXSize::Default()},
        {"\\begin{matrix}\\setmatrixprop{1pt}{2pt}{default}{4pt}1\\end{matrix}",
         TTeXSize::GetSize(1, sdPoint), TTeXSize::GetSize(2, sdPoint), TTeXSize::Default(),
         TTeXSize::GetSize(4, sdPoint)},
        {"\\begin{matrix}\\rowshift3pt 1\\\\ 2\\rowspacing{1em}\\colshift2mu\\colspacing "
         "1\\baselineskip\\end{matrix}",
         TTeXSize::GetSize(3, sdPoint), TTeXSize::GetSize(1, sdEm), TTeXSize::GetSize(2, sdMu),
         TTeXSize::GetEntity(1, mcBaseLineHeight)},
    };
    for (const auto& c : cases) {
        const TParsedMatrix parsed = ParseMatrix(c.Text);
        const TMathMatrixAtom& matrix = *parsed.Matrix;
        EXPECT_TRUE(SameSize(matrix.RowShift(), c.RowShift))
            << c.Text << ": " << matrix.RowShift().ToLatex().toStdString();
        EXPECT_TRUE(SameSize(matrix.RowGap(), c.RowGap))
            << c.Text << ": " << matrix.RowGap().ToLatex().toStdString();
        EXPECT_TRUE(SameSize(matrix.HorzShift(), c.HorzShift))
            << c.Text << ": " << matrix.HorzShift().ToLatex().toStdString();
        EXPECT_TRUE(SameSize(matrix.HorzGap(), c.HorzGap))
            << c.Text << ": " << matrix.HorzGap().ToLatex().toStdString();
        // None of these constructs turns on odd/even column spacing.
        EXPECT_FALSE(matrix.OddEvenColsSpacing()) << c.Text;
    }
}

TEST(EqSyntaxMatrices, AlignUsesOddAndEvenSpacingAndPropertyCommandsSwitchIt)
{
    const TParsedMatrix align = ParseMatrix("\\begin{align}a\\end{align}");
    EXPECT_TRUE(align.Matrix->OddEvenColsSpacing());
    // align uses 0em on odd columns and 2em on even ones, for both shift and gap.
    EXPECT_TRUE(SameSize(align.Matrix->OddHorzShift(), TTeXSize::GetSize(0, sdEm)));
    EXPECT_TRUE(SameSize(align.Matrix->OddHorzGap(), TTeXSize::GetSize(0, sdEm)));
    EXPECT_TRUE(SameSize(align.Matrix->EvenHorzShift(), TTeXSize::GetSize(2, sdEm)));
    EXPECT_TRUE(SameSize(align.Matrix->EvenHorzGap(), TTeXSize::GetSize(2, sdEm)));

    // An explicit \colspacing turns the odd/even mode off, even in align. \evencolspacing turns it
    // on for a plain matrix and sets the even gap, while \oddevencolspacing just turns it on.
    EXPECT_FALSE(ParseMatrix("\\begin{align}\\colspacing1pt a\\end{align}").Matrix->OddEvenColsSpacing());
    const TParsedMatrix odd = ParseMatrix("\\matrix{\\evencolspacing 3pt a}");
    EXPECT_TRUE(odd.Matrix->OddEvenColsSpacing());
    EXPECT_TRUE(SameSize(odd.Matrix->EvenHorzGap(), TTeXSize::GetSize(3, sdPoint)));
    EXPECT_TRUE(ParseMatrix("\\matrix{\\oddevencolspacing a}").Matrix->OddEvenColsSpacing());
}

TEST(EqSyntaxMatrices, PropertyCommandsInTheBodySetTheMatrix)
{
    // Property commands come before the first cell, and rule commands with options come between
    // rows.
    const TParsedMatrix parsed =
        ParseMatrix("\\begin{array}{c|c:c}\\scriptmatrix\\hideplaceholders\\columnline[red]{2}{2pt}"
                    "\\columnline{1}{default}\\rowlinespacing1pt\\betrowlinespacing2pt\\collinespacing3pt"
                    "\\betcollinespacing4pt\\linethick5pt\\matrixlinecolor{red} "
                    "a&b\\hlinex[blue]{1pt}c\\hdotlinex{default}"
                    "\\end{array}");
    const TMathMatrixAtom& matrix = *parsed.Matrix;
    // \scriptmatrix gives the script style conversion, and \hideplaceholders turns placeholders
    // off.
    EXPECT_EQ(matrix.StyleConversion(), mscScript);
    EXPECT_FALSE(matrix.ShowPlaceholders());
    EXPECT_TRUE(SameSize(matrix.RowLineGap(), TTeXSize::GetSize(1, sdPoint)));
    EXPECT_TRUE(SameSize(matrix.RowBetweenLinesGap(), TTeXSize::GetSize(2, sdPoint)));
    EXPECT_TRUE(SameSize(matrix.HorzLineGap(), TTeXSize::GetSize(3, sdPoint)));
    EXPECT_TRUE(SameSize(matrix.HorzBetweenLinesGap(), TTeXSize::GetSize(4, sdPoint)));
    EXPECT_TRUE(SameSize(matrix.LineThickness(), TTeXSize::GetSize(5, sdPoint)));

    // \columnline counts rules only, not definitions: in "c|c:c", rule 1 is the "|" at Item(1) and
    // rule 2 is the ":" at Item(3). Rule 1 got no colour, so it follows the matrix colour, and
    // "default" leaves its thickness default.
    const TColumnDef& first = *matrix.Columns().Item(1);
    EXPECT_TRUE(first.ParentLineColor());
    EXPECT_TRUE(first.LineThickness().IsDefault());
    const TColumnDef& second = *matrix.Columns().Item(3);
    EXPECT_FALSE(second.ParentLineColor());
    EXPECT_TRUE(SameSize(second.LineThickness(), TTeXSize::GetSize(2, sdPoint)));
    TMathColor red = clMathDefault;
    ASSERT_TRUE(LatexStrToColor(QStringLiteral("red"), false, red));
    EXPECT_EQ(second.LineColor(), red);
    // \matrixlinecolor gives the lines an explicit colour, so they no longer take the text colour.
    EXPECT_FALSE(matrix.LineColorAsTextColor());
    EXPECT_EQ(matrix.LineColor(), red);

    // Entry 1 is the \hlinex rule after the first row, and entry 3 is the \hdotlinex rule after
    // the second.
    EXPECT_EQ(DescribeRows(matrix), QStringLiteral("[a b] == [c] .."));
    const auto& blueRule = static_cast<const TMathMatrixLine&>(*matrix.RowEntry(1));
    // The blue option gives that rule its own colour and 1pt thickness. The dot rule has no colour
    // option and follows the matrix.
    EXPECT_FALSE(blueRule.ParentLineColor());
    EXPECT_TRUE(SameSize(blueRule.LineThickness(), TTeXSize::GetSize(1, sdPoint)));
    const auto& dotRule = static_cast<const TMathMatrixLine&>(*matrix.RowEntry(3));
    EXPECT_TRUE(dotRule.ParentLineColor());
    EXPECT_TRUE(dotRule.LineThickness().IsDefault());
}

TEST(EqSyntaxMatrices, EquationEnvironmentsGiveTheirBody)
{
    // These environments give their body as an ordinary atom, not a matrix: a single atom stays
    // itself, several become a list, and an empty body becomes an empty list "{}".
    const EqSyntaxMatrixCase cases[] = {
        {"\\begin{equation}x\\end{equation}", "x"},
        {"\\begin{equation*}x+1\\end{equation*}", "{x + 1}"},
        {"\\begin{displaymath}\\end{displaymath}", "{}"},
    };
    for (const EqSyntaxMatrixCase& c : cases) {
        const auto list = TMathEquation::ParseLatexLine(QString::fromUtf8(c.Text));
        ASSERT_EQ(list->Count(), 1) << c.Text;
        EXPECT_EQ(DescribeCell(list->List().front().get()).toStdString(), c.Expected) << c.Text;
    }
}

TEST(EqSyntaxMatrices, AlignmentEnvironmentsCorrectTheSpacingOnce)
{
    // In each row, one spacing-correction space of size 5 is appended to the first cell, so that
    // cell holds the left side and the space, two atoms in all.
    const TParsedMatrix parsed = ParseMatrix("\\begin{align}x&=1\\\\y&=2\\end{align}");
    for (int row = 0; row < 2; ++row) {
        const auto& cells = static_cast<const TMathMatrixRow&>(*parsed.Matrix->RowEntry(row));
        const auto* first = dynamic_cast<const TMathAtomList*>(cells.Cell(0));
        ASSERT_TRUE(first) << row;
        ASSERT_EQ(first->Count(), 2) << row;
        const auto* space = dynamic_cast<const TMathSpaceAtom*>(first->List().back().get());
        ASSERT_TRUE(space) << row;
        EXPECT_TRUE(space->SpacingCorrection());
        EXPECT_EQ(space->Size(), 5);
    }
    // gather adds no such space, and its cells stay as written.
    const TParsedMatrix plain = ParseMatrix("\\begin{gather}x&=1\\end{gather}");
    EXPECT_EQ(DescribeRows(*plain.Matrix), QStringLiteral("[x {= 1}]"));
}

TEST(EqSyntaxMatrices, MultlineAlignsItsRows)
{
    // multline shoves its first row a left and its last row d right. b keeps the default, and
    // \shoveleft still moves c.
    const TParsedMatrix parsed = ParseMatrix("\\begin{multline}a\\\\b\\\\\\shoveleft c\\\\d\\end{multline}");
    EXPECT_EQ(DescribeRows(*parsed.Matrix), QStringLiteral("<[a] [b] <[c] >[d]"));
}

TEST(EqSyntaxMatrices, ErrorsNameTheirTextAndPosition)
{
    // Positions are 1-based. In "\matrix{{a\hline}}" the \hline starts at 11, after the 10
    // characters "\matrix{{a", and is refused inside the inner group. In "\begin{alignedat}{2049}"
    // the number starts at 19. Only the start of each message is compared, so expected strings may
    // stop short.
    const struct
    {
        const char* Text;
        const char* Expected;
        // Raised while the text is lexed, so the syntax check finds it too; else when atoms are built.
        bool WhileLexing;
    } cases[] = {
        {"\\hline",
         "error 0 at 1: Matrix properties command can be used in a matrix or a case environment only", false},
        {"x\\shoveleft", "error 0 at 2: Matrix properties", false},
        {"\\matrixlinecolor{red}x", "error 0 at 1: Matrix properties", false},
        {"\\matrix{{a\\hline}}", "error 0 at 11: Matrix properties", false},
        {"\\begin{array}{lz}a\\end{array}", "error 21 at 16: Unexpected symbol \"z\" in parameter", true},
        {"\\begin{array}[x]{c}a\\end{array}", "error 21 at 15: Unexpected symbol \"x\" in parameter", true},
        {"\\begin{array}{*{0}{c}}a\\end{array}", "error 23 at 15: Positive number required, but \"0\" found",
         true},
        {"\\begin{alignat}{0}a\\end{alignat}", "error 23 at 17: Positive number required, but \"0\" found",
         true},
        {"\\begin{alignat}{x}a\\end{alignat}", "error 23 at 17: Positive number required, but \"x\" found",
         true},
        // Pairs from a document may not make millions of columns.
        {"\\begin{alignedat}{2049}a\\end{alignedat}",
         "error 23 at 19: Positive number required, but \"2049\"", true},
        {"\\begin{matrix}1", "error 18 at 8: End of environment \"matrix\" required", true},
        {"\\begin", "error 10 at 1: Invalid parameters count (0 found, 1 required) in function \"begin\"", true},
        {"\\begin{matrix}\\frac{a}\\end{matrix}", "error 10 at 15: Invalid parameters count", true},
        {"\\matrix[(\\frac]{a}", "error 3 at 14: This function \"frac\" cannot be used here", true},
        {"\\columnline{0}{1pt}", "error 23 at 13: Positive number required, but \"0\" found", true},
        {"\\columnline[nosuch]{1}{1pt}", "error 5 at 13: Invalid color \"nosuch\"", true},
        {"\\hlinex{x}", "error 16 at 9: Invalid dimension format", true},
        {"\\matrix{\\colshift defaults}", "error 16 at 19: Invalid dimension format", true},
        {"\\setmatrixprop{1pt}{x}{1pt}{1pt}", "error 16 at 21: Invalid dimension format", true},
        {"\\matrix{a^2^3}", "error 11 at 13: The atom already has superscript", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        // ParseError runs a second time only to put the full text into the failure message.
        EXPECT_TRUE(ParseError(c.Text).startsWith(QString::fromUtf8(c.Expected)))
            << c.Text << " gave " << ParseError(c.Text).toStdString();
        // Errors raised while lexing also make CheckSyntax fail, while errors from building atoms
        // pass it, so the expected result is the negation of WhileLexing.
        TParserGroup root(nullptr, 0);
        QString error;
        int position = 0;
        EXPECT_EQ(root.CheckSyntax(text, 0, error, position), !c.WhileLexing) << c.Text;
    }
}

// The written forms of the golden file, read from the linear syntax this time: the producer the
// parser records is the one the writers give back.
TEST(EqSyntaxMatrices, ParsedGoldenMatricesAreWrittenBack)
{
    // The file is tab-separated with a header row, and its columns are the case name, the linear
    // text, the writer mode and the expected output.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/equation/matrix_roundtrip.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Starting at 1 skips the header. Lines without exactly four columns are skipped, such as an
    // empty last line after the final newline.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u'\t');
        if (columns.size() != 4)
            continue;
        SCOPED_TRACE(lines[i].toStdString());
        const TParsedMatrix parsed = ParseMatrix(columns[1].toUtf8().constData());
        // This case changes the left delimiter after parsing, so the writer is checked on a
        // pmatrix whose left fence is now "[".
        if (columns[0] == QLatin1String("pmatrix-left-bracket"))
            parsed.Matrix->SetLeftDelimiter(U'[');
        // "native" and "mathjax" select their modes; any other value falls back to classic.
        const TLatexCompartibleMode mode = columns[2] == QLatin1String("native")    ? lcmNative
                                           : columns[2] == QLatin1String("mathjax") ? lcmMathJax
                                                                                    : lcmClassic;
        QStringList defines;
        QStringList packages;
        // The define and package lists are filled but not compared; only the written text must
        // match.
        EXPECT_EQ(parsed.Matrix->ToLatex(false, mode, defines, packages), columns[3]);
    }
}
