/*
 * Lays out, draws and hit-tests a matrix atom together with its row entries, rule columns and
 * delimiters. GetBodyLayout drives the layout in a fixed order: it measures the spacing in the
 * cells' style, rebuilds the delimiters, runs a vertical pass over the row entries, makes sure
 * enough column definitions exist, runs a horizontal pass, aligns the stack against the baseline,
 * wraps the delimiters round it, and only then places each row's cells and each rule. DrawBody,
 * BodyToSVG and Clear work on the delimiter draw infos and offsets that GetBodyLayout leaves
 * behind. ResetOffsets, GetRect, MoveBy, DrawBody and BodyToSVG also pass the call on to the view
 * infos of the row entries and column definitions; PrepareLayout and IsPointInside pass it to the
 * row entries only.
 */
#include "equation/atoms/MatrixViewInfo.h"

#include "equation/atoms/MatrixAtom.h"
#include "equation/atoms/MatrixEditInfo.h"
#include "equation/atoms/MatrixRowViewInfo.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

// Sizes of the matrix measured at its size in its cells' style.
struct TMatrixMeasure
{
    // Both are held by reference, so a measure must not outlive the layout pass that built it.
    const TEquationLayoutInfo& LayoutInfo;
    TEquationManager& Manager;
    TMathStyle CellStyle;
    TMathSize Size;
    TMathSizeEx SizeEx;

    // Looks the constant up at the cells' style but at the matrix atom's own size and size
    // extension.
    int Const(TMathConst AConst) const
    {
        return LayoutInfo.GetMathConst(Manager, AConst, CellStyle, Size, SizeEx);
    }
    // A default size stands for ADefault.
    int Value(const TTeXSize& ASize, int ADefault) const
    {
        return ASize.IsDefault() ? ADefault : ASize.Size(LayoutInfo, Manager, CellStyle, Size, SizeEx);
    }
    int Value(const TTeXSize& ASize, TMathConst ADefault) const
    {
        // A size that is not default is measured by the other overload, so its fallback of 0 is
        // never used here.
        return ASize.IsDefault() ? Const(ADefault) : Value(ASize, 0);
    }
};

// The spacing of one layout pass in pixels.
struct TMatrixSpacing
{
    // A shift is the least distance between neighbouring baselines, or between neighbouring column
    // left edges. A gap is the least space between one row's depth and the next row's height, or
    // between one column's right edge and the next column's left edge.
    int RowShift = 0;
    int RowGap = 0;
    int HorzShift = 0;
    int HorzGap = 0;
    // These four are only measured, and only read by LayOutColumns, when the matrix has odd/even
    // column spacing; otherwise they stay 0.
    int OddShift = 0;
    int OddGap = 0;
    int EvenShift = 0;
    int EvenGap = 0;
    // LineGap values separate a row or column from a rule next to it, and BetweenLinesGap values
    // separate two neighbouring rules.
    int RowLineGap = 0;
    int RowBetweenLinesGap = 0;
    int HorzLineGap = 0;
    int HorzBetweenLinesGap = 0;
    // The thickness a rule takes when it has no thickness of its own.
    int LineThickness = 0;
};

TMatrixSpacing MeasureSpacing(const TMathMatrixAtom& AMatrix, const TMatrixMeasure& AMeasure)
{
    TMatrixSpacing spacing;
    // Each field takes the matrix's own TeX size when one is set, else the named math constant
    // measured in the cells' style.
    spacing.RowShift = AMeasure.Value(AMatrix.RowShift(), mcMatrixVerticalShift);
    spacing.RowGap = AMeasure.Value(AMatrix.RowGap(), mcMatrixVerticalGapMin);
    spacing.HorzShift = AMeasure.Value(AMatrix.HorzShift(), mcMatrixHorzShift);
    spacing.HorzGap = AMeasure.Value(AMatrix.HorzGap(), mcMatrixHorzGapMin);
    if (AMatrix.OddEvenColsSpacing()) {
        spacing.OddShift = AMeasure.Value(AMatrix.OddHorzShift(), mcMatrixHorzShift);
        spacing.OddGap = AMeasure.Value(AMatrix.OddHorzGap(), mcMatrixHorzGapMin);
        spacing.EvenShift = AMeasure.Value(AMatrix.EvenHorzShift(), mcMatrixHorzShift);
        spacing.EvenGap = AMeasure.Value(AMatrix.EvenHorzGap(), mcMatrixHorzGapMin);
    }
    spacing.RowLineGap = AMeasure.Value(AMatrix.RowLineGap(), mcMatrixVerticalLineGapMin);
    spacing.RowBetweenLinesGap =
        AMeasure.Value(AMatrix.RowBetweenLinesGap(), mcMatrixVerticalBetweenLinesGapMin);
    spacing.HorzLineGap = AMeasure.Value(AMatrix.HorzLineGap(), mcMatrixHorzLineGapMin);
    spacing.HorzBetweenLinesGap =
        AMeasure.Value(AMatrix.HorzBetweenLinesGap(), mcMatrixHorzBetweenLinesGapMin);
    spacing.LineThickness = AMeasure.Value(AMatrix.LineThickness(), mcMatrixLineThickness);
    return spacing;
}

// The vertical pass: the baseline of every row entry, the first row entry's height and the
// last one's depth, the cells' boxes and the most cells of any row.
struct TRowsPass
{
    // Baselines relative to the first entry's, so Y[0] is always 0. Cells stays default for rule
    // entries, which therefore add no boxes to ColCount or to the column widths.
    std::vector<int> Y;
    std::vector<TMatrixCellsLayout> Cells;
    int FirstHeight = 0;
    int LastDepth = 0;
    int ColCount = 0;
};

TMathMatrixRowViewInfo& RowView(const TMathMatrixBaseRow& ARow)
{
    // Callers use this only on entries whose IsRow is true, and the cast takes such an entry's
    // view info to be a row view info.
    return static_cast<TMathMatrixRowViewInfo&>(*ARow.ViewInfo());
}

TMathMatrixLineViewInfo& LineView(const TMathMatrixBaseRow& ALine)
{
    // Used only on entries whose IsRow is false, whose view info the cast takes to be a line view
    // info.
    return static_cast<TMathMatrixLineViewInfo&>(*ALine.ViewInfo());
}

// Rows of cells keep TeX's baseline distance and gap; a rule keeps its gap from the row above
// and makes the row below keep both the gap from it and the distances from the row above it.
TRowsPass LayOutRows(const TMathMatrixAtom& AMatrix, const TEquationLayoutInfo& ALayoutInfo,
                     const TWidthLimit& ALimit, const TMatrixSpacing& ASpacing,
                     const TMatrixMeasure& AMeasure)
{
    const std::vector<TMathMatrixBaseRowPtr>& rows = AMatrix.Rows();
    const int count = int(rows.size());
    TRowsPass pass;
    pass.Y.assign(count, 0);
    pass.Cells.resize(count);
    int prevDepth = 0;
    bool prevWasRow = true;
    // What the next row still owes to the row before the rules: baseline distance and gap.
    int pendingShift = 0;
    int pendingGap = 0;
    for (int i = 0; i < count; ++i) {
        const TMathMatrixBaseRow& entry = *rows[i];
        int advance = 0;
        if (entry.IsRow()) {
            const TMatrixCellsLayout& cells = pass.Cells[i] =
                RowView(entry).CalcCellsLayout(ALayoutInfo, ALimit);
            if (i == 0)
                pass.FirstHeight = cells.Height;
            if (i == count - 1)
                pass.LastDepth = cells.Depth;
            if (i > 0 && prevWasRow) {
                // Example: RowShift 20, RowGap 4, previous depth 5, height 8 gives max(20, 17) =
                // 20, so the baseline distance wins over the gap.
                advance = std::max(ASpacing.RowShift, prevDepth + ASpacing.RowGap + cells.Height);
            } else if (i > 0) {
                // The row below rules must keep its gap from the last rule and the shift and gap
                // it still owes to the row above the rules.
                advance = std::max({pendingShift, prevDepth + ASpacing.RowLineGap + cells.Height,
                                    prevDepth + pendingGap + cells.Height});
                // Once a row has paid what it owed, rules that come later start owing afresh.
                pendingShift = 0;
                pendingGap = 0;
            }
            pass.ColCount = std::max(pass.ColCount, int(cells.Boxes.size()));
            prevDepth = cells.Depth;
            prevWasRow = true;
        } else {
            // A rule's own thickness wins over the matrix's default.
            const int thickness = AMeasure.Value(static_cast<const TMathMatrixLine&>(entry).LineThickness(),
                                                 ASpacing.LineThickness);
            // The rule fills the pixels just above its baseline.
            LineView(entry).SetVertExtent(-thickness, 0);
            if (i == 0)
                pass.FirstHeight = thickness;
            // The rule fills the space above its baseline, so a last rule adds no depth below it.
            if (i == count - 1)
                pass.LastDepth = 0;
            if (i > 0) {
                if (prevWasRow) {
                    // Example: previous depth 5, RowLineGap 3, thickness 1 gives advance 9. The
                    // pending shift then becomes 20 - 9 = 11 and the pending gap 4 - 3 = 1, so a
                    // following row of height 8 advances max(11, 11, 9) = 11, which keeps its
                    // baseline exactly RowShift 20 below the row above the rule.
                    advance = prevDepth + ASpacing.RowLineGap + thickness;
                    pendingShift = ASpacing.RowShift;
                    pendingGap = ASpacing.RowGap;
                } else {
                    // The previous entry was a rule, whose depth is 0, so only the gap between
                    // rules and this rule's thickness separate them.
                    advance = prevDepth + ASpacing.RowBetweenLinesGap + thickness;
                }
                // What is still owed is measured from this rule's baseline, so every rule step
                // uses up part of it.
                pendingShift -= advance;
                pendingGap -= advance - thickness - prevDepth;
            }
            prevDepth = 0;
            prevWasRow = false;
        }
        if (i > 0)
            pass.Y[i] = pass.Y[i - 1] + advance + AMeasure.Value(entry.ExtraSpace(), 0);
    }
    return pass;
}

// Appends generated content columns until every cell has one; answers the number of content
// columns the layout shows.
int DefineColumns(TMathMatrixAtom& AMatrix, int AColCount)
{
    // The list mixes rule definitions and content definitions, so content columns need
    // GetLinesCount() extra definitions.
    TMathMatrixColumns& columns = AMatrix.Columns();
    const int lines = columns.GetLinesCount();
    while (columns.Count() < lines + AColCount)
        columns.AddColumnDef(AMatrix.DefAlign(), false);
    if (columns.Count() > lines + AColCount && (AMatrix.StrickColsDefinition() || lines > 0))
        return columns.Count() - lines;
    return AColCount;
}

std::vector<int> ColumnWidths(const TRowsPass& ARows, int AColCount)
{
    std::vector<int> widths(AColCount, 0);
    for (const TMatrixCellsLayout& cells : ARows.Cells) {
        // Cells past the shown columns are ignored, and a column that no row fills keeps width 0.
        for (std::size_t j = 0; j < cells.Boxes.size() && j < widths.size(); ++j)
            widths[j] = std::max(widths[j], cells.Boxes[j].Width);
    }
    return widths;
}

// The horizontal pass: the left edge of every content column and the width of all.
struct TColumnsPass
{
    // Left edges relative to the body's left edge, before the left delimiter pushes them right.
    std::vector<int> X;
    int Total = 0;
};

// The columns mirror the rows: shift and gap between columns, gaps around rules, and the
// column after rules keeps the distances from the column before them.
TColumnsPass LayOutColumns(const TMathMatrixAtom& AMatrix, const std::vector<int>& AWidths,
                           const TMatrixSpacing& ASpacing, const TMatrixMeasure& AMeasure)
{
    const TMathMatrixColumns& columns = AMatrix.Columns();
    const int colCount = int(AWidths.size());
    // Definitions past the rules plus the shown content columns are not laid out.
    const int count = std::min(columns.Count(), columns.GetLinesCount() + colCount);
    TColumnsPass pass;
    pass.X.assign(colCount, 0);
    int x = 0;
    int prevWidth = 0;
    bool prevWasColumn = true;
    bool columnSeen = false;
    // How far the rules since the last column already reach past its left and right edges.
    int rulesShift = 0;
    int rulesGap = 0;
    for (int k = 0; k < count; ++k) {
        const TColumnDef& definition = *columns.Item(k);
        if (!definition.IsLine()) {
            const int j = definition.Index();
            // A content definition whose index falls outside the shown columns takes no space.
            if (j < 0 || j >= colCount)
                continue;
            // The first definition of all stays at x 0.
            if (k > 0) {
                // Odd and even are counted on the content index, not on the position among rules.
                const bool odd = j % 2 == 1;
                int shift = ASpacing.HorzShift;
                int gap = ASpacing.HorzGap;
                if (AMatrix.OddEvenColsSpacing()) {
                    shift = odd ? ASpacing.OddShift : ASpacing.EvenShift;
                    gap = odd ? ASpacing.OddGap : ASpacing.EvenGap;
                }
                int step = 0;
                // Example: HorzShift 30, HorzGap 6, HorzLineGap 2, thickness 1, width 10. The rule
                // after column 0 steps 12 (rulesShift 12, rulesGap 2), and the next column steps
                // max(30 - 12, 1 + 6 - 2, 1 + 2) = 18, so its left edge lands at 30.
                if (prevWasColumn)
                    step = std::max(shift, prevWidth + gap);
                else if (!columnSeen)
                    // Leading rules: only the rule gap, as a trailing rule has.
                    step = prevWidth + ASpacing.HorzLineGap;
                else
                    step = std::max(
                        {shift - rulesShift, prevWidth + gap - rulesGap, prevWidth + ASpacing.HorzLineGap});
                rulesShift = 0;
                rulesGap = 0;
                x += step;
            }
            pass.X[j] = x;
            // Total tracks the rightmost edge reached so far, so it also covers a trailing rule.
            pass.Total = std::max(pass.Total, x + AWidths[j]);
            prevWidth = AWidths[j];
            prevWasColumn = true;
            columnSeen = true;
            continue;
        }
        const int thickness = AMeasure.Value(definition.LineThickness(), ASpacing.LineThickness);
        if (k > 0) {
            int step = 0;
            // A rule right after a column starts a new run, so distances owed to an older column
            // are dropped.
            if (prevWasColumn) {
                rulesShift = 0;
                rulesGap = 0;
                step = prevWidth + ASpacing.HorzLineGap;
            } else {
                step = prevWidth + ASpacing.HorzBetweenLinesGap;
            }
            // rulesShift keeps the distance from the last column's left edge and rulesGap the part
            // of it beyond that column's width.
            rulesShift += step;
            rulesGap += step - prevWidth;
            x += step;
        }
        // Only the horizontal extent is set here; GetBodyLayout sets the vertical one once the
        // body's height and depth are known.
        definition.ViewInfo()->SetHorzExtent(x, x + thickness);
        pass.Total = std::max(pass.Total, x + thickness);
        prevWidth = thickness;
        prevWasColumn = false;
    }
    return pass;
}

std::unique_ptr<TMathMatrixLinesInfo> MatrixLinesInfo(const TMathMatrixAtom& AMatrix, const TRowsPass& ARows)
{
    auto lines = std::make_unique<TMathMatrixLinesInfo>();
    for (std::size_t i = 0; i < AMatrix.Rows().size(); ++i) {
        TMathMatrixLineInfo line;
        // Offsets are the raw pass baselines; GetBodyLayout later records how far they are
        // shifted.
        line.Offset = ARows.Y[i];
        if (AMatrix.Rows()[i]->IsRow()) {
            // Rule entries keep the info's default height and depth.
            line.Height = ARows.Cells[i].Height;
            line.Depth = ARows.Cells[i].Depth;
        }
        lines->Lines.push_back(line);
    }
    return lines;
}

} // namespace

std::unique_ptr<TCustomMathViewInfo> TMathMatrixAtom::CreateViewInfo()
{
    return std::make_unique<TMathMatrixViewInfo>(this);
}

TMathMatrixViewInfo::TMathMatrixViewInfo(TMathMatrixAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

TMathMatrixViewInfo::~TMathMatrixViewInfo() = default;

TMathMatrixAtom& TMathMatrixViewInfo::Matrix() const
{
    // FAtom is the matrix atom the view info was constructed with.
    return static_cast<TMathMatrixAtom&>(*FAtom);
}

void TMathMatrixViewInfo::ResetOffsets()
{
    TCustomMathViewInfo::ResetOffsets();
    FLeftOffsetX = 0;
    FLeftOffsetY = 0;
    FRightOffsetX = 0;
    FRightOffsetY = 0;
    // Rows and rule columns hold offsets of their own, so they are reset as well.
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows())
        entry->ViewInfo()->ResetOffsets();
    for (const auto& definition : Matrix().Columns().List())
        definition->ViewInfo()->ResetOffsets();
}

TRect TMathMatrixViewInfo::GetRect() const
{
    TRect rect = TCustomMathViewInfo::GetRect();
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows())
        rect = UnionRectEx(rect, entry->ViewInfo()->GetRect());
    for (const auto& definition : Matrix().Columns().List())
        rect = UnionRectEx(rect, definition->ViewInfo()->GetRect());
    return rect;
}

void TMathMatrixViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathViewInfo::MoveBy(ADX, ADY);
    // Child positions are kept apart from the matrix's own, so every move goes to them too.
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows())
        entry->ViewInfo()->MoveBy(ADX, ADY);
    for (const auto& definition : Matrix().Columns().List())
        definition->ViewInfo()->MoveBy(ADX, ADY);
}

void TMathMatrixViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathViewInfo::PrepareLayout(ALayoutInfo);
    // Only the row entries are prepared; the column definitions are not.
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows())
        entry->ViewInfo()->PrepareLayout(ALayoutInfo);
}

void TMathMatrixViewInfo::CreateDelimiters(const TEquationLayoutInfo& ALayoutInfo)
{
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    auto glyph = [&](char32_t ACode) -> std::unique_ptr<TMathDrawInfo> {
        // A code point of 0 means no delimiter on that side, and the null info is skipped by
        // layout, drawing and SVG.
        if (!ACode)
            return nullptr;
        return TMathDrawInfo::CreateInfoByChar(false, ACode, style, FAtom->GetAtomSize(),
                                               FAtom->GetAtomSizeEx(), ALayoutInfo, manager);
    };
    FLeftDrawInfo = glyph(Matrix().LeftDelimiter());
    FRightDrawInfo = glyph(Matrix().RightDelimiter());
}

int TMathMatrixViewInfo::PlaceDelimiter(const TEquationLayoutInfo& ALayoutInfo,
                                        std::unique_ptr<TMathDrawInfo>& AInfo, int ABodyHeight,
                                        int ABodyTotal, TLayoutData& ALayout, int& AOffsetY)
{
    // The glyph is stretched to the body's full height plus depth.
    StretchGlyphVert(ABodyTotal, 0, FAtom->GetActualStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                     ALayoutInfo, Manager(ALayoutInfo), AInfo);
    const TLayoutData box = AInfo->GetLayout();
    // Example: body height 20 and total 30, glyph height 18 and depth 14 give centring (30 - 32) /
    // 2 = -1 and offset 18 - 20 - 1 = -3. The glyph then spans 21 above and 11 below, overhanging
    // the body by 1 on each side, and the layout grows to those sizes.
    const int centring = (ABodyTotal - (box.Height + box.Depth)) / 2;
    AOffsetY = box.Height - ABodyHeight + centring;
    ALayout.Height = std::max(ALayout.Height, box.Height - AOffsetY);
    ALayout.Depth = std::max(ALayout.Depth, box.Depth + AOffsetY);
    return box.Width;
}

TLayoutData TMathMatrixViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                               const TWidthLimit& ALimit)
{
    TMathMatrixAtom& matrix = Matrix();
    const TMathStyle style = FAtom->GetActualStyle();
    // Spacing is measured in the style the matrix converts its cells to, not in the matrix's own
    // style.
    const TMatrixMeasure measure{ALayoutInfo, Manager(ALayoutInfo),
                                 MatrixCellStyle(style, matrix.StyleConversion()), FAtom->GetAtomSize(),
                                 FAtom->GetAtomSizeEx()};
    // The axis height, by contrast, is taken in the matrix's own style.
    const int axis = MathConst(ALayoutInfo, mcAxisHeight);
    const TMatrixSpacing spacing = MeasureSpacing(matrix, measure);
    // Delimiters stretched by an earlier pass start again from their natural size.
    CreateDelimiters(ALayoutInfo);

    const TRowsPass rows = LayOutRows(matrix, ALayoutInfo, ALimit, spacing, measure);
    std::unique_ptr<TMathMatrixLinesInfo> lines;
    // Line infos are built only when edit properties are asked for.
    if (ALayoutInfo.EditProperties)
        lines = MatrixLinesInfo(matrix, rows);
    // This has to run before the widths, because the shown columns may outnumber the cells in any
    // row.
    const int colCount = DefineColumns(matrix, rows.ColCount);
    const std::vector<int> widths = ColumnWidths(rows, colCount);
    TColumnsPass columns = LayOutColumns(matrix, widths, spacing, measure);

    const int count = int(rows.Y.size());
    // Height of the whole stack: the first baseline is at 0, so the top lies FirstHeight above it
    // and the bottom LastDepth below the last baseline.
    const int total = count == 0 ? 0 : rows.Y.back() + rows.FirstHeight + rows.LastDepth;
    const int bodyWidth = columns.Total;
    std::vector<int> y = rows.Y;
    TLayoutData layout;
    int shift = 0;
    if (count > 0) {
        // The shift is the pass baseline that becomes the matrix's baseline: the first row's for
        // maTopRow and the last entry's for maBottomRow.
        switch (matrix.VAlign()) {
        case maTopRow:
            layout.Height = rows.FirstHeight;
            break;
        case maBottomRow:
            shift = y.back();
            layout.Height = total - rows.LastDepth;
            break;
        default:
            // The body's middle on the math axis.
            shift = total / 2 - rows.FirstHeight + axis;
            layout.Height = shift + rows.FirstHeight;
            break;
        }
        layout.Depth = total - layout.Height;
    }
    // Turns the baselines into offsets from the matrix's baseline.
    for (int& baseline : y)
        baseline -= shift;
    if (lines)
        lines->Shift = shift;
    for (const auto& definition : matrix.Columns().List()) {
        if (definition->IsLine())
            definition->ViewInfo()->SetVertExtent(-layout.Height, layout.Depth);
    }

    // Kept before the delimiters can raise the height, so that both delimiters centre on the body
    // alone.
    const int bodyHeight = layout.Height;
    int delimiterWidth = 0;
    if (FLeftDrawInfo) {
        FLeftOffsetX = 0;
        delimiterWidth = PlaceDelimiter(ALayoutInfo, FLeftDrawInfo, bodyHeight, total, layout, FLeftOffsetY);
        // The columns' left edges and the rule columns already placed move right by the left
        // delimiter's width, so all of them start after it.
        for (int& x : columns.X)
            x += delimiterWidth;
        for (const auto& definition : matrix.Columns().List())
            definition->ViewInfo()->MoveBy(delimiterWidth, 0);
        columns.Total += delimiterWidth;
    }
    if (FRightDrawInfo) {
        // The right delimiter starts at the body's right edge, after the left delimiter's shift.
        FRightOffsetX = columns.Total;
        columns.Total +=
            PlaceDelimiter(ALayoutInfo, FRightDrawInfo, bodyHeight, total, layout, FRightOffsetY);
    }
    layout.Width = columns.Total;

    for (int i = 0; i < count; ++i) {
        const TMathMatrixBaseRow& entry = *matrix.Rows()[i];
        if (entry.IsRow())
            RowView(entry).PlaceCells(y[i], rows.Cells[i], widths, columns.X);
        else
            LineView(entry).PlaceLine(y[i], delimiterWidth, bodyWidth);
    }
    if (lines) {
        // The line infos are handed over only when the atom's edit info is a matrix edit info;
        // otherwise they are dropped.
        if (auto* edit = dynamic_cast<TMathMatrixEditInfo*>(FAtom->EditInfo()))
            edit->SetLines(std::move(lines));
    }
    return layout;
}

QString TMathMatrixViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                       QStringList& ADefs)
{
    QString text;
    const TMathColor color = FAtom->GetActualColor();
    auto delimiter = [&](TMathDrawInfo* AInfo, int AOffsetX, int AOffsetY) {
        if (!AInfo)
            return;
        // Delimiter offsets are relative to the matrix's position, so FOffsetX and FOffsetY are
        // added here.
        const QString path = AInfo->GetSVGPath(AX + FOffsetX + AOffsetX, AY + FOffsetY + AOffsetY,
                                               FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                               FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
        text += SVGFillPath(path, color);
    };
    delimiter(FLeftDrawInfo.get(), FLeftOffsetX, FLeftOffsetY);
    delimiter(FRightDrawInfo.get(), FRightOffsetX, FRightOffsetY);
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows())
        text += entry->ViewInfo()->ToSVG(AX, AY, ALayoutInfo, ADefs);
    for (const auto& definition : Matrix().Columns().List())
        text += definition->ViewInfo()->ToSVG(AX, AY, ALayoutInfo, ADefs);
    return text;
}

void TMathMatrixViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                   bool AColor, const TRect& AClip, bool AClipFlag)
{
    auto delimiter = [&](const TMathDrawInfo* AInfo, int AOffsetX, int AOffsetY) {
        if (AInfo)
            AInfo->Draw(AX + FOffsetX + AOffsetX, AY + FOffsetY + AOffsetY, FAtom->GetActualStyle(),
                        FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    };
    delimiter(FLeftDrawInfo.get(), FLeftOffsetX, FLeftOffsetY);
    delimiter(FRightDrawInfo.get(), FRightOffsetX, FRightOffsetY);
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows())
        entry->ViewInfo()->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    for (const auto& definition : Matrix().Columns().List())
        definition->ViewInfo()->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
}

bool TMathMatrixViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows()) {
        // Rows are tested first, so an atom inside a cell is found before the matrix itself.
        if (entry->ViewInfo()->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}

void TMathMatrixViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TCustomMathViewInfo::Initialize(ALayoutInfo, AParams);
    // Delimiters exist from initialization onwards, before any layout pass.
    CreateDelimiters(ALayoutInfo);
}

void TMathMatrixViewInfo::Clear()
{
    TCustomMathViewInfo::Clear();
    // Without delimiters, drawing and SVG skip both sides until the next CreateDelimiters.
    FLeftDrawInfo.reset();
    FRightDrawInfo.reset();
    FLeftOffsetX = 0;
    FLeftOffsetY = 0;
    FRightOffsetX = 0;
    FRightOffsetY = 0;
}
