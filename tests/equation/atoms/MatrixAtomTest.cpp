/*
 * Tests TMathMatrixAtom's rows and rules, column definitions, spacing correction, styles,
 * properties, copying and visits. Helpers make ordinary letters, operator atoms and lists, and
 * Shape renders the matrix's entries from top to bottom through CellText, so most tests compare
 * one string. GridWithRules builds the shared grid: a row "a", an empty list and a null cell, then
 * a solid rule, then a row "c", with the column definitions left, dashed rule, default.
 * Table-driven tests build a fresh matrix for each case under SCOPED_TRACE, so a failing case
 * names itself.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TMathAtomPtr Letter(char32_t AValue)
{
    return std::make_unique<TMathOrdinaryAtom>(nullptr, AValue);
}

TMathAtomPtr Operator(char32_t AValue, TMathAtomClass AClass)
{
    return std::make_unique<TMathOperatorAtom>(nullptr, AValue, AClass);
}

template <typename... TItems> TMathAtomPtr ListOf(TItems... AItems)
{
    // The fold expression adds each argument in order, and a call with no arguments gives an empty
    // list.
    auto list = std::make_unique<TMathAtomList>();
    (list->AddAtom(std::move(AItems)), ...);
    return list;
}

// A cell as its code point, "_" for an empty cell, "{..}" for a list.
QString CellText(const TMathAtom* ACell)
{
    // A null cell prints as "_".
    if (!ACell)
        return QStringLiteral("_");
    if (const auto* list = dynamic_cast<const TMathAtomList*>(ACell)) {
        QString text = QStringLiteral("{");
        for (const TMathAtomPtr& item : list->List())
            text += CellText(item.get());
        return text + QLatin1Char('}');
    }
    // A space prints its size in angle brackets, such as "<5>".
    if (const auto* space = dynamic_cast<const TMathSpaceAtom*>(ACell))
        return QStringLiteral("<%1>").arg(space->Size());
    if (ACell->IsPlaceholder())
        return QStringLiteral("?");
    // Any other atom prints its one code point; fromUcs4 needs a char32_t pointer, hence the
    // one-character u32string.
    return QString::fromUcs4(std::u32string(1, ACell->GetCodePoint()).data(), 1);
}

// Row entries from top to bottom: "[ab_]" for a row of cells, "-" for a rule.
QString Shape(const TMathMatrixAtom& AMatrix)
{
    QStringList entries;
    for (const TMathMatrixBaseRowPtr& entry : AMatrix.Rows()) {
        if (entry->IsLine()) {
            entries << QStringLiteral("-");
            continue;
        }
        QString cells;
        // Every entry that is not a line is read as a TMathMatrixRow to reach its cells.
        for (const TMathAtomPtr& cell : static_cast<const TMathMatrixRow&>(*entry).Columns())
            cells += CellText(cell.get());
        entries << QLatin1Char('[') + cells + QLatin1Char(']');
    }
    return entries.join(QLatin1Char(' '));
}

TMathMatrixRow& RowAt(const TMathMatrixAtom& AMatrix, int AIndex)
{
    // AIndex counts rule entries too, so in GridWithRules index 2 is the row after the rule.
    return static_cast<TMathMatrixRow&>(*AMatrix.Rows().at(std::size_t(AIndex)));
}

// Rows "ab", a rule, "c": the definitions are column, rule, column.
std::unique_ptr<TMathMatrixAtom> GridWithRules()
{
    auto matrix = std::make_unique<TMathMatrixAtom>();
    // The first row ends with three cells: a letter, an empty list, and a null cell added directly
    // to the row.
    TMathMatrixRow* first = matrix->AddRow(TTeXSize::Default());
    matrix->AddColumnToRow(first, Letter(U'a'));
    matrix->AddColumnToRow(first, ListOf());
    first->AddCell(nullptr);
    matrix->AddLine(mlsSolidLine, TTeXSize::Default());
    matrix->AddColumnToRow(matrix->AddRow(TTeXSize::Default()), Letter(U'c'));
    // Definitions are left column, dashed rule, default column, so Count() is 3 but ColumnsCount()
    // is 2.
    matrix->Columns().AddColumnDef(aaLeft, true);
    matrix->Columns().AddColumnLine(mlsDashLine);
    matrix->Columns().AddColumnDef(aaDefault, true);
    return matrix;
}

} // namespace

TEST(EqAtomsMatrix, AddColumnFindsOrDropsTheRowOfEachCell)
{
    const TTeXSize fivePoints = TTeXSize::GetSize(5, sdPoint);
    // ExtraSpaceHandedBack means that extraSpace ends up as the five-point space of an empty row
    // that AddColumn dropped; otherwise it ends as the default.
    struct Case
    {
        const char* Name;
        std::function<void(TMathMatrixAtom&)> Arrange;
        bool WithAtom;
        bool NextLine;
        QString Shape;
        bool ExtraSpaceHandedBack;
    };
    // In "empty row before a rule", row "a" is followed by an empty five-point row. Adding nothing
    // with NextLine drops that row and hands its five points back, leaving "[a]".
    const Case cases[] = {
        {"empty matrix, nothing before a rule", [](TMathMatrixAtom&) {}, false, true, "", false},
        {"empty matrix, empty cell", [](TMathMatrixAtom&) {}, false, false, "[_]", false},
        {"empty matrix, cell before a break", [](TMathMatrixAtom&) {}, true, true, "[x]", false},
        {"after a rule, nothing", [](TMathMatrixAtom& AMatrix) { AMatrix.AddLine(mlsSolidLine, {}); }, false,
         true, "-", false},
        {"after a rule, a cell",
         [](TMathMatrixAtom& AMatrix) { AMatrix.AddLine(mlsSolidLine, TTeXSize::Default()); }, true, false,
         "- [x]", false},
        {"empty row before a rule",
         [&](TMathMatrixAtom& AMatrix) {
             AMatrix.AddColumnToRow(AMatrix.AddRow({}), Letter(U'a'));
             AMatrix.AddRow(fivePoints);
         },
         false, true, "[a]", true},
        {"empty cell appended to a filled row",
         [](TMathMatrixAtom& AMatrix) { AMatrix.AddColumnToRow(AMatrix.AddRow({}), Letter(U'a')); }, false,
         true, "[a_]", false},
        {"empty row, empty cell", [](TMathMatrixAtom& AMatrix) { AMatrix.AddRow({}); }, false, false, "[_]",
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TMathMatrixAtom matrix;
        test.Arrange(matrix);
        // Starting at 1 em makes both outcomes, five points or the default, differ from the input.
        TTeXSize extraSpace = TTeXSize::GetSize(1, sdEm);
        // A case without an atom passes null, which still adds an empty cell unless AddColumn
        // drops it.
        TMathAtomPtr atom = test.WithAtom ? Letter(U'x') : nullptr;
        const TMathAtom* added = atom.get();
        matrix.AddColumn(std::move(atom), test.NextLine, extraSpace);
        EXPECT_EQ(Shape(matrix), test.Shape);
        EXPECT_EQ(extraSpace.IsEqual(fivePoints), test.ExtraSpaceHandedBack);
        EXPECT_EQ(extraSpace.IsDefault(), !test.ExtraSpaceHandedBack);
        // The added atom is owned by the matrix itself, not by its row.
        if (added) {
            EXPECT_EQ(added->Owner(), &matrix);
        }
    }
}

TEST(EqAtomsMatrix, RowQueriesSkipRulesAndAnswerNullOutOfRange)
{
    const auto matrix = GridWithRules();
    // GetColCount counts all three definitions including the rule, GetRowCount skips the rule
    // entry, and GetMaxColumnCount rises from 3 to 4 once another column rule is added.
    EXPECT_EQ(matrix->GetColCount(), 3);
    EXPECT_EQ(matrix->GetRowCount(), 2);
    EXPECT_EQ(matrix->GetMaxColumnCount(), 3);
    matrix->Columns().AddColumnLine(mlsSolidLine);
    EXPECT_EQ(matrix->GetMaxColumnCount(), 4);

    // Prev and next skip the rule at entry 1: the previous row of 2 is 0, and the next row of 0
    // and of 1 is 2. The ends and indices outside the entries give null.
    EXPECT_EQ(matrix->GetPrevRow(2), &RowAt(*matrix, 0));
    EXPECT_EQ(matrix->GetNextRow(0), &RowAt(*matrix, 2));
    EXPECT_EQ(matrix->GetNextRow(1), &RowAt(*matrix, 2));
    for (const int index : {-1, 0, 3})
        EXPECT_EQ(matrix->GetPrevRow(index), nullptr) << index;
    for (const int index : {-1, 2, 3})
        EXPECT_EQ(matrix->GetNextRow(index), nullptr) << index;

    EXPECT_EQ(matrix->GetLastRow(), &RowAt(*matrix, 2));
    // Out-of-range deletes change nothing, and DeleteLastEmptyRow keeps a last row that holds "c".
    matrix->DeleteRow(7);
    matrix->DeleteRow(-1);
    matrix->DeleteLastEmptyRow();
    EXPECT_EQ(Shape(*matrix), "[a{}_] - [c]");
    // Deleting the last row leaves the rule as the last entry.
    matrix->DeleteRow(2);
    // The last entry is a rule, so a new row follows it.
    TMathMatrixRow* last = matrix->GetLastRow();
    EXPECT_EQ(Shape(*matrix), "[a{}_] - []");
    EXPECT_EQ(last, &RowAt(*matrix, 2));
    // The empty row goes again, and the rule is last once more.
    matrix->DeleteLastEmptyRow();
    EXPECT_EQ(Shape(*matrix), "[a{}_] -");
}

TEST(EqAtomsMatrix, RulesAreInsertedAtTheirPositions)
{
    TMathMatrixAtom matrix;
    matrix.AddRow({});
    matrix.AddRow({});
    // Trace: after -1 a rule goes first, giving "- [] []"; after the last entry another goes last,
    // "- [] [] -"; index 2 inserts before the second row, "- [] - [] -"; index 99 appends, giving
    // the expected shape.
    matrix.AddLineAfter(-1, mlsDotLine, {});
    matrix.AddLineAfter(matrix.RowEntryCount() - 1, mlsDashLine, {});
    matrix.AddLineByIndex(2, mlsSolidLine, TTeXSize::GetSize(2, sdPoint));
    // A record whose parent-colour flag is false, with the colour 0x0000FF.
    const TMatrixLinePropRecord own{mlsDashLine, TTeXSize::GetSize(1, sdPoint), false, 0x0000FF};
    matrix.AddLineByIndexEx(99, own, {});
    EXPECT_EQ(Shape(matrix), "- [] - [] - -");
    EXPECT_EQ(static_cast<const TMathMatrixLine&>(*matrix.RowEntry(0)).LineType(), mlsDotLine);
    EXPECT_TRUE(matrix.RowEntry(2)->ExtraSpace().IsEqual(TTeXSize::GetSize(2, sdPoint)));
    const auto& last = static_cast<const TMathMatrixLine&>(*matrix.RowEntry(5));
    EXPECT_FALSE(last.ParentLineColor());
    EXPECT_EQ(last.LineColor(), 0x0000FF);
    EXPECT_TRUE(last.HasCustomLineStyle());

    // clMathDefault as the colour keeps the rule inheriting, and any explicit colour ends that.
    const TMathMatrixLine* inherited =
        matrix.AddLineEx(mlsSolidLine, TTeXSize::GetSize(3, sdPoint), clMathDefault, TTeXSize::Default());
    EXPECT_TRUE(inherited->ParentLineColor());
    const TMathMatrixLine* coloured = matrix.AddLineEx(mlsSolidLine, TTeXSize::Default(), 0x00FF00, {});
    EXPECT_FALSE(coloured->ParentLineColor());
    EXPECT_EQ(coloured->LineColor(), 0x00FF00);
}

TEST(EqAtomsMatrix, MultlineAlignmentKeepsExplicitShoves)
{
    struct Case
    {
        // R a row, L a rule, l c r a row with that alignment preset.
        const char* Entries;
        // Alignments as letters: d default, l left, c centre, r right; "-" for a rule.
        const char* Expected;
    };
    // Rows preset to l, c or r keep their alignment. Default rows become left for the first row,
    // right for the last and centre between, and rules are skipped in this count. So "LRRL" gives
    // "-lr-" and "RlRR" gives "llcr".
    const Case cases[] = {
        {"", ""},     {"R", "l"},     {"RR", "lr"},     {"RRR", "lcr"}, {"LRRL", "-lr-"},
        {"RL", "l-"}, {"RcR", "lcr"}, {"RRRR", "lccr"}, {"rRR", "rcr"}, {"RlRR", "llcr"},
    };
    const auto alignOf = [](char ALetter) {
        switch (ALetter) {
        case 'l':
            return aaLeft;
        case 'c':
            return aaCenter;
        case 'r':
            return aaRight;
        default:
            return aaDefault;
        }
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Entries);
        TMathMatrixAtom matrix;
        for (const char* entry = test.Entries; *entry; ++entry) {
            if (*entry == 'L')
                matrix.AddLine(mlsSolidLine, {});
            else
                matrix.AddRow({})->SetRowAlign(alignOf(*entry));
        }
        matrix.SetMultlineAlign();
        QString result;
        for (const TMathMatrixBaseRowPtr& entry : matrix.Rows()) {
            if (entry->IsLine()) {
                result += QLatin1Char('-');
                continue;
            }
            // The alignment value is used directly as the index into "dlcr".
            result += QLatin1Char("dlcr"[static_cast<const TMathMatrixRow&>(*entry).RowAlign()]);
        }
        EXPECT_EQ(result, QString::fromLatin1(test.Expected));
    }
}

TEST(EqAtomsMatrix, CorrectSpacingRestoresTheSpaceAcrossZeroGaps)
{
    struct Case
    {
        const char* Name;
        TMathStyle Style;
        bool ZeroGap;
        char32_t Right;
        TMathAtomClass RightClass;
        int Mu;
    };
    // Mu is the space expected at the end of the left cell: 5 for a relation and 4 for a binary in
    // text or display style, 3 for an operator even in script style. No space is expected for
    // relations in the script styles, before an opening fence, or when the columns keep their gap.
    const Case cases[] = {
        {"relation in text style", msTextStyle, true, U'=', macRel, 5},
        {"relation in display style", msDisplayStyle, true, U'=', macRel, 5},
        {"relation in script style", msScriptStyle, true, U'=', macRel, 0},
        {"relation in scriptscript style", msScriptScriptStyleCramped, true, U'=', macRel, 0},
        {"operator in text style", msTextStyle, true, U'\u2211', macOp, 3},
        {"operator in script style", msScriptStyle, true, U'\u2211', macOp, 3},
        {"binary in text style", msTextStyle, true, U'+', macBin, 4},
        {"opening fence", msTextStyle, true, U'(', macOpen, 0},
        {"columns with their gap", msTextStyle, false, U'=', macRel, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // The matrix is built with the mpTeXEnvAlign producer, and every case uses it.
        TMathMatrixAtom matrix(nullptr, 0, 0, false, mpTeXEnvAlign);
        matrix.SetStyle(test.Style);
        matrix.SetParentStyle(false);
        if (test.ZeroGap) {
            // An empty shift and gap make the column boundary a zero gap, the case that the
            // correction restores space for.
            matrix.SetHorzShift(TTeXSize::Empty());
            matrix.SetHorzGap(TTeXSize::Empty());
        }
        TMathMatrixRow* row = matrix.AddRow({});
        matrix.AddColumnToRow(row, Letter(U'x'));
        matrix.AddColumnToRow(row, ListOf(Operator(test.Right, test.RightClass), Letter(U'y')));
        // Called twice to check that the space is added only once.
        matrix.CorrectSpacing();
        matrix.CorrectSpacing();
        if (test.Mu == 0) {
            EXPECT_EQ(CellText(row->Cell(0)), "x");
            continue;
        }
        // The lone cell became a list that ends with the marked space, once.
        EXPECT_EQ(CellText(row->Cell(0)), QStringLiteral("{x<%1>}").arg(test.Mu));
        const auto& list = static_cast<const TMathAtomList&>(*row->Cell(0));
        // The new list that wraps x is owned by the matrix.
        EXPECT_EQ(list.Owner(), &matrix);
        const auto& space = static_cast<const TMathSpaceAtom&>(*list.List().back());
        EXPECT_TRUE(space.SpacingCorrection());
        EXPECT_FALSE(space.CommandSpace());
        EXPECT_EQ(space.SpaceType(), mstCustom);
        EXPECT_TRUE(space.DefaultSize());
    }
}

TEST(EqAtomsMatrix, CorrectSpacingFollowsOddAndEvenGapsAndSizes)
{
    TMathMatrixAtom matrix;
    // An empty even shift with a 0 pt even gap makes the even boundaries zero gaps while the odd
    // ones keep theirs.
    matrix.SetEvenHorzShift(TTeXSize::Empty());
    matrix.SetEvenHorzGap(TTeXSize::GetSize(0, sdPoint));
    TMathMatrixRow* row = matrix.AddRow({});
    matrix.AddColumnToRow(row, ListOf(Letter(U'a')));
    matrix.AddColumnToRow(row, ListOf(Operator(U'=', macRel)));
    // b gets its own size, so the later check can see that the size of the added space is not
    // taken from this atom.
    TMathAtomPtr sized = Letter(U'b');
    sized->SetAtomSize(msLarge1, TMathSizeEx::GetSizeEx(1, sdEm));
    matrix.AddColumnToRow(row, std::move(sized));
    matrix.AddColumnToRow(row, Operator(U'=', macRel));
    matrix.AddColumnToRow(row, ListOf());
    matrix.CorrectSpacing();
    // Only the boundaries after the second and fourth column are even; an empty cell has
    // no atom to space.
    EXPECT_EQ(Shape(matrix), "[{a}{=<5>}b={}]");
    const auto& list = static_cast<const TMathAtomList&>(*row->Cell(1));
    const TMathAtom& space = *list.List().back();
    // The space added after "=" is marked as not default-sized and has size msNormal.
    EXPECT_FALSE(space.DefaultSize());
    EXPECT_EQ(space.AtomSize(), msNormal);
}

TEST(EqAtomsMatrix, ColumnGapTestsReadTheGivenPair)
{
    TMathMatrixAtom matrix;
    EXPECT_FALSE(matrix.HasZeroColumnSpacing());
    matrix.SetHorzShift(TTeXSize::Empty());
    // An empty shift alone is not a zero gap; a 0 mu gap also counts as zero.
    EXPECT_FALSE(matrix.HasZeroColumnGap(1));
    matrix.SetHorzGap(TTeXSize::GetSize(0, sdMu));
    EXPECT_TRUE(matrix.HasZeroColumnGap(1));
    EXPECT_TRUE(matrix.HasZeroColumnSpacing());

    // An odd gap that differs turns odd/even spacing on. Setting the common gap back to empty
    // turns it off again, but the odd gap keeps its value.
    matrix.SetOddHorzGap(TTeXSize::GetSize(1, sdPoint));
    EXPECT_TRUE(matrix.OddEvenColsSpacing());
    matrix.SetHorzGap(TTeXSize::Empty());
    EXPECT_FALSE(matrix.OddEvenColsSpacing());
    EXPECT_TRUE(matrix.OddHorzGap().IsEqual(TTeXSize::GetSize(1, sdPoint)));

    matrix.SetOddHorzShift(TTeXSize::Empty());
    matrix.SetEvenHorzShift(TTeXSize::Empty());
    matrix.SetEvenHorzGap(TTeXSize::Empty());
    // With both shifts and the even gap empty, boundary 2 is zero but boundary 1 keeps its 1 pt
    // odd gap, so the matrix as a whole is not zero-spaced.
    EXPECT_FALSE(matrix.HasZeroColumnGap(1));
    EXPECT_TRUE(matrix.HasZeroColumnGap(2));
    EXPECT_FALSE(matrix.HasZeroColumnSpacing());
    // After SetRowShift the test expects odd/even spacing to be on again.
    matrix.SetRowShift(TTeXSize::Empty());
    EXPECT_TRUE(matrix.OddEvenColsSpacing());
}

TEST(EqAtomsMatrix, ColumnDefinitionsNumberContentColumns)
{
    TMathMatrixAtom matrix;
    matrix.SetDefAlign(aaRight);
    TMathMatrixRow* row = matrix.AddRow({});
    for (int i = 0; i < 3; ++i)
        matrix.AddColumnToRow(row, Letter(U'a'));
    // Three cells give three undefined definitions, each with the matrix's default alignment, here
    // right.
    matrix.GenerateColumns();
    TMathMatrixColumns& columns = matrix.Columns();
    ASSERT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns.ColumnsCount(), 3);
    EXPECT_FALSE(columns.Item(2)->Defined());
    EXPECT_EQ(columns.Item(2)->Align(), aaRight);
    EXPECT_EQ(columns.Item(2)->Index(), 2);
    matrix.AddColumnToRow(row, Letter(U'a'));
    // A fourth cell does not change the count once definitions exist.
    matrix.GenerateColumns();
    EXPECT_EQ(columns.Count(), 3);

    // Numbering the items, -1 puts a rule first, 1 puts one after item 1 (column 0), and 99
    // appends: rule, column 0, rule, column 1, column 2, rule. GetDefIndex maps column 1 to item 3
    // and gives -1 for columns outside 0 to 2.
    columns.AddColumnLineAfter(-1, mlsSolidLine);
    columns.AddColumnLineAfter(1, mlsDashLine);
    columns.AddColumnLineAfter(99, mlsDotLine);
    EXPECT_EQ(columns.Count(), 6);
    EXPECT_EQ(columns.GetLinesCount(), 3);
    EXPECT_TRUE(columns.IsLines());
    EXPECT_EQ(columns.GetDefIndex(0), 1);
    EXPECT_EQ(columns.GetDefIndex(1), 3);
    EXPECT_EQ(columns.GetDefIndex(3), -1);
    EXPECT_EQ(columns.GetDefIndex(-1), -1);
    columns.Item(3)->SetAlign(aaLeft);
    // GetColumnAlign reads the definition's own alignment, and a column past the end takes the
    // matrix default.
    EXPECT_EQ(columns.GetColumnAlign(1), aaLeft);
    EXPECT_EQ(columns.GetColumnAlign(0), aaRight);
    EXPECT_EQ(columns.GetColumnAlign(7), aaRight);

    // The style index counts rules only: rule 1 is item 2 and rule 2 is item 5.
    columns.SetColumnLineStyle(1, 0x123456, TTeXSize::GetSize(2, sdPoint));
    EXPECT_EQ(columns.Item(2)->LineColor(), 0x123456);
    EXPECT_FALSE(columns.Item(2)->ParentLineColor());
    EXPECT_TRUE(columns.Item(2)->HasCustomLineStyle());
    columns.SetColumnLineStyle(2, clMathDefault, TTeXSize::Default());
    EXPECT_TRUE(columns.Item(5)->ParentLineColor());
    EXPECT_FALSE(columns.Item(5)->HasCustomLineStyle());
    // Not enough rules: nothing changes.
    columns.SetColumnLineStyle(3, 0x111111, TTeXSize::Default());
    columns.SetColumnLineStyle(-1, 0x111111, TTeXSize::Default());
    for (const auto& column : columns.List())
        EXPECT_NE(column->LineColor(), 0x111111);

    // Entries go from the end, the last rule with the last column.
    columns.PrepareForEdit(2);
    ASSERT_EQ(columns.Count(), 4);
    EXPECT_EQ(columns.ColumnsCount(), 2);
    EXPECT_TRUE(columns.Item(2)->IsLine());
    EXPECT_EQ(columns.Item(3)->Index(), 1);
    for (const auto& column : columns.List())
        EXPECT_TRUE(column->Defined());
    // Growing to four columns appends plain columns, so item 5 is column 3.
    columns.PrepareForEdit(4);
    EXPECT_EQ(columns.Count(), 6);
    EXPECT_EQ(columns.Item(5)->Index(), 3);
}

TEST(EqAtomsMatrix, CellPositionsCountRulesOnBothAxes)
{
    const auto matrix = GridWithRules();
    const TMathMatrixRow& first = RowAt(*matrix, 0);
    const TMathMatrixRow& last = RowAt(*matrix, 2);
    // GetCellAtom takes a definition item and a row entry, both counting rules. Item 2 is the
    // second cell because item 1 is the dashed rule, and entry 2 is the row below the rule.
    EXPECT_EQ(matrix->GetCellAtom(0, 0), first.Cell(0));
    EXPECT_EQ(matrix->GetCellAtom(2, 0), first.Cell(1));
    EXPECT_EQ(matrix->GetCellAtom(0, 2), last.Cell(0));
    // A rule column, the rule row, a column with no cell in that row and positions off the grid
    // all give null.
    const std::pair<int, int> empty[] = {{1, 0}, {0, 1}, {2, 2}, {3, 0}, {-1, 0}, {0, 3}, {0, -1}};
    for (const auto& [column, row] : empty)
        EXPECT_EQ(matrix->GetCellAtom(column, row), nullptr) << column << "," << row;

    TMathChildPos position;
    EXPECT_TRUE(matrix->GetChildPos(*last.Cell(0), position));
    // Index is the definition item and Row the entry, so "c" is at 0, 2.
    EXPECT_EQ(position.Index, 0);
    EXPECT_EQ(position.Row, 2);
    auto* list = static_cast<TMathAtomList*>(first.Cell(1));
    list->AddAtom(Letter(U'z'));
    // z lies inside a cell rather than being one, so only GetDescendantPos finds it and reports
    // the position of its cell, item 2 of row 0.
    EXPECT_FALSE(matrix->GetChildPos(*list->List().front(), position));
    EXPECT_TRUE(matrix->GetDescendantPos(*list->List().front(), position));
    EXPECT_EQ(position.Index, 2);
    EXPECT_EQ(position.Row, 0);
    EXPECT_TRUE(matrix->IsCell(list));
    EXPECT_FALSE(matrix->IsCell(list->List().front().get()));

    // A cell beyond the definitions has no column position yet.
    TMathAtomPtr extra = Letter(U'e');
    const TMathAtom* extraCell = extra.get();
    matrix->AddColumnToRow(&RowAt(*matrix, 2), Letter(U'd'));
    matrix->AddColumnToRow(&RowAt(*matrix, 2), std::move(extra));
    EXPECT_TRUE(matrix->GetChildPos(*extraCell, position));
    EXPECT_EQ(position.Index, -1);
    EXPECT_EQ(position.Row, 2);
}

TEST(EqAtomsMatrix, CellsTakeTheConvertedStyleAndAskTheirMatrix)
{
    struct Case
    {
        TMathStyle MatrixStyle;
        TMatrixStyleConversion Conversion;
        TMathStyle CellStyle;
    };
    // Each case gives the matrix style, the conversion and the style its cell must get. No cell
    // ends larger than its matrix style, and a cramped matrix style gives a cramped cell.
    const Case cases[] = {
        {msDisplayStyle, mscDisplay, msDisplayStyle},
        {msDisplayStyle, mscText, msTextStyle},
        {msDisplayStyleCramped, mscScript, msTextStyleCramped},
        {msDisplayStyle, mscScriptScript, msScriptStyle},
        {msTextStyleCramped, mscScript, msScriptStyleCramped},
        {msScriptStyle, mscText, msScriptStyle},
        {msScriptStyleCramped, mscScriptScript, msScriptScriptStyleCramped},
        {msScriptScriptStyle, mscText, msScriptScriptStyle},
    };
    for (const Case& test : cases) {
        TMathMatrixAtom matrix;
        matrix.SetStyle(test.MatrixStyle);
        matrix.SetParentStyle(false);
        matrix.SetStyleConversion(test.Conversion);
        TMathMatrixRow* row = matrix.AddRow({});
        matrix.AddColumnToRow(row, Letter(U'a'));
        EXPECT_EQ(row->Cell(0)->GetActualStyle(), test.CellStyle)
            << int(test.MatrixStyle) << int(test.Conversion);
    }

    TMathMatrixAtom matrix;
    matrix.SetShowPlaceholders(false);
    matrix.AddColumnToRow(matrix.AddRow({}), Letter(U'a'));
    bool show = true;
    // The cell answers through its matrix: the call returns true because it is in one, and it
    // reports that placeholders are hidden.
    EXPECT_TRUE(RowAt(matrix, 0).Cell(0)->GetMatrixShowPlaceholders(show));
    EXPECT_FALSE(show);
    EXPECT_TRUE(RowAt(matrix, 0).Cell(0)->IsInMatrix());
    // The plain matrix is inner on side 1, and after SetIsCases side 2 is open.
    EXPECT_EQ(matrix.GetSideClass(1), macInner);
    matrix.SetIsCases(true);
    EXPECT_EQ(matrix.GetSideClass(2), macOpen);
}

TEST(EqAtomsMatrix, PropertyTrioReadsAndWritesEveryProperty)
{
    // A source with many properties changed, so that copying each one shows up on the target.
    const auto source = GridWithRules();
    source->SetShowPlaceholders(false);
    source->SetLeftDelimiter(U'(');
    source->SetRightDelimiter(U']');
    source->SetStyleConversion(mscScript);
    source->SetVAlign(maTopRow);
    source->SetDefAlign(aaLeft);
    source->SetIsCases(true);
    source->SetRowGap(TTeXSize::GetSize(3, sdPoint));
    source->SetEvenHorzGap(TTeXSize::GetSize(4, sdPoint));
    source->SetLineThickness(TTeXSize::GetSize(1, sdPoint));
    source->SetLineColorAsTextColor(false);
    source->SetLineColorValue(0x00FF00);
    source->Columns().Item(1)->SetLineProperties(
        {mlsDotLine, TTeXSize::GetSize(2, sdPoint), false, 0x0000FF});
    RowAt(*source, 0).SetExtraSpace(TTeXSize::GetSize(6, sdPoint));
    RowAt(*source, 2).SetRowAlign(aaRight);
    static_cast<TMathMatrixLine&>(*source->RowEntry(1)).SetLineProperties({mlsDashLine, {}, false, 0xABCDEF});

    struct Case
    {
        int Id;
        int Index;
        int Bytes;
    };
    // Each case is a property id, an entry or item index (-1 for the whole matrix) and the byte
    // size GetAtomProperty must produce. The target must accept the bytes and give the same bytes
    // back.
    const Case cases[] = {{6, -1, 1},  {16, -1, 4}, {17, -1, 4},   {36, -1, 1},  {37, -1, 1},
                          {38, -1, 1}, {39, -1, 1}, {40, -1, 193}, {41, -1, 21}, {42, 0, 1},
                          {43, 1, 22}, {44, 0, 16}, {45, 2, 1},    {46, 1, 22}};
    const auto target = GridWithRules();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Id);
        ASSERT_TRUE(target->CanSetAtomProperty(test.Id, test.Index));
        QByteArray bytes;
        source->GetAtomProperty(test.Id, test.Index, bytes);
        EXPECT_EQ(bytes.size(), test.Bytes);
        target->SetAtomProperty(test.Id, test.Index, bytes, mlcmAll);
        QByteArray back;
        target->GetAtomProperty(test.Id, test.Index, back);
        EXPECT_EQ(back, bytes);
    }
    EXPECT_TRUE(target->OddEvenColsSpacing());
    EXPECT_EQ(target->LineColor(), 0x00FF00);
    EXPECT_EQ(target->Columns().Item(1)->LineStyle(), mlsDotLine);
    EXPECT_EQ(RowAt(*target, 2).RowAlign(), aaRight);

    // Positions that do not fit the property.
    const std::pair<int, int> refused[] = {{42, 1},  {42, 3}, {43, 0}, {44, 3},
                                           {44, -1}, {45, 1}, {46, 0}, {0, -1}};
    for (const auto& [id, index] : refused)
        EXPECT_FALSE(target->CanSetAtomProperty(id, index)) << id << "," << index;
    // Without an index, the spacing property is accepted and the row-align property is not.
    EXPECT_TRUE(target->CanSetAtomProperty(TMathMatrixAtom::SpacingProperty));
    EXPECT_FALSE(target->CanSetAtomProperty(TMathMatrixAtom::RowAlignProperty));
    // A 192-byte spacing block is rejected with EMathDebugException.
    EXPECT_THROW(target->SetAtomProperty(TMathMatrixAtom::SpacingProperty, -1, QByteArray(192, 0), mlcmAll),
                 EMathDebugException);
}

TEST(EqAtomsMatrix, RuleColourModesTakeFlagOrColourAlone)
{
    const auto matrix = GridWithRules();
    matrix->SetColor(0x0000AA);
    matrix->SetParentColor(false);
    matrix->SetLineColorAsTextColor(false);
    matrix->SetLineColorValue(0x00BB00);
    EXPECT_EQ(matrix->GetEffectiveLineColor(), 0x00BB00);
    const TMatrixLinePropRecord ownRed{mlsDotLine, TTeXSize::GetSize(2, sdPoint), false, 0xFF0000};
    const QByteArray bytes = ownRed.ToBytes();
    // Record bytes have the fixed size TMatrixLinePropRecord::Bytes.
    ASSERT_EQ(bytes.size(), TMatrixLinePropRecord::Bytes);

    const auto& rule = static_cast<const TMathMatrixLine&>(*matrix->RowEntry(1));
    // mlcmColor takes the line type, thickness and colour from the bytes but leaves the inherit
    // flag as it was.
    matrix->SetAtomProperty(TMathMatrixAtom::RowLineProperty, 1, bytes, mlcmColor);
    EXPECT_EQ(rule.LineType(), mlsDotLine);
    EXPECT_TRUE(rule.LineThickness().IsEqual(TTeXSize::GetSize(2, sdPoint)));
    EXPECT_TRUE(rule.ParentLineColor());
    EXPECT_EQ(rule.LineColor(), 0xFF0000);
    // Stopping to inherit keeps the colour the rule showed, not the one in the bytes.
    matrix->SetAtomProperty(TMathMatrixAtom::RowLineProperty, 1, bytes, mlcmParentFlag);
    EXPECT_FALSE(rule.ParentLineColor());
    // The colour the rule showed while inheriting was the matrix's rule colour, 0x00BB00.
    EXPECT_EQ(rule.LineColor(), 0x00BB00);

    const TColumnDef& columnRule = *matrix->Columns().Item(1);
    // mlcmAll takes the flag as well, so the column rule stops inheriting and keeps the colour
    // from the bytes.
    matrix->SetAtomProperty(TMathMatrixAtom::ColumnLineProperty, 1, bytes, mlcmAll);
    EXPECT_FALSE(columnRule.ParentLineColor());
    EXPECT_EQ(columnRule.LineColor(), 0xFF0000);

    // The matrix's own rule colour: the inherited one is its text colour.
    QByteArray lineBlock;
    matrix->SetLineColorAsTextColor(true);
    matrix->GetAtomProperty(TMathMatrixAtom::LineProperty, lineBlock);
    // The test clears byte 16 and writes only the flag back. The matrix stops using its text
    // colour and keeps 0x0000AA, the colour it showed.
    lineBlock[16] = 0;
    matrix->SetAtomProperty(TMathMatrixAtom::LineProperty, -1, lineBlock, mlcmParentFlag);
    EXPECT_FALSE(matrix->LineColorAsTextColor());
    EXPECT_EQ(matrix->LineColor(), 0x0000AA);
}

TEST(EqAtomsMatrix, LineColourWalkReachesCellsAndInheritingRules)
{
    const auto matrix = GridWithRules();
    // By default the rule colour is the matrix's own actual colour.
    EXPECT_EQ(matrix->GetEffectiveLineColor(), matrix->GetActualColor());
    // SetLineColor also switches LineColorAsTextColor off.
    matrix->SetLineColor(0x445566);
    EXPECT_FALSE(matrix->GetLineColorAsTextColor());
    EXPECT_EQ(matrix->GetLineColor(), 0x445566);
    EXPECT_EQ(matrix->GetEffectiveLineColor(), 0x445566);

    TMathMatrixRow& last = RowAt(*matrix, 2);
    matrix->AddColumnToRow(&last, std::make_unique<TMathAlphaAtom>(nullptr, U'v'));
    // Size and variant set on the matrix reach its cells, including the one added after
    // GridWithRules.
    matrix->SetAtomSize(msLarge2, TMathSizeEx::GetSizeEx(1, sdEm));
    matrix->SetVariant(mvBold);
    EXPECT_EQ(last.Cell(0)->AtomSize(), msLarge2);
    EXPECT_EQ(last.Cell(1)->GetVariant(), mvBold);
}

TEST(EqAtomsMatrix, AssignCopiesEverythingDeeply)
{
    const auto source = GridWithRules();
    source->SetOddHorzShift(TTeXSize::GetSize(1, sdPoint));
    source->SetRightDelimiter(U'}');
    source->SetLineColor(0x010203);
    static_cast<TMathMatrixLine&>(*source->RowEntry(1)).SetLineType(mlsDotLine);
    source->AddSuperscript(Letter(U's'));
    // The target starts with its own delimiter, producer and a row, all of which Assign replaces.
    TMathMatrixAtom copy(nullptr, U'[', 0, false, mpTeXEnvCases);
    copy.AddRow({});
    copy.Assign(*source);

    EXPECT_EQ(Shape(copy), Shape(*source));
    // The producer and the left delimiter come from the source, which never set them: mpUnknown
    // and 0.
    EXPECT_EQ(copy.Producer(), mpUnknown);
    EXPECT_EQ(copy.LeftDelimiter(), 0U);
    EXPECT_EQ(copy.RightDelimiter(), U'}');
    EXPECT_TRUE(copy.OddEvenColsSpacing());
    EXPECT_TRUE(copy.OddHorzShift().IsEqual(TTeXSize::GetSize(1, sdPoint)));
    EXPECT_EQ(copy.LineColor(), 0x010203);
    EXPECT_EQ(static_cast<const TMathMatrixLine&>(*copy.RowEntry(1)).LineType(), mlsDotLine);
    ASSERT_EQ(copy.Columns().Count(), 3);
    EXPECT_EQ(copy.Columns().ColumnsCount(), 2);
    // Copied definitions and rule entries point back at the copy, not at the source.
    EXPECT_EQ(copy.Columns().Item(0)->Matrix(), &copy);
    EXPECT_EQ(copy.RowEntry(0)->Matrix(), &copy);
    const TMathAtom* copiedCell = RowAt(copy, 0).Cell(0);
    EXPECT_NE(copiedCell, RowAt(*source, 0).Cell(0));
    EXPECT_EQ(copiedCell->Owner(), &copy);
    // A null cell stays null in the copy, and the superscript is copied too.
    EXPECT_EQ(RowAt(copy, 0).Cell(2), nullptr);
    ASSERT_NE(copy.Superscript(), nullptr);

    const auto clone = source->CloneAtom(&copy);
    // CloneAtom must give the same shape as the source.
    EXPECT_EQ(Shape(static_cast<const TMathMatrixAtom&>(*clone)), Shape(*source));
}

TEST(EqAtomsMatrix, ReplaceAtomHandsTheCellBack)
{
    const auto matrix = GridWithRules();
    TMathAtom* old = RowAt(*matrix, 2).Cell(0);
    // ReplaceAtom returns the old cell, now without an owner, and the new cell is owned by the
    // matrix.
    TMathAtomPtr taken = matrix->ReplaceAtom(old, Letter(U'n'));
    EXPECT_EQ(taken.get(), old);
    EXPECT_EQ(taken->Owner(), nullptr);
    EXPECT_EQ(Shape(*matrix), "[a{}_] - [n]");
    EXPECT_EQ(RowAt(*matrix, 2).Cell(0)->Owner(), matrix.get());
    // An atom that is no longer in the matrix gives null.
    EXPECT_EQ(matrix->ReplaceAtom(taken.get(), Letter(U'q')), nullptr);

    matrix->AddSubscript(Letter(U's'));
    TMathAtom* script = matrix->Subscript();
    // A script is replaced in the same way and returned.
    EXPECT_EQ(matrix->ReplaceAtom(script, Letter(U't')).get(), script);
}

TEST(EqAtomsMatrix, NormalizeMakesRectangularEditableRows)
{
    const auto matrix = GridWithRules();
    matrix->Columns().Item(0)->SetDefined(false);
    // Normalize switches the producer to mpEdit and turns on strict column definitions. It pads
    // each row to three cells with placeholders, and the counts show that the dashed rule stays:
    // four items for three columns.
    matrix->Normalize(false);
    EXPECT_EQ(matrix->Producer(), mpEdit);
    EXPECT_TRUE(matrix->StrickColsDefinition());
    // The empty list and the empty cells became placeholders.
    EXPECT_EQ(Shape(*matrix), "[a??] - [c??]");
    EXPECT_EQ(RowAt(*matrix, 2).Cell(2)->Owner(), matrix.get());
    const TMathMatrixColumns& columns = matrix->Columns();
    EXPECT_EQ(columns.ColumnsCount(), 3);
    EXPECT_EQ(columns.Count(), 4);
    for (const auto& column : columns.List())
        EXPECT_TRUE(column->Defined());
}

TEST(EqAtomsMatrix, VisitsReachEveryCellInOrder)
{
    const auto matrix = GridWithRules();
    std::vector<TMathAtom*> atoms;
    // GetAllAtoms lists the three non-null cells in row order.
    matrix->GetAllAtoms(atoms);
    ASSERT_EQ(atoms.size(), 3U);
    EXPECT_EQ(atoms[2], RowAt(*matrix, 2).Cell(0));

    std::vector<TMathAtom*> forward;
    // The forward walk visits the matrix itself first and then its cells; returning false keeps it
    // going.
    matrix->ForEachAtom([&](TMathAtom& AAtom) {
        forward.push_back(&AAtom);
        return false;
    });
    const TMathMatrixRow& first = RowAt(*matrix, 0);
    EXPECT_EQ(forward, (std::vector<TMathAtom*>{matrix.get(), first.Cell(0), first.Cell(1), atoms[2]}));
    int visited = 0;
    // Returning true stops the walk and makes it return true; the test expects "c" on the third
    // call.
    EXPECT_TRUE(matrix->ForEachAtomBackward([&](TMathAtom& AAtom) {
        ++visited;
        return AAtom.GetCodePoint() == U'c';
    }));
    EXPECT_EQ(visited, 3);
}

TEST(EqAtomsMatrix, WholeEquationIsTheOnlyPlainItemOfTheTopList)
{
    TMathAtomList top;
    top.AddAtom(std::make_unique<TMathMatrixAtom>());
    auto& matrix = static_cast<TMathMatrixAtom&>(*top.List().front());
    // A matrix alone in a top list with an inherited colour is the whole equation. Its own colour,
    // a second item, or having no list as owner each end that.
    EXPECT_TRUE(matrix.IsWholeEquation());
    matrix.SetParentColor(false);
    EXPECT_FALSE(matrix.IsWholeEquation());
    matrix.SetParentColor(true);
    top.AddAtom(Letter(U'a'));
    EXPECT_FALSE(matrix.IsWholeEquation());
    EXPECT_FALSE(TMathMatrixAtom().IsWholeEquation());
}
