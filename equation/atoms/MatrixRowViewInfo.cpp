/*
 * Builds, on first use, the layout objects of matrix row entries and column definitions, and
 * implements them. A row of cells passes each operation on to the view infos of its cells.
 * CalcCellsLayout measures those cells and keeps the row's largest height and depth, and
 * PlaceCells then shifts each cell into its column. A horizontal or column rule keeps its own
 * rectangle plus an offset that MoveBy accumulates. The matrix layout sets that rectangle through
 * SetVertExtent, PlaceLine or SetHorzExtent, and ResetOffsets or Clear set it back.
 */
#include "equation/atoms/MatrixRowViewInfo.h"

#include "equation/atoms/MatrixAtom.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

// Takes the matrix's effective colour only when the rule inherits it and a matrix is present; with
// AParentLineColor true but AMatrix null the rule's own colour is used.
TMathColor MatrixRuleColor(const TMathMatrixAtom* AMatrix, bool AParentLineColor, TMathColor ALineColor)
{
    if (AParentLineColor && AMatrix)
        return AMatrix->GetEffectiveLineColor();
    return ALineColor;
}

// Left x of a cell in its column: for column x 10, width 50 and cell width 20, centre gives 10 +
// 15 = 25 and right gives 40; aaDefault and any other value give 10. Integer division leaves an
// odd spare pixel on the right, and a cell wider than its column starts left of AColumnX.
int AlignedX(TAtomAlign AAlign, int AColumnX, int AColumnWidth, int ACellWidth)
{
    switch (AAlign) {
    case aaCenter:
        return AColumnX + (AColumnWidth - ACellWidth) / 2;
    case aaRight:
        return AColumnX + AColumnWidth - ACellWidth;
    default:
        return AColumnX;
    }
}

} // namespace

// Deletes through the base pointer, so the virtual destructor reaches the row or rule class.
void TMathMatrixBaseRowViewInfoDeleter::operator()(TMathMatrixBaseRowViewInfo* AInfo) const
{
    delete AInfo;
}

// FViewInfo is mutable, so a const entry still builds its layout here; the const_cast only gives
// the new view info a non-const back pointer. The static_cast holds because rows are built with
// rtRow and rules with rtLine, and the kind stays fixed until ClearViewInfo drops the object.
TMathMatrixBaseRowViewInfo* TMathMatrixBaseRow::ViewInfo() const
{
    if (!FViewInfo) {
        auto* self = const_cast<TMathMatrixBaseRow*>(this);
        if (IsRow())
            FViewInfo.reset(new TMathMatrixRowViewInfo(static_cast<TMathMatrixRow*>(self)));
        else
            FViewInfo.reset(new TMathMatrixLineViewInfo(static_cast<TMathMatrixLine*>(self)));
    }
    return FViewInfo.get();
}

void TColumnViewInfoDeleter::operator()(TColumnViewInfo* AInfo) const
{
    delete AInfo;
}

// Built once per column definition and kept until something resets FViewInfo.
TColumnViewInfo* TColumnDef::ViewInfo() const
{
    if (!FViewInfo)
        FViewInfo.reset(new TColumnViewInfo(const_cast<TColumnDef*>(this)));
    return FViewInfo.get();
}

TMathMatrixRowViewInfo::TMathMatrixRowViewInfo(TMathMatrixRow* ARow) : TMathMatrixBaseRowViewInfo(ARow) {}

const TMathMatrixRow& TMathMatrixRowViewInfo::MatrixRow() const
{
    return static_cast<const TMathMatrixRow&>(*FRow);
}

// Rebuilt on every call; null cells and cells without a view info are left out, so a row with no
// views makes all the forwarding methods below do nothing.
std::vector<TCustomMathViewInfo*> TMathMatrixRowViewInfo::CellViews() const
{
    std::vector<TCustomMathViewInfo*> views;
    for (const TMathAtomPtr& cell : MatrixRow().Columns()) {
        if (cell && cell->ViewInfo())
            views.push_back(cell->ViewInfo());
    }
    return views;
}

void TMathMatrixRowViewInfo::ResetOffsets()
{
    for (TCustomMathViewInfo* view : CellViews())
        view->ResetOffsets();
}

void TMathMatrixRowViewInfo::MoveBy(int ADX, int ADY)
{
    for (TCustomMathViewInfo* view : CellViews())
        view->MoveWithScripts(ADX, ADY);
}

// Bounding box of the cells' full rectangles, scripts included; with no cell views it stays a
// default TRect.
TRect TMathMatrixRowViewInfo::GetRect() const
{
    TRect rect;
    for (const TCustomMathViewInfo* view : CellViews())
        rect = UnionRectEx(rect, view->GetFullRect());
    return rect;
}

// Cells are asked in column order and the first that reports a hit ends the search.
bool TMathMatrixRowViewInfo::HitTest(int AX, int AY, TMathAtom*& AAtom) const
{
    for (TCustomMathViewInfo* view : CellViews()) {
        if (view->HitTest(AX, AY, AAtom))
            return true;
    }
    return false;
}

// All cells get the same AX and AY because each cell's own position already carries its place in
// the row.
QString TMathMatrixRowViewInfo::ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                      QStringList& ADefs) const
{
    QString text;
    for (TCustomMathViewInfo* view : CellViews())
        text += view->ToSVG(AX, AY, ALayoutInfo, ADefs);
    return text;
}

void TMathMatrixRowViewInfo::Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                  bool AColor, const TRect& AClip, bool AClipFlag) const
{
    for (TCustomMathViewInfo* view : CellViews())
        view->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
}

void TMathMatrixRowViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TCustomMathViewInfo* view : CellViews())
        view->PrepareLayout(ALayoutInfo);
}

// Boxes gets one slot per column so that index j matches column j in PlaceCells; a skipped cell
// keeps a default box. Height and depth start at 0, so cells of height 10 with depth 3 and height
// 7 with depth 5 give Height 10 and Depth 5.
TMatrixCellsLayout TMathMatrixRowViewInfo::CalcCellsLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                           const TWidthLimit& ALimit) const
{
    const TWidthLimit cellLimit{ALimit.Width, true};
    TMatrixCellsLayout cells;
    const std::vector<TMathAtomPtr>& row = MatrixRow().Columns();
    cells.Boxes.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!row[i] || !row[i]->ViewInfo())
            continue;
        cells.Boxes[i] = row[i]->ViewInfo()->CalcLayout(ALayoutInfo, cellLimit);
        cells.Height = std::max(cells.Height, cells.Boxes[i].Height);
        cells.Depth = std::max(cells.Depth, cells.Boxes[i].Depth);
    }
    return cells;
}

// The row's matrix is dereferenced, so it must be set. ACells should come from CalcCellsLayout for
// this row. Cells past the end of AWidths are not moved, and AColumnX is read at the same indexes.
void TMathMatrixRowViewInfo::PlaceCells(int AY, const TMatrixCellsLayout& ACells,
                                        const std::vector<int>& AWidths,
                                        const std::vector<int>& AColumnX) const
{
    const TMathMatrixRow& row = MatrixRow();
    const TMathMatrixAtom& matrix = *row.Matrix();
    const std::vector<TMathAtomPtr>& cells = row.Columns();
    for (std::size_t j = 0; j < cells.size() && j < AWidths.size(); ++j) {
        if (!cells[j] || !cells[j]->ViewInfo())
            continue;
        // The row's alignment wins; aaDefault falls back to the cell's own, and then to its
        // column's.
        TAtomAlign align = row.RowAlign();
        if (align == aaDefault)
            align = cells[j]->GetActualAlign();
        if (align == aaDefault)
            align = matrix.Columns().GetColumnAlign(int(j));
        const int x = AlignedX(align, AColumnX[j], AWidths[j], ACells.Boxes[j].Width);
        // This is the same shift MoveBy applies, so the cell lands at x and AY only if its offsets
        // were reset first.
        cells[j]->ViewInfo()->MoveWithScripts(x, AY);
    }
}

TMathMatrixLineViewInfo::TMathMatrixLineViewInfo(TMathMatrixLine* ALine) : TMathMatrixBaseRowViewInfo(ALine)
{}

const TMathMatrixLine& TMathMatrixLineViewInfo::Line() const
{
    return static_cast<const TMathMatrixLine&>(*FRow);
}

TMathColor TMathMatrixLineViewInfo::LineColor() const
{
    return MatrixRuleColor(Line().Matrix(), Line().ParentLineColor(), Line().LineColor());
}

// Sets the offset back to zero but keeps the rule's extent in FLineRect.
void TMathMatrixLineViewInfo::ResetOffsets()
{
    FOffsetX = 0;
    FOffsetY = 0;
}

// GetRect adds the accumulated offset to FLineRect.
void TMathMatrixLineViewInfo::MoveBy(int ADX, int ADY)
{
    FOffsetX += ADX;
    FOffsetY += ADY;
}

QString TMathMatrixLineViewInfo::ToSVG(int AX, int AY, const TEquationLayoutInfo& /*ALayoutInfo*/,
                                       QStringList& /*ADefs*/) const
{
    return SVGHorzLine(GetRect().Offset(AX, AY).ToQRect(), LineColor(), Line().LineType());
}

// With clipping on, a rule outside AClip is skipped. Without AColor the rule is drawn in the
// device's text colour, and the background pass is ignored.
void TMathMatrixLineViewInfo::Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool /*ABackground*/,
                                   bool AColor, const TRect& AClip, bool AClipFlag) const
{
    const TRect rect = GetRect().Offset(AX, AY);
    if (AClipFlag && !rect.Intersects(AClip))
        return;
    ALayoutInfo.DrawHorzLine(rect, AColor ? LineColor() : ALayoutInfo.DC.TextColor, Line().LineType());
}

// Unlike ResetOffsets, also forgets the extent, so the rule covers nothing until it is laid out
// again.
void TMathMatrixLineViewInfo::Clear()
{
    FOffsetX = 0;
    FOffsetY = 0;
    FLineRect = TRect();
}

void TMathMatrixLineViewInfo::SetVertExtent(int ATop, int ABottom)
{
    FLineRect.Top = ATop;
    FLineRect.Bottom = ABottom;
}

// Adds AY to the vertical offset rather than setting it, so repeated calls add up. After a reset,
// SetVertExtent(-1, 1) and PlaceLine(40, 5, 100) give a rule from (5, 39) to (105, 41).
void TMathMatrixLineViewInfo::PlaceLine(int AY, int ALeft, int AWidth)
{
    FOffsetY += AY;
    FLineRect.Left = ALeft;
    FLineRect.Right = ALeft + AWidth;
}

void TColumnViewInfo::SetHorzExtent(int ALeft, int ARight)
{
    FLineRect.Left = ALeft;
    FLineRect.Right = ARight;
}

void TColumnViewInfo::SetVertExtent(int ATop, int ABottom)
{
    FLineRect.Top = ATop;
    FLineRect.Bottom = ABottom;
}

void TColumnViewInfo::ResetOffsets()
{
    FOffsetX = 0;
    FOffsetY = 0;
}

void TColumnViewInfo::MoveBy(int ADX, int ADY)
{
    FOffsetX += ADX;
    FOffsetY += ADY;
}

// A content column reports an empty rectangle whatever extent it was given.
TRect TColumnViewInfo::GetRect() const
{
    if (!FColumn->IsLine())
        return {};
    return FLineRect.Offset(FOffsetX, FOffsetY);
}

TMathColor TColumnViewInfo::LineColor() const
{
    return MatrixRuleColor(FColumn->Matrix(), FColumn->ParentLineColor(), FColumn->LineColor());
}

QString TColumnViewInfo::ToSVG(int AX, int AY, const TEquationLayoutInfo& /*ALayoutInfo*/,
                               QStringList& /*ADefs*/) const
{
    if (!FColumn->IsLine())
        return {};
    return SVGVertLine(GetRect().Offset(AX, AY).ToQRect(), LineColor(), FColumn->LineStyle());
}

// Mirrors the horizontal rule's drawing, but only a column that is a rule draws anything.
void TColumnViewInfo::Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool /*ABackground*/,
                           bool AColor, const TRect& AClip, bool AClipFlag) const
{
    if (!FColumn->IsLine())
        return;
    const TRect rect = GetRect().Offset(AX, AY);
    if (AClipFlag && !rect.Intersects(AClip))
        return;
    ALayoutInfo.DrawVertLine(rect, AColor ? LineColor() : ALayoutInfo.DC.TextColor, FColumn->LineStyle());
}

void TColumnViewInfo::Clear()
{
    FLineRect = TRect();
    FOffsetX = 0;
    FOffsetY = 0;
}
