/*
 * Models the entries of a matrix's row list, which are rows of cells and horizontal rules, and
 * reads and writes them as a stream. The base class holds the extra space above an entry and a
 * view info built on demand. Assign and LoadData drop that view info so the layout is rebuilt. A
 * row holds its cells, but it makes the matrix each cell's owner. A rule carries style, thickness
 * and colour, which can also travel as a fixed byte record. For each class, SizeOfData must count
 * exactly the bytes StoreData writes.
 */
#include "equation/atoms/MatrixRows.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathWriterSizes.h"

#include <QtEndian>
#include <algorithm>

// ALast is the enumeration's last value, such as aaRight for a row alignment or mlsDotLine for a
// rule style, and any larger byte raises meInvalidHeader.
quint8 ReadMatrixEnumByte(TValueReader& AReader, quint8 ALast)
{
    const quint8 value = ReadAtomByte(AReader);
    if (value > ALast)
        RaiseMathReadError(meInvalidHeader);
    return value;
}

// Byte 0 holds the style and the size record follows it. Next comes the inherit flag, then the
// colour as four little-endian bytes. With the 16-byte size record that makes 1 + 16 + 1 + 4 = 22
// bytes.
QByteArray TMatrixLinePropRecord::ToBytes() const
{
    char record[Bytes];
    record[0] = char(LineStyle);
    TeXSizeToRecord(LineThickness, record + 1);
    record[1 + TeXSizeRecordBytes] = char(ParentLineColor);
    qToLittleEndian(quint32(LineColor), record + 2 + TeXSizeRecordBytes);
    return WriteToBytes(record, Bytes);
}

// Fields are read at the same offsets ToBytes writes. Any non-zero flag byte means the colour is
// inherited, and only the style byte is range-checked.
TMatrixLinePropRecord TMatrixLinePropRecord::FromBytes(const QByteArray& ABytes)
{
    char record[Bytes];
    ReadFromBytes(ABytes, record, Bytes);
    TMatrixLinePropRecord result;
    const quint8 style = quint8(record[0]);
    if (style <= mlsDotLine)
        result.LineStyle = TMatrixLineStyle(style);
    result.LineThickness = TeXSizeFromRecord(record + 1);
    result.ParentLineColor = record[1 + TeXSizeRecordBytes] != 0;
    result.LineColor = TMathColor(qFromLittleEndian<quint32>(record + 2 + TeXSizeRecordBytes));
    return result;
}

TMathMatrixBaseRow::TMathMatrixBaseRow(TMathMatrixAtom* AMatrix, TRowType ARowType)
    : FRowType(ARowType), FMatrix(AMatrix)
{}

TMathMatrixBaseRow::~TMathMatrixBaseRow() = default;

// Only the extra space is shared by both kinds; the view info is dropped so that the next ViewInfo
// call rebuilds it.
void TMathMatrixBaseRow::Assign(const TMathMatrixBaseRow& ASource)
{
    FExtraSpace = ASource.FExtraSpace;
    ClearViewInfo();
}

// The extra space comes first in the stream for both kinds, before the fields of the subclass.
void TMathMatrixBaseRow::LoadData(TValueReader& AReader)
{
    FExtraSpace.LoadData(AReader);
    ClearViewInfo();
}

void TMathMatrixBaseRow::StoreData(TValueWriter& AWriter) const
{
    FExtraSpace.StoreData(AWriter);
}

int TMathMatrixBaseRow::SizeOfData() const
{
    return FExtraSpace.SizeOfData();
}

TMathMatrixRow::TMathMatrixRow(TMathMatrixAtom* AMatrix) : TMathMatrixBaseRow(AMatrix, rtRow) {}

TMathMatrixRow::~TMathMatrixRow() = default;

TMathAtom* TMathMatrixRow::Cell(int AIndex) const
{
    return AIndex >= 0 && AIndex < CellCount() ? FColumns[std::size_t(AIndex)].get() : nullptr;
}

// The matrix, not the row, becomes the owner; a null cell is stored as an empty slot.
void TMathMatrixRow::AddCell(TMathAtomPtr AAtom)
{
    if (AAtom)
        AAtom->SetOwner(FMatrix);
    FColumns.push_back(std::move(AAtom));
}

bool TMathMatrixRow::ContainsCell(const TMathAtom* AAtom) const
{
    return AAtom && IndexOfCell(AAtom) >= 0;
}

// Compares pointers, so passing null would find the first empty slot; ContainsCell rejects null
// before searching.
int TMathMatrixRow::IndexOfCell(const TMathAtom* AAtom) const
{
    for (int i = 0; i < CellCount(); ++i) {
        if (FColumns[std::size_t(i)].get() == AAtom)
            return i;
    }
    return -1;
}

void TMathMatrixRow::ResetStyle()
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell)
            cell->ResetStyle();
    }
}

// Each cell comes before its descendants; empty slots add nothing.
void TMathMatrixRow::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (!cell)
            continue;
        AList.push_back(cell.get());
        cell->GetAllAtoms(AList);
    }
}

// Stops as soon as a cell's walk returns true and passes that result back.
bool TMathMatrixRow::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell && cell->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathMatrixRow::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell && cell->ForEachAtomBackward(AVisitor))
            return true;
    }
    return false;
}

void TMathMatrixRow::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell)
            cell->InitViewInfo(ALayoutInfo, AParams);
    }
}

void TMathMatrixRow::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell)
            cell->InitEditInfo(ALayoutInfo);
    }
}

void TMathMatrixRow::FreeInfos()
{
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell)
            cell->FreeInfos();
    }
}

// Every slot, null ones included, goes through the matrix's NormalizeRequiredChild and gets the
// matrix as owner again. The row is then padded to AColCount, so a row of 2 cells with AColCount 4
// gains two; a longer row is not trimmed.
void TMathMatrixRow::Normalize(bool AOption, int AColCount)
{
    for (TMathAtomPtr& cell : FColumns) {
        cell = FMatrix->NormalizeRequiredChild(std::move(cell), AOption);
        if (cell)
            cell->SetOwner(FMatrix);
    }
    while (CellCount() < AColCount)
        AddCell(FMatrix->NormalizeRequiredChild(nullptr, AOption));
}

// A source of the other kind, or this row itself, changes only the extra space. Cells are cloned
// by the matrix, so the two rows share no atoms.
void TMathMatrixRow::Assign(const TMathMatrixBaseRow& ASource)
{
    TMathMatrixBaseRow::Assign(ASource);
    const auto* row = dynamic_cast<const TMathMatrixRow*>(&ASource);
    if (!row || row == this)
        return;
    FRowAlign = row->FRowAlign;
    FColumns.clear();
    FColumns.reserve(row->FColumns.size());
    for (const TMathAtomPtr& cell : row->FColumns)
        FColumns.push_back(FMatrix->CloneAtom(cell.get()));
}

// The stream order is extra space, alignment byte (at most aaRight), cell count, then the cells.
// Loading through AddCell makes the matrix their owner.
void TMathMatrixRow::LoadData(TValueReader& AReader)
{
    TMathMatrixBaseRow::LoadData(AReader);
    FRowAlign = TAtomAlign(ReadMatrixEnumByte(AReader, aaRight));
    const int count = ReadAtomCount(AReader, 1);
    FColumns.clear();
    FColumns.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        AddCell(LoadAtom(AReader));
}

void TMathMatrixRow::StoreData(TValueWriter& AWriter) const
{
    TMathMatrixBaseRow::StoreData(AWriter);
    WriteAtomByte(AWriter, FRowAlign);
    AWriter.WriteInteger(qint64(FColumns.size()));
    for (const TMathAtomPtr& cell : FColumns)
        StoreAtom(AWriter, cell.get());
}

// The 1 counts the alignment byte and the count is measured as the integer StoreData writes.
int TMathMatrixRow::SizeOfData() const
{
    int size = TMathMatrixBaseRow::SizeOfData() + 1 + SizeOfWriterInteger(qint32(FColumns.size()));
    for (const TMathAtomPtr& cell : FColumns)
        size += SizeOfAtom(cell.get());
    return size;
}

// Returns null and changes nothing when AAtom is null or not a cell of this row. Otherwise the old
// cell is handed back with no owner, and the new one, which may be null, belongs to the matrix.
TMathAtomPtr TMathMatrixRow::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    const int index = IndexOfCell(AAtom);
    if (!AAtom || index < 0)
        return nullptr;
    TMathAtomPtr old = std::move(FColumns[std::size_t(index)]);
    old->SetOwner(nullptr);
    if (ANewAtom)
        ANewAtom->SetOwner(FMatrix);
    FColumns[std::size_t(index)] = std::move(ANewAtom);
    return old;
}

TMathMatrixLine::TMathMatrixLine(TMathMatrixAtom* AMatrix) : TMathMatrixBaseRow(AMatrix, rtLine) {}

TMatrixLinePropRecord TMathMatrixLine::LineProperties() const
{
    return {FLineType, FLineThickness, FParentLineColor, FLineColor};
}

void TMathMatrixLine::SetLineProperties(const TMatrixLinePropRecord& AValue)
{
    FLineType = AValue.LineStyle;
    FLineThickness = AValue.LineThickness;
    FParentLineColor = AValue.ParentLineColor;
    FLineColor = AValue.LineColor;
}

// The line style does not count; only a thickness that is not the default or a colour of the
// rule's own.
bool TMathMatrixLine::HasCustomLineStyle() const
{
    return !FLineThickness.IsDefault() || !FParentLineColor;
}

void TMathMatrixLine::Assign(const TMathMatrixBaseRow& ASource)
{
    TMathMatrixBaseRow::Assign(ASource);
    if (const auto* line = dynamic_cast<const TMathMatrixLine*>(&ASource))
        SetLineProperties(line->LineProperties());
}

// The colour is in the stream only when the rule has its own; otherwise FLineColor keeps whatever
// value it had.
void TMathMatrixLine::LoadData(TValueReader& AReader)
{
    TMathMatrixBaseRow::LoadData(AReader);
    FLineType = TMatrixLineStyle(ReadMatrixEnumByte(AReader, mlsDotLine));
    FLineThickness.LoadData(AReader);
    FParentLineColor = ReadAtomBoolean(AReader);
    if (!FParentLineColor)
        FLineColor = TMathColor(ReadAtomLong(AReader));
}

void TMathMatrixLine::StoreData(TValueWriter& AWriter) const
{
    TMathMatrixBaseRow::StoreData(AWriter);
    WriteAtomByte(AWriter, FLineType);
    FLineThickness.StoreData(AWriter);
    WriteAtomBoolean(AWriter, FParentLineColor);
    if (!FParentLineColor)
        WriteAtomLong(AWriter, qint32(FLineColor));
}

// The 2 counts the style byte and the inherit flag, and the 4 counts the colour written only when
// it is not inherited.
int TMathMatrixLine::SizeOfData() const
{
    return TMathMatrixBaseRow::SizeOfData() + FLineThickness.SizeOfData() + 2 + (FParentLineColor ? 0 : 4);
}
