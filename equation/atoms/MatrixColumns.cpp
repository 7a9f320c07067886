/*
 * Holds a matrix's column layout: TColumnDef is either a content column (alignment, number,
 * defined flag) or a vertical rule (style, thickness, inherit flag, colour). TMathMatrixColumns
 * owns the definitions in display order and keeps FColumnsCount, the number of content columns.
 * UpdateIndexes renumbers the content columns from the list and recomputes that count. Code that
 * removes or reorders definitions must call UpdateIndexes afterwards, because Delete does not
 * renumber and GetDefIndex and GetColumnAlign depend on current numbers.
 */
#include "equation/atoms/MatrixColumns.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathWriterSizes.h"

#include <algorithm>

namespace {

// The smallest stored definition: the kind flag, then two one-byte fields and an integer,
// or a style, a default thickness and the inherit flag.
constexpr int MinColumnDefBytes = 4;

} // namespace

TColumnDef::TColumnDef(TMathMatrixAtom* AMatrix) : FMatrix(AMatrix) {}

TColumnDef::~TColumnDef() = default;

std::unique_ptr<TColumnDef> TColumnDef::CreateColumn(TMathMatrixAtom* AMatrix, TAtomAlign AAlign, int AIndex,
                                                     bool ADefined)
{
    // The new column belongs to AMatrix; its number must be kept in step with the list by the
    // caller or by UpdateIndexes.
    auto column = std::make_unique<TColumnDef>(AMatrix);
    column->FAlign = AAlign;
    column->FIndex = AIndex;
    column->FDefined = ADefined;
    return column;
}

std::unique_ptr<TColumnDef> TColumnDef::CreateLine(TMathMatrixAtom* AMatrix, TMatrixLineStyle ALineStyle)
{
    auto line = std::make_unique<TColumnDef>(AMatrix);
    line->FIsLine = true;
    line->FDefined = true;
    line->FLineStyle = ALineStyle;
    return line;
}

std::unique_ptr<TColumnDef> TColumnDef::Clone(TMathMatrixAtom* AOwner, const TColumnDef& ASource)
{
    // The copy belongs to AOwner rather than to the source's matrix, so cloned definitions can
    // move into another matrix.
    auto column = std::make_unique<TColumnDef>(AOwner);
    column->Assign(ASource);
    return column;
}

void TColumnDef::Assign(const TColumnDef& ASource)
{
    // The layout cache FViewInfo is not copied; the target keeps its own.
    FDefined = ASource.FDefined;
    FIsLine = ASource.FIsLine;
    FAlign = ASource.FAlign;
    FIndex = ASource.FIndex;
    FLineStyle = ASource.FLineStyle;
    FLineThickness = ASource.FLineThickness;
    FParentLineColor = ASource.FParentLineColor;
    FLineColor = ASource.FLineColor;
}

TMatrixLinePropRecord TColumnDef::LineProperties() const
{
    return {FLineStyle, FLineThickness, FParentLineColor, FLineColor};
}

void TColumnDef::SetLineProperties(const TMatrixLinePropRecord& AValue)
{
    FLineStyle = AValue.LineStyle;
    FLineThickness = AValue.LineThickness;
    FParentLineColor = AValue.ParentLineColor;
    FLineColor = AValue.LineColor;
}

bool TColumnDef::HasCustomLineStyle() const
{
    // A content column never counts. A rule counts only if its thickness differs from the default
    // or it does not inherit its colour.
    return FIsLine && (!FLineThickness.IsDefault() || !FParentLineColor);
}

void TColumnDef::LoadData(TValueReader& AReader)
{
    FIsLine = ReadAtomBoolean(AReader);
    if (FIsLine) {
        // A rule's number and defined flag are not stored; they are restored as -1 and true, the
        // values CreateLine gives.
        FDefined = true;
        FIndex = -1;
        FLineStyle = TMatrixLineStyle(ReadMatrixEnumByte(AReader, mlsDotLine));
        FLineThickness.LoadData(AReader);
        FParentLineColor = ReadAtomBoolean(AReader);
        if (!FParentLineColor)
            FLineColor = TMathColor(ReadAtomLong(AReader));
        return;
    }
    FDefined = ReadAtomBoolean(AReader);
    FAlign = TAtomAlign(ReadMatrixEnumByte(AReader, aaRight));
    // The stored number is read back, but TMathMatrixColumns::LoadData renumbers all columns
    // afterwards anyway.
    FIndex = ReadAtomInt32(AReader);
}

void TColumnDef::StoreData(TValueWriter& AWriter) const
{
    WriteAtomBoolean(AWriter, FIsLine);
    if (FIsLine) {
        WriteAtomByte(AWriter, FLineStyle);
        FLineThickness.StoreData(AWriter);
        WriteAtomBoolean(AWriter, FParentLineColor);
        if (!FParentLineColor)
            WriteAtomLong(AWriter, qint32(FLineColor));
        return;
    }
    WriteAtomBoolean(AWriter, FDefined);
    WriteAtomByte(AWriter, FAlign);
    AWriter.WriteInteger(FIndex);
}

int TColumnDef::SizeOfData() const
{
    if (FIsLine)
        return 3 + FLineThickness.SizeOfData() + (FParentLineColor ? 0 : 4);
    // Three fixed bytes (kind flag, defined flag and alignment) plus the variable-size index.
    return 3 + SizeOfWriterInteger(FIndex);
}

TMathMatrixColumns::TMathMatrixColumns(TMathMatrixAtom* AMatrix) : FMatrix(AMatrix) {}

void TMathMatrixColumns::Assign(const TMathMatrixColumns& ASource)
{
    // Self-assignment would otherwise clear the source's list before copying it.
    if (&ASource == this)
        return;
    FList.clear();
    for (const std::unique_ptr<TColumnDef>& column : ASource.FList)
        FList.push_back(TColumnDef::Clone(FMatrix, *column));
    // The count is copied, not recomputed, so it reflects the source's numbering.
    FColumnsCount = ASource.FColumnsCount;
}

void TMathMatrixColumns::LoadData(TValueReader& AReader)
{
    Clear();
    const int count = ReadAtomCount(AReader, MinColumnDefBytes);
    FList.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        auto column = std::make_unique<TColumnDef>(FMatrix);
        column->LoadData(AReader);
        FList.push_back(std::move(column));
    }
    // Renumbering after the load also sets FColumnsCount, which is not stored separately.
    UpdateIndexes();
}

void TMathMatrixColumns::StoreData(TValueWriter& AWriter) const
{
    AWriter.WriteInteger(qint64(FList.size()));
    for (const std::unique_ptr<TColumnDef>& column : FList)
        column->StoreData(AWriter);
}

int TMathMatrixColumns::SizeOfData() const
{
    int size = SizeOfWriterInteger(qint32(FList.size()));
    for (const std::unique_ptr<TColumnDef>& column : FList)
        size += column->SizeOfData();
    return size;
}

TColumnDef* TMathMatrixColumns::Item(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FList[std::size_t(AIndex)].get() : nullptr;
}

void TMathMatrixColumns::Delete(int AIndex)
{
    // FColumnsCount is left as it was, even when a content column is removed.
    if (AIndex >= 0 && AIndex < Count())
        FList.erase(FList.begin() + AIndex);
}

void TMathMatrixColumns::Clear()
{
    FList.clear();
    FColumnsCount = 0;
}

TColumnDef* TMathMatrixColumns::AddColumnDef(TAtomAlign AAlign, bool ADefined)
{
    // The new column takes the current count as its number. With two content columns present, the
    // next one gets 2, and the count becomes 3.
    FList.push_back(TColumnDef::CreateColumn(FMatrix, AAlign, FColumnsCount, ADefined));
    ++FColumnsCount;
    return FList.back().get();
}

TColumnDef* TMathMatrixColumns::AddColumnLine(TMatrixLineStyle ALineStyle)
{
    // Rules are appended without changing FColumnsCount.
    FList.push_back(TColumnDef::CreateLine(FMatrix, ALineStyle));
    return FList.back().get();
}

TColumnDef* TMathMatrixColumns::AddColumnLineAfter(int AIndex, TMatrixLineStyle ALineStyle)
{
    // The position is clamped: with Count 3, an AIndex of 5 inserts at 3, the end, and an AIndex
    // of -1 inserts at 0.
    const int position = std::clamp(AIndex + 1, 0, Count());
    const auto inserted = FList.insert(FList.begin() + position, TColumnDef::CreateLine(FMatrix, ALineStyle));
    return inserted->get();
}

void TMathMatrixColumns::GenerateColumns(TAtomAlign AAlign, int AColCount)
{
    // Existing definitions, such as ones already loaded or defined, are never replaced or extended
    // here.
    if (!FList.empty())
        return;
    for (int i = 0; i < AColCount; ++i)
        AddColumnDef(AAlign, false);
}

TAtomAlign TMathMatrixColumns::GetColumnAlign(int AColumn) const
{
    // Content column numbers are mapped to list positions first, so the rules interleaved in the
    // list are skipped.
    const TColumnDef* column = Item(GetDefIndex(AColumn));
    if (!column || column->Align() == aaDefault)
        return FMatrix->DefAlign();
    return column->Align();
}

void TMathMatrixColumns::SetColumnLineStyle(int AIndex, TMathColor AColor, const TTeXSize& AThickness)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    // Only rules are counted. In the list column, rule, column, rule, an AIndex of 1 selects the
    // rule at list position 3. If there are fewer rules than AIndex + 1, nothing changes.
    int rule = 0;
    for (const std::unique_ptr<TColumnDef>& column : FList) {
        if (!column->IsLine())
            continue;
        if (rule++ != AIndex)
            continue;
        column->SetLineThickness(AThickness);
        // The default colour marks the rule as inheriting; any other colour becomes its own.
        column->SetParentLineColor(AColor == clMathDefault);
        column->SetLineColor(AColor);
        return;
    }
}

int TMathMatrixColumns::GetLinesCount() const
{
    return int(std::count_if(FList.begin(), FList.end(),
                             [](const std::unique_ptr<TColumnDef>& AColumn) { return AColumn->IsLine(); }));
}

int TMathMatrixColumns::GetDefIndex(int AColumn) const
{
    // This is a linear search on stored numbers, so it gives correct answers only while
    // UpdateIndexes is current.
    if (AColumn < 0 || AColumn >= FColumnsCount)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const TColumnDef& column = *FList[std::size_t(i)];
        if (!column.IsLine() && column.Index() == AColumn)
            return i;
    }
    return -1;
}

void TMathMatrixColumns::UpdateIndexes()
{
    FColumnsCount = 0;
    for (const std::unique_ptr<TColumnDef>& column : FList)
        column->SetIndex(column->IsLine() ? -1 : FColumnsCount++);
}

void TMathMatrixColumns::PrepareForEdit(int AColCount)
{
    // Renumbering first makes FColumnsCount match the list before it is compared with AColCount.
    UpdateIndexes();
    while (FColumnsCount < AColCount)
        AddColumnDef(aaDefault, true);
    // Removal pops from the back, so trailing rules go too. For column, column, rule with an
    // AColCount of 1, the rule is popped (count stays 2), then a column (count 1). Renumbering
    // each time keeps the loop condition true to the list, and the empty check guarantees the loop
    // ends.
    while (FColumnsCount > AColCount && !FList.empty()) {
        FList.pop_back();
        UpdateIndexes();
    }
    UpdateIndexes();
    // Rules are marked defined too; they are created that way already.
    for (const std::unique_ptr<TColumnDef>& column : FList)
        column->SetDefined(true);
}
