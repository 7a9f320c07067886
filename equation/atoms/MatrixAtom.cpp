/*
 * Implements the tabular atom as an ordered list FRows of owned entries, each either a row of
 * cells or a horizontal rule, together with column definitions in FColumns that map definition
 * positions to cell indices. The builder methods insert entries at clamped positions. The parser
 * feeds finished cells through AddColumn, which reuses, opens or drops the last row. Cells are
 * told apart from scripts by ownership alone. Layout, traversal and copying calls go to the base
 * atom and to each row entry. A cell's style comes from a fixed table indexed by the matrix style
 * and the style conversion.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/AtomList.h"
#include "equation/foundations/AtomKindRegistry.h"

#include <algorithm>

namespace {

// Null for any atom that is not a matrix; every caller tests for that.
const TMathMatrixAtom* AsMatrix(const TMathAtom& AAtom)
{
    return dynamic_cast<const TMathMatrixAtom*>(&AAtom);
}

// The cells' style by the matrix style (rows) and the conversion (columns): a conversion
// never makes a cell larger than the matrix.
constexpr TMathStyle CellStyles[8][4] = {
    {msDisplayStyle, msTextStyle, msTextStyle, msScriptStyle},
    {msDisplayStyleCramped, msTextStyleCramped, msTextStyleCramped, msScriptStyleCramped},
    {msTextStyle, msTextStyle, msScriptStyle, msScriptStyle},
    {msTextStyleCramped, msTextStyleCramped, msScriptStyleCramped, msScriptStyleCramped},
    {msScriptStyle, msScriptStyle, msScriptScriptStyle, msScriptScriptStyle},
    {msScriptStyleCramped, msScriptStyleCramped, msScriptScriptStyleCramped, msScriptScriptStyleCramped},
    {msScriptScriptStyle, msScriptScriptStyle, msScriptScriptStyle, msScriptScriptStyle},
    {msScriptScriptStyleCramped, msScriptScriptStyleCramped, msScriptScriptStyleCramped,
     msScriptScriptStyleCramped},
};

} // namespace

TMathStyle MatrixCellStyle(TMathStyle AStyle, TMatrixStyleConversion AConversion)
{
    // The masks keep both indices inside the 8 by 4 table whatever value comes in. In the row that
    // starts with msTextStyle, the third conversion column gives msScriptStyle.
    return CellStyles[AStyle & 7][AConversion & 3];
}

void RegisterMatrixAtom()
{
    // Besides the factory, two hooks let the base ask matrix questions. For any atom that is not a
    // matrix, the placeholder hook answers false.
    RegisterMathAtomKind(makMatrix, [] { return std::make_unique<TMathMatrixAtom>(); });
    TMathAtomKindHooks& hooks = MathAtomKindHooks();
    hooks.IsMatrix = [](const TMathAtom& AAtom) {
        return AsMatrix(AAtom) != nullptr;
    };
    hooks.MatrixShowPlaceholders = [](const TMathAtom& AMatrix) {
        const TMathMatrixAtom* matrix = AsMatrix(AMatrix);
        return matrix && matrix->ShowPlaceholders();
    };
}

// The column definitions are built with the matrix as their owner.
TMathMatrixAtom::TMathMatrixAtom(TMathAtom* AOwner) : TMathAtom(AOwner), FColumns(this) {}

TMathMatrixAtom::TMathMatrixAtom(TMathAtom* AOwner, char32_t ALeftDelimiter, char32_t ARightDelimiter,
                                 bool AIsCases, TMatrixProducer AProducer)
    : TMathAtom(AOwner), FProducer(AProducer), FIsCases(AIsCases), FColumns(this),
      FLeftDelimiter(ALeftDelimiter), FRightDelimiter(ARightDelimiter)
{}

// The rows, declared after the definitions, go first.
TMathMatrixAtom::~TMathMatrixAtom() = default;

TMathAtomPtr TMathMatrixAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathMatrixAtom>(AOwner);
}

TMathMatrixBaseRow* TMathMatrixAtom::RowEntry(int AIndex) const
{
    // This can be either kind of entry, a row of cells or a rule; callers test IsRow before
    // casting.
    return AIndex >= 0 && AIndex < RowEntryCount() ? FRows[std::size_t(AIndex)].get() : nullptr;
}

void TMathMatrixAtom::SetHorzShift(const TTeXSize& AValue)
{
    // Switching the mode leaves the odd and even values stored. HasZeroColumnGap reads only the
    // set that is active.
    FHorzShift = AValue;
    FOddEvenColsSpacing = false;
}

void TMathMatrixAtom::SetHorzGap(const TTeXSize& AValue)
{
    FHorzGap = AValue;
    FOddEvenColsSpacing = false;
}

void TMathMatrixAtom::SetOddHorzShift(const TTeXSize& AValue)
{
    FOddHorzShift = AValue;
    FOddEvenColsSpacing = true;
}

void TMathMatrixAtom::SetOddHorzGap(const TTeXSize& AValue)
{
    FOddHorzGap = AValue;
    FOddEvenColsSpacing = true;
}

void TMathMatrixAtom::SetEvenHorzShift(const TTeXSize& AValue)
{
    FEvenHorzShift = AValue;
    FOddEvenColsSpacing = true;
}

void TMathMatrixAtom::SetEvenHorzGap(const TTeXSize& AValue)
{
    FEvenHorzGap = AValue;
    FOddEvenColsSpacing = true;
}

TMathMatrixBaseRow* TMathMatrixAtom::InsertRowEntry(int AIndex, TMathMatrixBaseRowPtr AEntry)
{
    // The clamp turns a negative index into 0 and any index past the end into an append: with 3
    // entries, index 10 inserts at 3.
    const int position = std::clamp(AIndex, 0, RowEntryCount());
    return FRows.insert(FRows.begin() + position, std::move(AEntry))->get();
}

TMathMatrixRow* TMathMatrixAtom::AddRow(const TTeXSize& AExtraSpace)
{
    return AddRowByIndex(RowEntryCount(), AExtraSpace);
}

TMathMatrixRow* TMathMatrixAtom::AddRowByIndex(int AIndex, const TTeXSize& AExtraSpace)
{
    auto row = std::make_unique<TMathMatrixRow>(this);
    row->SetExtraSpace(AExtraSpace);
    // The cast holds because InsertRowEntry returns the entry it has just inserted.
    return static_cast<TMathMatrixRow*>(InsertRowEntry(AIndex, std::move(row)));
}

TMathMatrixLine* TMathMatrixAtom::AddLine(TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace)
{
    return AddLineByIndex(RowEntryCount(), AStyle, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineEx(TMatrixLineStyle AStyle, const TTeXSize& AThickness,
                                            TMathColor ALineColor, const TTeXSize& AExtraSpace)
{
    // clMathDefault means the rule inherits its colour, and the stored colour is then 0.
    const bool inherit = ALineColor == clMathDefault;
    const TMatrixLinePropRecord properties{AStyle, AThickness, inherit, inherit ? 0 : ALineColor};
    return AddLineByIndexEx(RowEntryCount(), properties, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineByIndex(int AIndex, TMatrixLineStyle AStyle,
                                                 const TTeXSize& AExtraSpace)
{
    // Every other field of the record keeps its default value.
    TMatrixLinePropRecord properties;
    properties.LineStyle = AStyle;
    return AddLineByIndexEx(AIndex, properties, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineByIndexEx(int AIndex, const TMatrixLinePropRecord& ALineProperties,
                                                   const TTeXSize& AExtraSpace)
{
    auto line = std::make_unique<TMathMatrixLine>(this);
    line->SetLineProperties(ALineProperties);
    line->SetExtraSpace(AExtraSpace);
    return static_cast<TMathMatrixLine*>(InsertRowEntry(AIndex, std::move(line)));
}

TMathMatrixLine* TMathMatrixAtom::AddLineAfter(int AIndex, TMatrixLineStyle AStyle,
                                               const TTeXSize& AExtraSpace)
{
    // AIndex -1 inserts at 0, and an index past the end appends.
    return AddLineByIndex(AIndex + 1, AStyle, AExtraSpace);
}

TMathMatrixLine* TMathMatrixAtom::AddLineAfterEx(int AIndex, const TMatrixLinePropRecord& ALineProperties,
                                                 const TTeXSize& AExtraSpace)
{
    return AddLineByIndexEx(AIndex + 1, ALineProperties, AExtraSpace);
}

void TMathMatrixAtom::AddColumn(TMathAtomPtr AAtom, bool ANextLine, TTeXSize& AExtraSpace)
{
    // Reset first so that every path hands back a defined value, and only the dropped-row path
    // changes it.
    AExtraSpace = TTeXSize::Default();
    TMathMatrixRow* target = nullptr;
    TMathMatrixBaseRow* last = FRows.empty() ? nullptr : FRows.back().get();
    if (last && last->IsRow()) {
        auto* row = static_cast<TMathMatrixRow*>(last);
        // A row break or rule with no cell, following an empty trailing row, means that row was
        // only opened. It is removed and its extra space goes back to the caller for the rule.
        if (ANextLine && !AAtom && row->IsEmpty()) {
            AExtraSpace = row->ExtraSpace();
            DeleteLastEmptyRow();
        } else {
            // Otherwise the cell is appended to the existing last row. A null atom becomes an
            // empty cell.
            target = row;
        }
    } else if (!ANextLine || AAtom) {
        target = AddRow(TTeXSize::Default());
    }
    if (target)
        target->AddCell(std::move(AAtom));
}

void TMathMatrixAtom::AddColumnToRow(TMathMatrixRow* ARow, TMathAtomPtr AAtom)
{
    if (ARow)
        ARow->AddCell(std::move(AAtom));
}

TMathMatrixRow* TMathMatrixAtom::GetLastRow()
{
    // The result is never null: a rule or an empty list gets a fresh row appended.
    if (!FRows.empty() && FRows.back()->IsRow())
        return static_cast<TMathMatrixRow*>(FRows.back().get());
    return AddRow(TTeXSize::Default());
}

void TMathMatrixAtom::DeleteRow(int ARow)
{
    if (ARow >= 0 && ARow < RowEntryCount())
        FRows.erase(FRows.begin() + ARow);
}

void TMathMatrixAtom::DeleteLastEmptyRow()
{
    // Only an empty row in last place is removed. A trailing rule or a non-empty row stays.
    if (FRows.empty() || !FRows.back()->IsRow())
        return;
    if (static_cast<const TMathMatrixRow&>(*FRows.back()).IsEmpty())
        FRows.pop_back();
}

TMathMatrixRow* TMathMatrixAtom::GetPrevRow(int ARowIndex) const
{
    // Index 0 has nothing before it. Rules are skipped: for the entries row, rule, row,
    // GetPrevRow(2) answers entry 0.
    if (ARowIndex <= 0 || ARowIndex >= RowEntryCount())
        return nullptr;
    for (int i = ARowIndex - 1; i >= 0; --i) {
        if (FRows[std::size_t(i)]->IsRow())
            return static_cast<TMathMatrixRow*>(FRows[std::size_t(i)].get());
    }
    return nullptr;
}

TMathMatrixRow* TMathMatrixAtom::GetNextRow(int ARowIndex) const
{
    // The last index has nothing after it, so it is rejected together with out-of-range indices.
    if (ARowIndex < 0 || ARowIndex >= RowEntryCount() - 1)
        return nullptr;
    for (int i = ARowIndex + 1; i < RowEntryCount(); ++i) {
        if (FRows[std::size_t(i)]->IsRow())
            return static_cast<TMathMatrixRow*>(FRows[std::size_t(i)].get());
    }
    return nullptr;
}

TMathAtom* TMathMatrixAtom::GetCellAtom(int AColumnIndex, int ARowIndex) const
{
    const TMathMatrixBaseRow* entry = RowEntry(ARowIndex);
    const TColumnDef* column = FColumns.Item(AColumnIndex);
    if (!entry || !entry->IsRow() || !column || column->IsLine())
        return nullptr;
    // Index() turns the definition position into a content column index. Vertical-rule definitions
    // were rejected above, and Cell handles a row shorter than that index.
    return static_cast<const TMathMatrixRow*>(entry)->Cell(column->Index());
}

int TMathMatrixAtom::GetColCount() const
{
    // Rows may be ragged, and the widest one counts: rows of 2 and 3 cells give 3. A matrix with
    // no rows gives 0.
    int count = 0;
    for (const TMathMatrixBaseRowPtr& entry : FRows) {
        if (entry->IsRow())
            count = std::max(count, static_cast<const TMathMatrixRow&>(*entry).CellCount());
    }
    return count;
}

int TMathMatrixAtom::GetRowCount() const
{
    return int(std::count_if(FRows.begin(), FRows.end(),
                             [](const TMathMatrixBaseRowPtr& AEntry) { return AEntry->IsRow(); }));
}

int TMathMatrixAtom::GetMaxColumnCount() const
{
    // Column definitions can outnumber the cells in the widest row, and the larger of the two is
    // used.
    return std::max(FColumns.Count(), GetColCount());
}

void TMathMatrixAtom::GenerateColumns()
{
    FColumns.GenerateColumns(FDefAlign, GetColCount());
}

void TMathMatrixAtom::CorrectSpacing()
{
    for (const TMathMatrixBaseRowPtr& entry : FRows) {
        if (entry->IsRow())
            static_cast<TMathMatrixRow&>(*entry).CorrectSpacing();
    }
}

void TMathMatrixAtom::SetMultlineAlign()
{
    const auto setDefault = [](TMathMatrixRow& ARow, TAtomAlign AAlign) {
        if (ARow.RowAlign() == aaDefault)
            ARow.SetRowAlign(AAlign);
    };
    // Only an alignment still at aaDefault is replaced. With no rows at all, nothing changes.
    const auto first = std::find_if(FRows.begin(), FRows.end(),
                                    [](const TMathMatrixBaseRowPtr& AEntry) { return AEntry->IsRow(); });
    if (first == FRows.end())
        return;
    setDefault(static_cast<TMathMatrixRow&>(**first), aaLeft);
    const auto afterFirst = std::next(first);
    auto last = FRows.end();
    // The backward search stops just after the first row. A single row therefore leaves last at
    // end(), and only the left alignment is set.
    for (auto it = FRows.end(); it != afterFirst;) {
        --it;
        if ((*it)->IsRow()) {
            last = it;
            break;
        }
    }
    if (last == FRows.end())
        return;
    setDefault(static_cast<TMathMatrixRow&>(**last), aaRight);
    // For the entries row, rule, row, row: the first row goes left, the fourth right, the third
    // centred, and the rule is skipped.
    for (auto it = afterFirst; it != last; ++it) {
        if ((*it)->IsRow())
            setDefault(static_cast<TMathMatrixRow&>(**it), aaCenter);
    }
}

TMathColor TMathMatrixAtom::GetEffectiveLineColor() const
{
    // While the flag is set, the stored FLineColor is ignored and the atom's actual text colour is
    // used.
    return FLineColorAsTextColor ? GetActualColor() : FLineColor;
}

TMathMatrixRow* TMathMatrixAtom::RowOfCell(const TMathAtom* AAtom) const
{
    if (!AAtom)
        return nullptr;
    for (const TMathMatrixBaseRowPtr& entry : FRows) {
        if (!entry->IsRow())
            continue;
        auto* row = static_cast<TMathMatrixRow*>(entry.get());
        if (row->ContainsCell(AAtom))
            return row;
    }
    return nullptr;
}

bool TMathMatrixAtom::IsCell(const TMathAtom* AAtom) const
{
    // Every cell is owned by the matrix itself, and so are only its scripts besides: asked for
    // every cell's style, this must not search the rows.
    return AAtom && AAtom->Owner() == this && AAtom != Superscript() && AAtom != Subscript() &&
           AAtom != PreSuperscript() && AAtom != PreSubscript();
}

bool TMathMatrixAtom::HasZeroColumnGap(int AColumn) const
{
    // Column 0 and the other even columns use the even pair, and odd columns the odd pair. This
    // holds only in odd/even mode; otherwise one pair serves every column.
    if (!FOddEvenColsSpacing)
        return FHorzShift.IsZero() && FHorzGap.IsZero();
    if (AColumn % 2 != 0)
        return FOddHorzShift.IsZero() && FOddHorzGap.IsZero();
    return FEvenHorzShift.IsZero() && FEvenHorzGap.IsZero();
}

bool TMathMatrixAtom::HasZeroColumnSpacing() const
{
    if (!FOddEvenColsSpacing)
        return FHorzShift.IsZero() && FHorzGap.IsZero();
    return FOddHorzShift.IsZero() && FOddHorzGap.IsZero() && FEvenHorzShift.IsZero() && FEvenHorzGap.IsZero();
}

bool TMathMatrixAtom::IsWholeEquation() const
{
    // The owner must be a list that has no owner of its own and holds only this matrix.
    const auto* list = dynamic_cast<const TMathAtomList*>(FOwner);
    if (!list || list->Owner() || list->Count() != 1 || list->List().front().get() != this)
        return false;
    // Every inherit flag must be set, the size must be the default, and there must be no scripts.
    return FParentStyle && FParentColor && FParentHyperlinkColor && FParentBackground && FDefaultSize &&
           !HaveScripts();
}

TMathChildPos TMathMatrixAtom::CellPos(int ARowIndex, int ACellIndex) const
{
    TMathChildPos position;
    // Index is the definition position, which counts vertical-rule definitions. Row is the
    // row-entry position, which counts rules, so GetCellAtom takes the pair back.
    position.Index = FColumns.GetDefIndex(ACellIndex);
    position.Row = ARowIndex;
    return position;
}

void TMathMatrixAtom::Assign(const TMathAtom& ASource)
{
    // Self-assignment returns early so that the row list is not cleared before it is copied.
    if (&ASource == this)
        return;
    TMathAtom::Assign(ASource);
    const TMathMatrixAtom* matrix = AsMatrix(ASource);
    // A source that is not a matrix copies only the base atom's part.
    if (!matrix)
        return;
    FProducer = matrix->FProducer;
    FShowPlaceholders = matrix->FShowPlaceholders;
    FStyleConversion = matrix->FStyleConversion;
    FIsCases = matrix->FIsCases;
    FOddEvenColsSpacing = matrix->FOddEvenColsSpacing;
    FStrickColsDefinition = matrix->FStrickColsDefinition;
    FVAlign = matrix->FVAlign;
    FDefAlign = matrix->FDefAlign;
    FColumns.Assign(matrix->FColumns);
    FLeftDelimiter = matrix->FLeftDelimiter;
    FRightDelimiter = matrix->FRightDelimiter;
    FRowShift = matrix->FRowShift;
    FRowGap = matrix->FRowGap;
    FHorzShift = matrix->FHorzShift;
    FHorzGap = matrix->FHorzGap;
    FRowLineGap = matrix->FRowLineGap;
    FRowBetweenLinesGap = matrix->FRowBetweenLinesGap;
    FHorzLineGap = matrix->FHorzLineGap;
    FHorzBetweenLinesGap = matrix->FHorzBetweenLinesGap;
    FLineThickness = matrix->FLineThickness;
    FOddHorzShift = matrix->FOddHorzShift;
    FOddHorzGap = matrix->FOddHorzGap;
    FEvenHorzShift = matrix->FEvenHorzShift;
    FEvenHorzGap = matrix->FEvenHorzGap;
    FLineColorAsTextColor = matrix->FLineColorAsTextColor;
    FLineColor = matrix->FLineColor;
    // Each source entry is rebuilt as a fresh entry of the same kind, owned by this matrix, and
    // then Assign fills it. The copy therefore shares no rows or cells with the source.
    FRows.clear();
    FRows.reserve(matrix->FRows.size());
    for (const TMathMatrixBaseRowPtr& source : matrix->FRows) {
        TMathMatrixBaseRowPtr entry;
        if (source->IsRow())
            entry = std::make_unique<TMathMatrixRow>(this);
        else
            entry = std::make_unique<TMathMatrixLine>(this);
        entry->Assign(*source);
        FRows.push_back(std::move(entry));
    }
}

TMathStyle TMathMatrixAtom::GetChildStyle(const TMathAtom& AChild)
{
    // Scripts follow the base rule. Cells take the table style for the matrix's actual style.
    if (!IsCell(&AChild))
        return TMathAtom::GetChildStyle(AChild);
    return MatrixCellStyle(GetActualStyle(), FStyleConversion);
}

TMathAtomClass TMathMatrixAtom::GetSideClass(int /*ASide*/) const
{
    // ASide is ignored: cases count as an opening atom on both sides, every other matrix as an
    // inner one.
    return FIsCases ? macOpen : macInner;
}

void TMathMatrixAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        entry->ResetStyle();
}

bool TMathMatrixAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    // The base call fills APos for scripts first. A cell match overrides that, and when no cell
    // matches, the result depends on whether the base found a position.
    TMathAtom::GetDescendantPos(AAtom, APos);
    for (int r = 0; r < RowEntryCount(); ++r) {
        if (!FRows[std::size_t(r)]->IsRow())
            continue;
        const auto& row = static_cast<const TMathMatrixRow&>(*FRows[std::size_t(r)]);
        for (int c = 0; c < row.CellCount(); ++c) {
            const TMathAtom* cell = row.Cell(c);
            // The first cell whose IsOwner accepts AAtom gives the position, with the row counted
            // among all entries.
            if (cell && cell->IsOwner(&AAtom)) {
                APos = CellPos(r, c);
                return true;
            }
        }
    }
    return APos.Index >= 0;
}

bool TMathMatrixAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    // Same pattern as GetDescendantPos, but only direct cells are matched, through IndexOfCell.
    TMathAtom::GetChildPos(AChild, APos);
    for (int r = 0; r < RowEntryCount(); ++r) {
        if (!FRows[std::size_t(r)]->IsRow())
            continue;
        const int index = static_cast<const TMathMatrixRow&>(*FRows[std::size_t(r)]).IndexOfCell(&AChild);
        if (index >= 0) {
            APos = CellPos(r, index);
            return true;
        }
    }
    return APos.Index >= 0;
}

void TMathMatrixAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        entry->InitViewInfo(ALayoutInfo, AParams);
}

void TMathMatrixAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    // Rows get their edit info before the base atom, the reverse of the order in InitViewInfo.
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        entry->InitEditInfo(ALayoutInfo);
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathMatrixAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        entry->FreeInfos();
}

void TMathMatrixAtom::Normalize(bool AOption)
{
    // The producer is set to mpEdit, so writers no longer reproduce the construct the matrix came
    // from.
    FProducer = mpEdit;
    TMathAtom::Normalize(AOption);
    // The count is taken before any row changes, so every row is normalised to the same width.
    const int colCount = GetColCount();
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        entry->Normalize(AOption, colCount);
    FStrickColsDefinition = true;
    // Definitions become strict and are prepared for exactly that count of content columns.
    FColumns.PrepareForEdit(colCount);
}

void TMathMatrixAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // Atoms from the rows are appended before the base atom's own.
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        entry->GetAllAtoms(AList);
    TMathAtom::GetAllAtoms(AList);
}

bool TMathMatrixAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // A visitor that answers true stops the walk: first the base atom, then the rows in order.
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    return std::any_of(FRows.begin(), FRows.end(), [&AVisitor](const TMathMatrixBaseRowPtr& AEntry) {
        return AEntry->ForEachAtom(AVisitor);
    });
}

bool TMathMatrixAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // The entries are walked front to back, each with its own backward walk, and the base atom
    // comes last. The walk stops at the first true.
    for (const TMathMatrixBaseRowPtr& entry : FRows) {
        if (entry->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

std::vector<TMathAtom*> TMathMatrixAtom::PropertyChildren() const
{
    std::vector<TMathAtom*> cells;
    for (const TMathMatrixBaseRowPtr& entry : FRows) {
        if (!entry->IsRow())
            continue;
        // Rules hold no cells, and null cells in a row are pushed as null too.
        for (const TMathAtomPtr& cell : static_cast<const TMathMatrixRow&>(*entry).Columns())
            cells.push_back(cell.get());
    }
    return cells;
}

void TMathMatrixAtom::SetLineColor(TMathColor AColor)
{
    // Setting an explicit colour ends inheritance from the text colour before the base walk
    // reaches the cells.
    FLineColorAsTextColor = false;
    FLineColor = AColor;
    TMathAtom::SetLineColor(AColor);
}

TMathAtomPtr TMathMatrixAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    if (!AAtom)
        return nullptr;
    // Scripts are replaced by the base atom's logic. Everything else must be a cell of some row.
    if (AAtom == FSuperscript || AAtom == FSubscript || AAtom == FPreSuperscript || AAtom == FPreSubscript)
        return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
    TMathMatrixRow* row = RowOfCell(AAtom);
    // An atom found in no row gives null, and ANewAtom is released when no slot takes it.
    return row ? row->ReplaceAtom(AAtom, std::move(ANewAtom)) : nullptr;
}
