/*
 * Writes a matrix atom to a value stream, reads it back, and reports its stored size. LoadData,
 * StoreData and SizeOfData must visit the same fields in the same order under the same conditions.
 * The base atom data comes first, then eight one-byte enums and flags, the column definitions,
 * both delimiters, the spacing sizes, the rule thickness, and an optional colour. The rows come
 * last, each stored as a kind byte followed by the entry's own data. FOddEvenColsSpacing and
 * FLineColorAsTextColor are read before the fields they gate, so the reader knows which fields
 * follow.
 */
#include "core/QZComponentStream.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathWriterSizes.h"

namespace {

// The smallest stored row entry: the kind byte, a default extra space, then an alignment
// byte and a cell count, or a style, a default thickness and the inherit flag.
constexpr int MinRowEntryBytes = 5;

} // namespace

void TMathMatrixAtom::StoreHorzSpacing(TValueWriter& AWriter) const
{
    // With odd/even spacing on, only the four odd/even sizes are stored and FHorzShift and
    // FHorzGap are skipped. Otherwise only that pair is stored.
    if (FOddEvenColsSpacing) {
        for (const TTeXSize* size : {&FOddHorzShift, &FOddHorzGap, &FEvenHorzShift, &FEvenHorzGap})
            size->StoreData(AWriter);
        return;
    }
    FHorzShift.StoreData(AWriter);
    FHorzGap.StoreData(AWriter);
}

void TMathMatrixAtom::LoadHorzSpacing(TValueReader& AReader)
{
    if (FOddEvenColsSpacing) {
        for (TTeXSize* size : {&FOddHorzShift, &FOddHorzGap, &FEvenHorzShift, &FEvenHorzGap})
            size->LoadData(AReader);
        return;
    }
    FHorzShift.LoadData(AReader);
    FHorzGap.LoadData(AReader);
}

quint16 TMathMatrixAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // Each enum byte is read with the highest value its type allows, the same bounds
    // SetAtomProperty checks.
    FProducer = TMatrixProducer(ReadMatrixEnumByte(AReader, mpTeXEnvSubArray));
    FShowPlaceholders = ReadAtomBoolean(AReader);
    FStyleConversion = TMatrixStyleConversion(ReadMatrixEnumByte(AReader, mscScriptScript));
    FIsCases = ReadAtomBoolean(AReader);
    FOddEvenColsSpacing = ReadAtomBoolean(AReader);
    FStrickColsDefinition = ReadAtomBoolean(AReader);
    FVAlign = TMatrixAlign(ReadMatrixEnumByte(AReader, maBottomRow));
    FDefAlign = TAtomAlign(ReadMatrixEnumByte(AReader, aaRight));
    FColumns.LoadData(AReader);
    FLeftDelimiter = ReadAtomCodePoint(AReader);
    FRightDelimiter = ReadAtomCodePoint(AReader);
    FRowShift.LoadData(AReader);
    FRowGap.LoadData(AReader);
    LoadHorzSpacing(AReader);
    for (TTeXSize* size :
         {&FRowLineGap, &FRowBetweenLinesGap, &FHorzLineGap, &FHorzBetweenLinesGap, &FLineThickness})
        size->LoadData(AReader);
    FLineColorAsTextColor = ReadAtomBoolean(AReader);
    // The colour is present only when the rule does not inherit the text colour; otherwise
    // FLineColor keeps its earlier value.
    if (!FLineColorAsTextColor)
        FLineColor = TMathColor(ReadAtomLong(AReader));

    // Old rows are dropped first, so a load replaces the rows rather than appending to them.
    FRows.clear();
    // The minimum entry size lets the count be weighed against the bytes still left before
    // anything is reserved.
    const int count = ReadAtomCount(AReader, MinRowEntryBytes);
    FRows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TMathMatrixBaseRowPtr entry;
        // Any other kind would leave the rest of the record unreadable.
        switch (ReadAtomByte(AReader)) {
        case rtLine:
            entry = std::make_unique<TMathMatrixLine>(this);
            break;
        case rtRow:
            entry = std::make_unique<TMathMatrixRow>(this);
            break;
        default:
            RaiseMathReadError(meInvalidHeader);
        }
        // Each entry is created with this matrix as owner before it reads its own fields.
        entry->LoadData(AReader);
        FRows.push_back(std::move(entry));
    }
    return version;
}

void TMathMatrixAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, FProducer);
    WriteAtomBoolean(AWriter, FShowPlaceholders);
    WriteAtomByte(AWriter, FStyleConversion);
    WriteAtomBoolean(AWriter, FIsCases);
    WriteAtomBoolean(AWriter, FOddEvenColsSpacing);
    WriteAtomBoolean(AWriter, FStrickColsDefinition);
    WriteAtomByte(AWriter, FVAlign);
    WriteAtomByte(AWriter, FDefAlign);
    FColumns.StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FLeftDelimiter));
    WriteAtomLong(AWriter, qint32(FRightDelimiter));
    FRowShift.StoreData(AWriter);
    FRowGap.StoreData(AWriter);
    StoreHorzSpacing(AWriter);
    for (const TTeXSize* size :
         {&FRowLineGap, &FRowBetweenLinesGap, &FHorzLineGap, &FHorzBetweenLinesGap, &FLineThickness})
        size->StoreData(AWriter);
    WriteAtomBoolean(AWriter, FLineColorAsTextColor);
    if (!FLineColorAsTextColor)
        WriteAtomLong(AWriter, qint32(FLineColor));
    // The row count is written as a variable-size integer; SizeOfData measures it the same way.
    AWriter.WriteInteger(qint64(FRows.size()));
    for (const TMathMatrixBaseRowPtr& entry : FRows) {
        WriteAtomByte(AWriter, entry->RowType());
        entry->StoreData(AWriter);
    }
}

int TMathMatrixAtom::SizeOfData() const
{
    // Eight one-byte fields and flags, the two delimiters and the rule colour flag.
    int size = TMathAtom::SizeOfData() + FColumns.SizeOfData() + 8 + 8 + 1;
    // Seven sizes are always stored. The horizontal shift and gap depend on the odd/even flag, as
    // in StoreHorzSpacing.
    for (const TTeXSize* stored : {&FRowShift, &FRowGap, &FRowLineGap, &FRowBetweenLinesGap, &FHorzLineGap,
                                   &FHorzBetweenLinesGap, &FLineThickness})
        size += stored->SizeOfData();
    if (FOddEvenColsSpacing) {
        for (const TTeXSize* pair : {&FOddHorzShift, &FOddHorzGap, &FEvenHorzShift, &FEvenHorzGap})
            size += pair->SizeOfData();
    } else {
        size += FHorzShift.SizeOfData() + FHorzGap.SizeOfData();
    }
    // Four bytes for the colour, matching the WriteAtomLong that StoreData issues only for an own
    // colour.
    if (!FLineColorAsTextColor)
        size += 4;
    size += SizeOfWriterInteger(qint32(FRows.size()));
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        size += 1 + entry->SizeOfData();
    return size;
}
