/*
 * Lays out matrix atoms through the fixture's layout object and checks where cells, horizontal and
 * vertical rules and delimiters land, how hit tests and caret stops walk the cells, and that an
 * SVG of a ruled matrix converts with rsvg-convert. The helpers build rows of rule atoms with
 * exact pixel sizes, so every expected offset can be worked out by hand from the box sizes and a
 * few matrix constants. After each LayOut, positions are read back from the view info of each
 * cell, row entry or column entry. Const reads a constant at the cells' style, so the expectations
 * use the values the layout itself used. The caret test sets layout.EditProperties before it
 * creates view and edit info, and clears it again at the end.
 */
#include "equation/atoms/MatrixAtom.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/MathDocument.h"
#include "equation/atoms/MatrixEditInfo.h"
#include "equation/atoms/MatrixRowViewInfo.h"
#include "equation/atoms/MatrixViewInfo.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathColors.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sizes are given in pixel units so that box dimensions compare directly with the pixel offsets
// the layout reports.
TTeXSize PixelSize(double AValue)
{
    return TTeXSize::GetSize(AValue, sdPixel);
}

// A box of fixed width, height and depth in pixels.
TMathAtomPtr CellBox(int AWidth, int AHeight, int ADepth)
{
    // A rule atom serves as the cell because its width, height and depth are set directly, which
    // makes every expected offset exact.
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(PixelSize(AWidth));
    rule->SetHeight(PixelSize(AHeight));
    rule->SetDepth(PixelSize(ADepth));
    return rule;
}

// Adds one row with default spacing and appends the given cells in argument order through a fold
// expression; with no cells the row stays empty for the caller to fill.
template <typename... TCells> TMathMatrixRow* AddCells(TMathMatrixAtom& AMatrix, TCells... ACells)
{
    TMathMatrixRow* row = AMatrix.AddRow(TTeXSize::Default());
    (AMatrix.AddColumnToRow(row, std::move(ACells)), ...);
    return row;
}

// ARows rows of AColumns equal boxes.
std::unique_ptr<TMathMatrixAtom> Grid(int ARows, int AColumns, int AWidth, int AHeight, int ADepth)
{
    // The caller owns the matrix; each row is created empty and then filled column by column with
    // identical boxes.
    auto matrix = std::make_unique<TMathMatrixAtom>();
    for (int r = 0; r < ARows; ++r) {
        TMathMatrixRow* row = AddCells(*matrix);
        for (int c = 0; c < AColumns; ++c)
            matrix->AddColumnToRow(row, CellBox(AWidth, AHeight, ADepth));
    }
    return matrix;
}

// ARow indexes Rows(), which also holds horizontal rule entries (in the rules test, entries 0, 2
// and 4 are rules), so the cast assumes the entry is a row; at() throws on an index past the end.
TMathAtom* CellAt(const TMathMatrixAtom& AMatrix, int ARow, int AColumn)
{
    return static_cast<const TMathMatrixRow&>(*AMatrix.Rows().at(std::size_t(ARow))).Cell(AColumn);
}

int CellX(const TMathMatrixAtom& AMatrix, int ARow, int AColumn)
{
    return CellAt(AMatrix, ARow, AColumn)->ViewInfo()->OffsetX();
}

int CellY(const TMathMatrixAtom& AMatrix, int ARow, int AColumn)
{
    return CellAt(AMatrix, ARow, AColumn)->ViewInfo()->OffsetY();
}

// AEntry indexes the same mixed sequence as CellAt, so a rule entry's rectangle can be read here.
TRect LineRect(const TMathMatrixAtom& AMatrix, int AEntry)
{
    return AMatrix.Rows().at(std::size_t(AEntry))->ViewInfo()->GetRect();
}

// ADefinition indexes Columns(), which mixes column definitions and column rules: in "c|c" the
// rule is entry 1.
TRect ColumnRuleRect(const TMathMatrixAtom& AMatrix, int ADefinition)
{
    return AMatrix.Columns().Item(ADefinition)->ViewInfo()->GetRect();
}

class EqAtomsMatrixLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(24, 96); }

    // A matrix constant as the layout measures it: at the cells' style.
    int Const(TMathMatrixAtom& AMatrix, TMathConst AConst)
    {
        // The cell style is derived from the matrix's actual style and its style conversion, and
        // the constant is taken at that style with the matrix's atom size, matching the style the
        // cells were laid out in.
        const TMathStyle style = MatrixCellStyle(AMatrix.GetActualStyle(), AMatrix.StyleConversion());
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, style, msNormal,
                                   AMatrix.GetAtomSizeEx());
    }

    static void SetStyle(TMathAtom& AAtom, TMathStyle AStyle)
    {
        // The parent style is switched off first, so the style set next belongs to the atom and is
        // not inherited.
        AAtom.SetParentStyle(false);
        AAtom.SetStyle(AStyle);
        AAtom.ResetStyle();
    }

    static const TMathMatrixViewInfo& View(const TMathMatrixAtom& AMatrix)
    {
        // The cast holds only after LayOut has created a matrix view info for this atom.
        return static_cast<const TMathMatrixViewInfo&>(*AMatrix.ViewInfo());
    }
};

} // namespace

// Rows stand a line height apart baseline to baseline unless their boxes need the stack gap
// between them; columns stand a line height apart.
TEST_F(EqAtomsMatrixLayout, TwoByTwoKeepsBaselineDistanceAndGap)
{
    // Each case gives a style and one box size, used for all four cells.
    struct Case
    {
        TMathStyle Style;
        int Width, Height, Depth;
    };
    // Small boxes (4 high, 1 deep) fit inside a line height; boxes 30 high and 12 deep need 12 +
    // gap + 30 between baselines; the all-zero box leaves only the line height.
    const Case cases[] = {
        {msDisplayStyle, 6, 4, 1}, {msTextStyle, 6, 4, 1}, {msDisplayStyle, 40, 30, 12},
        {msTextStyle, 40, 30, 12}, {msTextStyle, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " box " << c.Width << "x" << c.Height);
        auto matrix = Grid(2, 2, c.Width, c.Height, c.Depth);
        SetStyle(*matrix, c.Style);
        matrix->SetVAlign(maTopRow);
        const TLayoutData box = LayOut(*matrix);
        // The expectations below follow from these two constants and the case's box sizes.
        const int lineHeight = Const(*matrix, mcMatrixVerticalShift);
        const int gap = Const(*matrix, mcMatrixVerticalGapMin);
        // Stops the case if the horizontal gap differs from the vertical shift, because the column
        // checks reuse lineHeight.
        ASSERT_EQ(Const(*matrix, mcMatrixHorzGapMin), lineHeight);
        // Worked example: with 30-high, 12-deep boxes the step is max(lineHeight, 12 + gap + 30),
        // which the second row's baseline must equal.
        const int rowStep = std::max(lineHeight, c.Depth + gap + c.Height);
        EXPECT_EQ(CellY(*matrix, 0, 0), 0);
        EXPECT_EQ(CellY(*matrix, 1, 1), rowStep);
        EXPECT_EQ(CellX(*matrix, 0, 0), 0);
        // Measures from the right edge of column 0 to the left edge of column 1 in the second row.
        EXPECT_EQ(CellX(*matrix, 1, 1) - (CellX(*matrix, 1, 0) + c.Width), lineHeight);
        EXPECT_EQ(box.Width, 2 * c.Width + lineHeight);
        // With maTopRow the first baseline is the matrix baseline, so the height is the box height
        // and the depth is one row step plus the last row's depth.
        EXPECT_EQ(box.Height, c.Height);
        EXPECT_EQ(box.Depth, rowStep + c.Depth);
    }
    // The display stack gap is the larger one.
    auto matrix = Grid(1, 1, 1, 1, 1);
    SetStyle(*matrix, msTextStyle);
    const int textGap = Const(*matrix, mcMatrixVerticalGapMin);
    SetStyle(*matrix, msDisplayStyle);
    EXPECT_GT(Const(*matrix, mcMatrixVerticalGapMin), textGap);
}

TEST_F(EqAtomsMatrixLayout, VAlignPutsTopRowCentreOrBottomRowOnTheBaseline)
{
    // Row 0 has height 20 and depth 5, row 1 height 30 and depth 9, so the baseline step is
    // max(lineHeight, 5 + gap + 30).
    for (const TMatrixAlign align : {maTopRow, maCenter, maBottomRow}) {
        SCOPED_TRACE(int(align));
        auto matrix = std::make_unique<TMathMatrixAtom>();
        AddCells(*matrix, CellBox(10, 20, 5));
        AddCells(*matrix, CellBox(10, 30, 9));
        matrix->SetVAlign(align);
        const TLayoutData box = LayOut(*matrix);
        const int step =
            std::max(Const(*matrix, mcMatrixVerticalShift), 5 + Const(*matrix, mcMatrixVerticalGapMin) + 30);
        // The body runs from the top of row 0 to the bottom of row 1: 20 above the first baseline,
        // one step, and 9 below the last.
        const int total = 20 + step + 9;
        EXPECT_EQ(box.Height + box.Depth, total);
        EXPECT_EQ(CellY(*matrix, 1, 0) - CellY(*matrix, 0, 0), step);
        switch (align) {
        case maTopRow:
            EXPECT_EQ(CellY(*matrix, 0, 0), 0);
            EXPECT_EQ(box.Height, 20);
            break;
        case maCenter:
            // The body's middle on the math axis.
            EXPECT_EQ(box.Height, total / 2 + Const(*matrix, mcAxisHeight));
            // Row 0's baseline lies its height of 20 below the body top at -box.Height.
            EXPECT_EQ(CellY(*matrix, 0, 0), 20 - box.Height);
            break;
        default:
            // The last row's baseline is the matrix baseline, so its depth of 9 is the whole
            // depth.
            EXPECT_EQ(CellY(*matrix, 1, 0), 0);
            EXPECT_EQ(box.Depth, 9);
            break;
        }
    }
}

// A leading rule's top edge is the body's top, a trailing rule adds no depth, and a rule sits
// the rule gap from the row above it while the row below keeps the gap from it.
TEST_F(EqAtomsMatrixLayout, HorizontalRulesKeepTheirGapsAndSpanTheColumns)
{
    // Entries become: 0 solid rule, 1 row, 2 dashed rule 3 pixels thick, 3 row, 4 solid rule.
    auto matrix = std::make_unique<TMathMatrixAtom>();
    matrix->SetVAlign(maTopRow);
    matrix->AddLine(mlsSolidLine, TTeXSize::Default());
    AddCells(*matrix, CellBox(10, 8, 3), CellBox(12, 8, 3));
    matrix->AddLineEx(mlsDashLine, PixelSize(3), clMathDefault, TTeXSize::Default());
    AddCells(*matrix, CellBox(10, 8, 3), CellBox(12, 8, 3));
    matrix->AddLine(mlsSolidLine, TTeXSize::Default());
    const TLayoutData box = LayOut(*matrix);
    // Rules added with AddLine take this default thickness; the AddLineEx rule has its own 3
    // pixels.
    const int thickness = Const(*matrix, mcMatrixLineThickness);
    const int ruleGap = Const(*matrix, mcMatrixVerticalLineGapMin);
    ASSERT_GT(thickness, 0);

    const TRect first = LineRect(*matrix, 0);
    EXPECT_EQ(first.Top, -box.Height);
    EXPECT_EQ(first.Height(), thickness);
    EXPECT_EQ(first.Left, 0);
    EXPECT_EQ(first.Right, box.Width);
    // The gap is measured from the rule's bottom to the top of row 1, its baseline less the cell
    // height of 8.
    EXPECT_EQ(CellY(*matrix, 1, 0) - 8 - first.Bottom, ruleGap);

    const TRect middle = LineRect(*matrix, 2);
    EXPECT_EQ(middle.Height(), 3);
    // The middle rule starts one rule gap below the bottom of row 1, its baseline plus depth 3.
    EXPECT_EQ(middle.Top - (CellY(*matrix, 1, 0) + 3), ruleGap);
    const int rowBelow = CellY(*matrix, 3, 0);
    // Only a lower bound: the row below must also keep the line-height step from the row above,
    // which can push it further down.
    EXPECT_GE(rowBelow - 8 - middle.Bottom, ruleGap);
    EXPECT_GE(rowBelow - CellY(*matrix, 1, 0), Const(*matrix, mcMatrixVerticalShift));

    const TRect last = LineRect(*matrix, 4);
    EXPECT_EQ(last.Top - (rowBelow + 3), ruleGap);
    // The trailing rule's bottom closes the box, so no depth is added after it.
    EXPECT_EQ(last.Bottom, box.Depth);
    EXPECT_EQ(View(*matrix).GetRect().Bottom, box.Depth);
}

// "c|c" and "|c|": a rule stands half a line height from its columns, and the column after
// it at least a line height plus the rule from the column before.
TEST_F(EqAtomsMatrixLayout, VerticalRulesSitBetweenColumnsAndSpanTheBody)
{
    // Definitions are given explicitly: column, rule, column, so Columns() holds three entries.
    auto matrix = Grid(2, 2, 10, 8, 3);
    TMathMatrixColumns& columns = matrix->Columns();
    columns.AddColumnDef(aaCenter, true);
    columns.AddColumnLine(mlsSolidLine);
    columns.AddColumnDef(aaCenter, true);
    const TLayoutData box = LayOut(*matrix);
    const int lineHeight = Const(*matrix, mcMatrixHorzGapMin);
    const int ruleGap = Const(*matrix, mcMatrixHorzLineGapMin);
    const int thickness = Const(*matrix, mcMatrixLineThickness);
    const TRect rule = ColumnRuleRect(*matrix, 1);
    // Column 0 is 10 wide, so the rule starts one rule gap after it.
    EXPECT_EQ(rule.Left, 10 + ruleGap);
    EXPECT_EQ(rule.Width(), thickness);
    EXPECT_EQ(rule.Top, -box.Height);
    EXPECT_EQ(rule.Bottom, box.Depth);
    // Column 1 starts at the larger of two bounds: a rule gap after the rule, or a line height
    // plus the rule thickness after column 0.
    EXPECT_EQ(CellX(*matrix, 0, 1), std::max(rule.Right + ruleGap, 10 + lineHeight + thickness));
    EXPECT_EQ(columns.Count(), 3);

    // Entries 0 and 2 are rules around the single definition at entry 1.
    auto framed = Grid(1, 1, 10, 8, 3);
    framed->Columns().AddColumnLine(mlsSolidLine);
    framed->Columns().AddColumnDef(aaCenter, true);
    framed->Columns().AddColumnLine(mlsDotLine);
    const TLayoutData frame = LayOut(*framed);
    EXPECT_EQ(ColumnRuleRect(*framed, 0).Left, 0);
    // The leading rule keeps the same gap as the trailing one.
    EXPECT_EQ(CellX(*framed, 0, 0) - ColumnRuleRect(*framed, 0).Right, ruleGap);
    EXPECT_EQ(ColumnRuleRect(*framed, 2).Left - (CellX(*framed, 0, 0) + 10), ruleGap);
    // The box ends at the trailing rule's right edge, with no gap after it.
    EXPECT_EQ(frame.Width, ColumnRuleRect(*framed, 2).Right);
}

// Alignment environments: a zero odd pair lets columns 0 and 1 touch, the even pair parts
// columns 1 and 2.
TEST_F(EqAtomsMatrixLayout, OddEvenSpacingAlternatesThePairs)
{
    auto matrix = Grid(1, 4, 10, 8, 3);
    // With both odd values empty and only an even gap of 12, pairs 0–1 and 2–3 touch while pair
    // 1–2 is 12 apart.
    matrix->SetOddHorzShift(TTeXSize::Empty());
    matrix->SetOddHorzGap(TTeXSize::Empty());
    matrix->SetEvenHorzShift(TTeXSize::Empty());
    matrix->SetEvenHorzGap(PixelSize(12));
    const TLayoutData box = LayOut(*matrix);
    // Worked: column 1 at 10, column 2 at 10 + 10 + 12 = 32, column 3 at 32 + 10 = 42, width 42 +
    // 10 = 52.
    EXPECT_EQ(CellX(*matrix, 0, 1), 10);
    EXPECT_EQ(CellX(*matrix, 0, 2), 10 + 10 + 12);
    EXPECT_EQ(CellX(*matrix, 0, 3), 32 + 10);
    EXPECT_EQ(box.Width, 52);
}

// Missing definitions are generated during the layout; extra ones count only when strict or
// beside rules.
TEST_F(EqAtomsMatrixLayout, DefinitionsAreAppendedOrKeptByStrictness)
{
    // Three cells per row but only one definition and one rule, so the layout must generate two
    // definitions.
    auto wide = Grid(2, 3, 10, 8, 3);
    wide->SetDefAlign(aaRight);
    wide->Columns().AddColumnDef(aaLeft, true);
    wide->Columns().AddColumnLine(mlsSolidLine);
    LayOut(*wide);
    const TMathMatrixColumns& columns = wide->Columns();
    // The rule and the given definition occupy entries 0 and 1; the generated definitions are 2
    // and 3.
    ASSERT_EQ(columns.Count(), 1 + 3);
    // ColumnsCount counts definitions only, not the rule entry.
    EXPECT_EQ(columns.ColumnsCount(), 3);
    for (int k : {2, 3}) {
        EXPECT_FALSE(columns.Item(k)->IsLine());
        EXPECT_FALSE(columns.Item(k)->Defined());
        // Generated definitions take the default alignment set above and are marked as not
        // defined.
        EXPECT_EQ(columns.Item(k)->Align(), aaRight);
    }
    // A second layout adds nothing more.
    LayOut(*wide);
    // Generated definitions already cover all three columns, so a second layout appends none.
    EXPECT_EQ(columns.Count(), 4);

    for (const bool strict : {false, true}) {
        // One cell per row against three explicit definitions.
        auto narrow = Grid(1, 1, 10, 8, 3);
        narrow->SetStrickColsDefinition(strict);
        for (int k = 0; k < 3; ++k)
            narrow->Columns().AddColumnDef(aaCenter, true);
        const TLayoutData box = LayOut(*narrow);
        // Empty columns still take their spacing.
        EXPECT_EQ(box.Width, strict ? 10 + 2 * Const(*narrow, mcMatrixHorzGapMin) : 10) << strict;
    }
}

// The row's alignment wins over the cell's, the cell's over the column's.
TEST_F(EqAtomsMatrixLayout, RowAlignmentOverridesCellAndColumn)
{
    auto matrix = std::make_unique<TMathMatrixAtom>();
    // The only definition aligns the column right; row 2's 40-pixel cell sets the column width.
    matrix->Columns().AddColumnDef(aaRight, true);
    AddCells(*matrix, CellBox(10, 8, 3));
    TMathMatrixRow* left = AddCells(*matrix, CellBox(10, 8, 3));
    left->SetRowAlign(aaLeft);
    AddCells(*matrix, CellBox(40, 8, 3));
    AddCells(*matrix, CellBox(10, 8, 3));
    TMathAtom* own = CellAt(*matrix, 3, 0);
    own->SetParentAlign(false);
    own->SetAlign(aaCenter);
    LayOut(*matrix);
    // Worked: right alignment puts a 10-pixel cell at 40 − 10 = 30; row 1 is aligned left to 0;
    // row 3's own centring gives (40 − 10) / 2 = 15.
    EXPECT_EQ(CellX(*matrix, 0, 0), 30);
    EXPECT_EQ(CellX(*matrix, 1, 0), 0);
    EXPECT_EQ(CellX(*matrix, 2, 0), 0);
    EXPECT_EQ(CellX(*matrix, 3, 0), 15);

    // Second pass: the row alignment changes to centre, so row 1 moves to 15.
    own->SetAlign(aaRight);
    left->SetRowAlign(aaCenter);
    LayOut(*matrix);
    EXPECT_EQ(CellX(*matrix, 1, 0), 15);
}

TEST_F(EqAtomsMatrixLayout, MatrixWithoutRowsHasOnlyItsDelimiters)
{
    // A matrix with no rows and no delimiters lays out to an empty box.
    TMathMatrixAtom empty;
    const TLayoutData box = LayOut(empty);
    EXPECT_EQ(box.Width, 0);
    EXPECT_EQ(box.Height + box.Depth, 0);

    // With delimiters and no rows, the width is just the two delimiter glyphs and the right one
    // starts where the left ends.
    TMathMatrixAtom fenced(nullptr, U'(', U')', false, mpTeXEnvPMatrix);
    const TLayoutData fencedBox = LayOut(fenced);
    const TMathMatrixViewInfo& view = View(fenced);
    ASSERT_NE(view.LeftDrawInfo(), nullptr);
    ASSERT_NE(view.RightDrawInfo(), nullptr);
    EXPECT_EQ(fencedBox.Width,
              view.LeftDrawInfo()->GetLayout().Width + view.RightDrawInfo()->GetLayout().Width);
    EXPECT_EQ(view.RightOffsetX(), view.LeftDrawInfo()->GetLayout().Width);
}

// The delimiters grow to the body's height and are centred on it; the columns move right by
// the left one.
TEST_F(EqAtomsMatrixLayout, DelimitersStretchToTheBodyAndCentreOnIt)
{
    // Three tall rows need a stretched delimiter; one tiny row is smaller than the glyph.
    for (const int rows : {3, 1}) {
        SCOPED_TRACE(rows);
        // Three rows of height 20 and depth 8, or one row of height 2 and depth 0.
        const int height = rows == 3 ? 20 : 2;
        auto matrix = Grid(rows, 2, 10, height, rows == 3 ? 8 : 0);
        matrix->SetLeftDelimiter(U'[');
        matrix->SetRightDelimiter(U'}');
        matrix->SetVAlign(maTopRow);
        const TLayoutData box = LayOut(*matrix);
        const TMathMatrixViewInfo& view = View(*matrix);
        const TLayoutData left = view.LeftDrawInfo()->GetLayout();
        const TLayoutData right = view.RightDrawInfo()->GetLayout();
        // maTopRow puts the first baseline at 0, so the body top is minus the row height.
        const int bodyTop = -height;
        const int bodyBottom = CellY(*matrix, rows - 1, 0) + (rows == 3 ? 8 : 0);
        // The delimiter must cover at least nine tenths of the body: a body of 100 pixels needs
        // 90.
        EXPECT_GE(left.Height + left.Depth, (bodyBottom - bodyTop) * 9 / 10);
        for (const auto& [delimiter, offsetY] :
             {std::pair{left, view.LeftOffsetY()}, std::pair{right, view.RightOffsetY()}}) {
            const int top = offsetY - delimiter.Height;
            const int bottom = offsetY + delimiter.Depth;
            // Centring is checked within one pixel: the space above the body and the space below
            // it may differ by one.
            EXPECT_LE(std::abs((top - bodyTop) - (bodyBottom - bottom)), 1);
            // The matrix height is the row height or the delimiter's reach above the baseline,
            // whichever is larger.
            EXPECT_EQ(box.Height, std::max(height, -top));
            EXPECT_GE(box.Depth, bottom);
        }
        EXPECT_EQ(CellX(*matrix, 0, 0), left.Width);
        // Two 10-pixel columns and one gap between them.
        const int bodyWidth = 20 + Const(*matrix, mcMatrixHorzGapMin);
        EXPECT_EQ(view.RightOffsetX(), left.Width + bodyWidth);
        EXPECT_EQ(box.Width, left.Width + bodyWidth + right.Width);
    }
}

// Points on a cell find the cell's atom, points between cells the matrix.
TEST_F(EqAtomsMatrixLayout, HitTestFindsCellsThenTheMatrix)
{
    auto matrix = Grid(2, 2, 10, 8, 3);
    matrix->SetVAlign(maTopRow);
    LayOut(*matrix);
    TMathAtom* hit = nullptr;
    // Five pixels into the cell and four above its baseline, inside its 8-pixel height.
    const int x = CellX(*matrix, 1, 1) + 5;
    const int y = CellY(*matrix, 1, 1) - 4;
    ASSERT_TRUE(matrix->ViewInfo()->HitTest(x, y, hit));
    EXPECT_EQ(hit, CellAt(*matrix, 1, 1));
    // x = 12 lies past column 0's right edge at 10, in the gap, but within the matrix box.
    ASSERT_TRUE(matrix->ViewInfo()->HitTest(12, -4, hit));
    EXPECT_EQ(hit, matrix.get());
    // Left of the matrix, nothing is hit and the test returns false.
    EXPECT_FALSE(matrix->ViewInfo()->HitTest(-5, -4, hit));
}

// Stops run before the base, through the cells row by row, after the base; a point finds the
// stops of the row it falls in, and up and down move between cells of one column.
TEST_F(EqAtomsMatrixLayout, CaretStopsWalkTheCellsRowByRow)
{
    auto matrix = std::make_unique<TMathMatrixAtom>();
    // Entry 0 is a rule, so the letter rows are entries 1 and 2.
    matrix->AddLine(mlsSolidLine, TTeXSize::Default());
    for (const char32_t* letters : {U"ab", U"cd"}) {
        TMathMatrixRow* row = matrix->AddRow(TTeXSize::Default());
        for (const char32_t* letter = letters; *letter; ++letter)
            matrix->AddColumnToRow(row, std::make_unique<TMathAlphaAtom>(nullptr, *letter));
    }
    // Only the presence of edit properties matters to the layout.
    TEquationProperties editing;
    layout.EditProperties = reinterpret_cast<TCustomEditEquationProperties*>(&editing);
    // Order of calls: view info, then edit info, then CalcLayout, which LayOut would otherwise do
    // without edit info.
    matrix->InitViewInfo(layout, TDrawInfoParams());
    matrix->InitEditInfo(layout);
    matrix->ViewInfo()->CalcLayout(layout, TWidthLimit());
    auto& info = static_cast<TMathMatrixEditInfo&>(*matrix->EditInfo());

    int cellStops = 0;
    for (int r : {1, 2}) {
        for (int c : {0, 1}) {
            const TCustomMathEditInfo& cell = *CellAt(*matrix, r, c)->EditInfo();
            // Each cell adds its own stops, plus one more when its after-item stop is not counted
            // among them.
            cellStops += cell.Stops() + (cell.AfterItemStopInclude() ? 0 : 1);
        }
    }
    // The extra 1 is the stop before the base.
    ASSERT_EQ(info.BaseStops(), 1 + cellStops);
    TStopProperties stop;
    // Every value from 0 to BaseStops inclusive must map to a stop and back to the same value.
    for (int value = 0; value <= info.BaseStops(); ++value) {
        info.GetStopByValue(value, stop);
        EXPECT_EQ(info.GetStopValue(stop), value);
    }
    info.GetStopByValue(1, stop);
    // Stop 0 precedes the base, so stop 1 is the first cell of the first letter row.
    EXPECT_EQ(stop.Atom, CellAt(*matrix, 1, 0));

    int shift = -1;
    TMathMatrixLineInfo line;
    // TryGetLineInfo takes a Rows() index: 2 is the second letter row, whose offset less the shift
    // is its baseline.
    ASSERT_TRUE(info.TryGetLineInfo(2, shift, line));
    EXPECT_EQ(line.Offset - shift, CellY(*matrix, 2, 0));
    ASSERT_TRUE(info.TryGetLineInfo(0, shift, line));
    // Entry 0 is the rule, which reports no height or depth.
    EXPECT_EQ(line.Height + line.Depth, 0);
    // Index 3 is past the three entries.
    EXPECT_FALSE(info.TryGetLineInfo(3, shift, line));

    int distance = 0;
    // One pixel into the right column, used for every vertical lookup below.
    const int rightX = CellX(*matrix, 2, 1) + 1;
    info.FindNearestStop(rightX, CellY(*matrix, 2, 1), stop, distance, false, false, false);
    EXPECT_TRUE(CellAt(*matrix, 2, 1)->IsOwner(stop.Atom)) << stop.Atom;
    // Two pixels above the first row's baseline selects that row.
    info.FindNearestStop(rightX, CellY(*matrix, 1, 1) - 2, stop, distance, false, false, false);
    EXPECT_TRUE(CellAt(*matrix, 1, 1)->IsOwner(stop.Atom));
    // Below every row the last row answers.
    info.FindNearestStop(rightX, CellY(*matrix, 2, 1) + 500, stop, distance, false, false, false);
    EXPECT_TRUE(CellAt(*matrix, 2, 1)->IsOwner(stop.Atom));

    // Moving up from the second row reaches the same column in the first row; moving down from the
    // first row reaches the second.
    ASSERT_TRUE(info.GetStopVertFromChild(true, rightX, stop, CellAt(*matrix, 2, 1), 0));
    EXPECT_TRUE(CellAt(*matrix, 1, 1)->IsOwner(stop.Atom));
    ASSERT_TRUE(info.GetStopVertFromChild(false, rightX, stop, CellAt(*matrix, 1, 0), 0));
    EXPECT_TRUE(CellAt(*matrix, 2, 0)->IsOwner(stop.Atom));
    // Up from the first row leaves the matrix: no script above it, so no move here.
    EXPECT_FALSE(info.GetStopVertFromChild(true, rightX, stop, CellAt(*matrix, 1, 0), 0));

    info.Clear();
    // After Clear even entry 0 has no line info.
    EXPECT_FALSE(info.TryGetLineInfo(0, shift, line));
    // The pointer refers to a local object, so the fixture's layout must not keep it for later
    // code.
    layout.EditProperties = nullptr;
}

// An SVG of a fenced matrix with horizontal and vertical rules of every style reads in
// rsvg-convert; rules with a colour of their own keep it, the others take the matrix's.
TEST_F(EqAtomsMatrixLayout, SvgWithRulesReadsInRsvg)
{
    const TMathColor red = 0x0000FF;
    const TMathColor green = 0x00FF00;
    // Column entries: solid rule, column, dashed rule with its own colour, column, dotted rule,
    // giving three vertical rules.
    auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, U'(', U')', false, mpTeXEnvArray);
    matrix->Columns().AddColumnLine(mlsSolidLine);
    matrix->Columns().AddColumnDef(aaCenter, true);
    matrix->Columns()
        .AddColumnLine(mlsDashLine)
        ->SetLineProperties({mlsDashLine, TTeXSize::Default(), false, red});
    matrix->Columns().AddColumnDef(aaRight, true);
    matrix->Columns().AddColumnLine(mlsDotLine);
    // A solid rule above, then a 2-pixel rule after each row: dashed with the second colour after
    // the first row, dotted in the default colour after the second.
    matrix->AddLine(mlsSolidLine, TTeXSize::Default());
    for (const char32_t* letters : {U"ab", U"cd"}) {
        TMathMatrixRow* row = matrix->AddRow(TTeXSize::Default());
        for (const char32_t* letter = letters; *letter; ++letter)
            matrix->AddColumnToRow(row, std::make_unique<TMathAlphaAtom>(nullptr, *letter));
        matrix->AddLineEx(letters[0] == U'a' ? mlsDashLine : mlsDotLine, PixelSize(2),
                          letters[0] == U'a' ? green : clMathDefault, TTeXSize::Default());
    }
    TMathDocument doc;
    doc.List().AddAtom(std::move(matrix));
    const QString svg = doc.AsSVG(true, true, &properties, true, TTeXSize(), 1.0f, 96, 2);
    EXPECT_EQ(svg.count(QStringLiteral("<path")), 4 + 2) << qPrintable(svg);
    // Three vertical and three horizontal rules give six line elements.
    EXPECT_EQ(svg.count(QStringLiteral("<line")), 6) << qPrintable(svg);
    // Counts stroke attributes written in the HTML form of a colour.
    auto strokes = [&svg](TMathColor AColor) {
        return svg.count(QStringLiteral("stroke=\"%1\"").arg(ColorToHtml(AColor, false)));
    };
    EXPECT_EQ(strokes(red), 1);
    EXPECT_EQ(strokes(green), 1);
    // The four rules without their own colour share one stroke value, bringing the total to the
    // six rules.
    EXPECT_EQ(strokes(0), 4);
    for (const int dpi : {96, 144})
        EXPECT_FALSE(doc.AsBitmap(&properties, true, TTeXSize(), dpi, 2).isNull()) << dpi;

    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // The external converter is optional; without it the remaining steps are skipped.
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed";
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("matrix.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg.toUtf8());
    file.close();
    QProcess process;
    process.start(rsvg,
                  {QStringLiteral("-o"), folder.filePath(QStringLiteral("matrix.png")), file.fileName()});
    // Waits at most 30 seconds for the converter.
    ASSERT_TRUE(process.waitForFinished(30000));
    // On failure the converter's error output is printed.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("matrix.png"))));
}
