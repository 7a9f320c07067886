/*
 * Converts the matrix's editable properties to and from byte arrays, keyed by a property id and,
 * for per-column and per-row properties, a list position. GetAtomProperty packs each value with
 * the helpers below. SetAtomProperty unpacks bytes and checks each enum byte against its highest
 * value before storing it. Unknown ids fall through to TMathAtom. Rule colours are merged under a
 * TMatrixLineColorMode, so a caller can change only the inherit flag, only the colour, or both.
 * MergeLineProperties does this for column and row rules, and LineFromBytes does it for the
 * matrix's own rule settings.
 */
#include "equation/atoms/MatrixAtom.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/MathBytePacking.h"

#include <QtEndian>

namespace {

// A one-byte property; bools and enums travel this way, so the receiver must range-check the
// value.
QByteArray ByteToBytes(quint8 AValue)
{
    return WriteToBytes(&AValue, 1);
}

quint8 ByteFromBytes(const QByteArray& ABytes)
{
    quint8 value = 0;
    ReadFromBytes(ABytes, &value, 1);
    return value;
}

// Packs a size as one fixed-length record of TeXSizeRecordBytes, the same record SpacingFromBytes
// and LineFromBytes read back.
QByteArray SizeToBytes(const TTeXSize& ASize)
{
    char record[TeXSizeRecordBytes];
    TeXSizeToRecord(ASize, record);
    return WriteToBytes(record, TeXSizeRecordBytes);
}

TTeXSize SizeFromBytes(const QByteArray& ABytes)
{
    char record[TeXSizeRecordBytes];
    ReadFromBytes(ABytes, record, TeXSizeRecordBytes);
    return TeXSizeFromRecord(record);
}

// The rule properties ASource brings under AColorMode; AShownColor is the colour the rule
// showed while it inherited.
TMatrixLinePropRecord MergeLineProperties(const TMatrixLinePropRecord& ACurrent,
                                          const TMatrixLinePropRecord& ASource,
                                          TMatrixLineColorMode AColorMode, TMathColor AShownColor)
{
    // Starts from the current record so that fields the mode leaves alone keep their values. Style
    // and thickness are taken from ASource in every mode.
    TMatrixLinePropRecord result = ACurrent;
    result.LineStyle = ASource.LineStyle;
    result.LineThickness = ASource.LineThickness;
    switch (AColorMode) {
    case mlcmAll:
        result.ParentLineColor = ASource.ParentLineColor;
        result.LineColor = ASource.LineColor;
        break;
    case mlcmParentFlag:
        result.ParentLineColor = ASource.ParentLineColor;
        // Only a rule that stops inheriting takes over the colour; an own colour stays.
        if (ACurrent.ParentLineColor && !ASource.ParentLineColor)
            result.LineColor = AShownColor;
        break;
    // Only the colour value changes; the inherit flag stays as it was, so a rule that still
    // inherits keeps showing the inherited colour.
    case mlcmColor:
        result.LineColor = ASource.LineColor;
        break;
    }
    return result;
}

} // namespace

QByteArray TMathMatrixAtom::SpacingToBytes() const
{
    // Layout: one flag byte, then twelve size records in this list's order. SpacingFromBytes walks
    // the same list, so the two lists must stay identical. For example, FRowGap's record starts at
    // offset 1 + TeXSizeRecordBytes.
    QByteArray bytes = ByteToBytes(FOddEvenColsSpacing);
    for (const TTeXSize* size :
         {&FRowShift, &FRowGap, &FHorzShift, &FHorzGap, &FRowLineGap, &FRowBetweenLinesGap, &FHorzLineGap,
          &FHorzBetweenLinesGap, &FOddHorzShift, &FOddHorzGap, &FEvenHorzShift, &FEvenHorzGap})
        bytes += SizeToBytes(*size);
    return bytes;
}

void TMathMatrixAtom::SpacingFromBytes(const QByteArray& ABytes)
{
    // The whole block is copied in at once, so SpacingPropertyBytes must cover the flag byte plus
    // all twelve records.
    char block[SpacingPropertyBytes];
    ReadFromBytes(ABytes, block, SpacingPropertyBytes);
    FOddEvenColsSpacing = block[0] != 0;
    const char* record = block + 1;
    for (TTeXSize* size :
         {&FRowShift, &FRowGap, &FHorzShift, &FHorzGap, &FRowLineGap, &FRowBetweenLinesGap, &FHorzLineGap,
          &FHorzBetweenLinesGap, &FOddHorzShift, &FOddHorzGap, &FEvenHorzShift, &FEvenHorzGap}) {
        *size = TeXSizeFromRecord(record);
        record += TeXSizeRecordBytes;
    }
}

QByteArray TMathMatrixAtom::LineToBytes() const
{
    // Layout: the thickness record, then the as-text-colour flag at offset TeXSizeRecordBytes,
    // then the colour as a little-endian 32-bit value at offset TeXSizeRecordBytes + 1.
    // LinePropertyBytes must reach past all three.
    char block[LinePropertyBytes];
    TeXSizeToRecord(FLineThickness, block);
    block[TeXSizeRecordBytes] = char(FLineColorAsTextColor);
    qToLittleEndian(quint32(FLineColor), block + TeXSizeRecordBytes + 1);
    return WriteToBytes(block, LinePropertyBytes);
}

void TMathMatrixAtom::LineFromBytes(const QByteArray& ABytes, TMatrixLineColorMode AColorMode)
{
    char block[LinePropertyBytes];
    ReadFromBytes(ABytes, block, LinePropertyBytes);
    // The thickness is applied in every colour mode; only the colour fields depend on AColorMode.
    FLineThickness = TeXSizeFromRecord(block);
    const bool asTextColor = block[TeXSizeRecordBytes] != 0;
    const TMathColor color = TMathColor(qFromLittleEndian<quint32>(block + TeXSizeRecordBytes + 1));
    switch (AColorMode) {
    case mlcmAll:
        FLineColorAsTextColor = asTextColor;
        FLineColor = color;
        break;
    case mlcmParentFlag:
        // Before the flag switches from inheriting to an own colour, the colour currently shown is
        // frozen into FLineColor. The rule then keeps its look instead of jumping to whatever
        // FLineColor held.
        if (FLineColorAsTextColor && !asTextColor)
            FLineColor = GetActualColor();
        FLineColorAsTextColor = asTextColor;
        break;
    case mlcmColor:
        FLineColor = color;
        break;
    }
}

bool TMathMatrixAtom::CanSetAtomProperty(int AId, int AIndex) const
{
    // The same AIndex is tried both as a column-definition position and as a row-entry position;
    // each property uses only the lookup that fits it.
    const TColumnDef* column = FColumns.Item(AIndex);
    const TMathMatrixBaseRow* entry = RowEntry(AIndex);
    switch (AId) {
    case ShowPlaceholdersProperty:
    case LeftDelimiterProperty:
    case RightDelimiterProperty:
    case StyleConversionProperty:
    case VAlignProperty:
    case DefAlignProperty:
    case IsCasesProperty:
    case SpacingProperty:
    case LineProperty:
        return true;
    case ColumnAlignProperty:
        // Alignment applies to content columns only, and line properties apply to rules only; a
        // missing definition reports false.
        return column && !column->IsLine();
    case ColumnLineProperty:
        return column && column->IsLine();
    case RowExtraSpaceProperty:
        return entry != nullptr;
    case RowAlignProperty:
        return entry && entry->IsRow();
    case RowLineProperty:
        return entry && entry->IsLine();
    default:
        return TMathAtom::CanSetAtomProperty(AId);
    }
}

bool TMathMatrixAtom::CanSetAtomProperty(int AId) const
{
    // With no index, Item(-1) yields null, so column properties report false here.
    return CanSetAtomProperty(AId, -1);
}

void TMathMatrixAtom::GetAtomProperty(int AId, int AIndex, QByteArray& ABytes) const
{
    // When the index does not fit the property, ABytes becomes an empty array rather than keeping
    // the caller's old contents.
    const TColumnDef* column = FColumns.Item(AIndex);
    const TMathMatrixBaseRow* entry = RowEntry(AIndex);
    switch (AId) {
    case ShowPlaceholdersProperty:
        ABytes = ByteToBytes(FShowPlaceholders);
        break;
    case LeftDelimiterProperty:
    case RightDelimiterProperty: {
        // A delimiter is four bytes, unlike the one-byte enum properties.
        const quint32 delimiter = AId == LeftDelimiterProperty ? FLeftDelimiter : FRightDelimiter;
        ABytes = WriteToBytes(&delimiter, 4);
        break;
    }
    case StyleConversionProperty:
        ABytes = ByteToBytes(FStyleConversion);
        break;
    case VAlignProperty:
        ABytes = ByteToBytes(FVAlign);
        break;
    case DefAlignProperty:
        ABytes = ByteToBytes(FDefAlign);
        break;
    case IsCasesProperty:
        ABytes = ByteToBytes(FIsCases);
        break;
    case SpacingProperty:
        ABytes = SpacingToBytes();
        break;
    case LineProperty:
        ABytes = LineToBytes();
        break;
    case ColumnAlignProperty:
        // Alignment is sent as a single byte, the same form SetAtomProperty reads back for
        // ColumnAlignProperty.
        ABytes = column && !column->IsLine() ? ByteToBytes(column->Align()) : QByteArray();
        break;
    case ColumnLineProperty:
        ABytes = column && column->IsLine() ? column->LineProperties().ToBytes() : QByteArray();
        break;
    case RowExtraSpaceProperty:
        ABytes = entry ? SizeToBytes(entry->ExtraSpace()) : QByteArray();
        break;
    case RowAlignProperty:
        // The static_cast relies on the IsRow check just before it; IsLine guards the cast for
        // RowLineProperty the same way.
        ABytes = entry && entry->IsRow() ? ByteToBytes(static_cast<const TMathMatrixRow*>(entry)->RowAlign())
                                         : QByteArray();
        break;
    case RowLineProperty:
        ABytes = entry && entry->IsLine()
                     ? static_cast<const TMathMatrixLine*>(entry)->LineProperties().ToBytes()
                     : QByteArray();
        break;
    default:
        TMathAtom::GetAtomProperty(AId, ABytes);
        break;
    }
}

void TMathMatrixAtom::GetAtomProperty(int AId, QByteArray& ABytes) const
{
    GetAtomProperty(AId, -1, ABytes);
}

void TMathMatrixAtom::SetAtomProperty(int AId, int AIndex, const QByteArray& ABytes,
                                      TMatrixLineColorMode AColorMode)
{
    // A missing column or row entry makes the index-dependent cases below do nothing.
    TColumnDef* column = FColumns.Item(AIndex);
    TMathMatrixBaseRow* entry = RowEntry(AIndex);
    switch (AId) {
    case ShowPlaceholdersProperty:
        // Any non-zero byte counts as true.
        FShowPlaceholders = ByteFromBytes(ABytes) != 0;
        break;
    case LeftDelimiterProperty:
    case RightDelimiterProperty: {
        quint32 delimiter = 0;
        ReadFromBytes(ABytes, &delimiter, 4);
        // A value that is no code point leaves the fence as it is.
        if (delimiter <= 0x10FFFF && (delimiter < 0xD800 || delimiter > 0xDFFF))
            (AId == LeftDelimiterProperty ? FLeftDelimiter : FRightDelimiter) = char32_t(delimiter);
        break;
    }
    // A byte from outside that names no value leaves the property as it is.
    case StyleConversionProperty:
        if (const quint8 value = ByteFromBytes(ABytes); value <= mscScriptScript)
            FStyleConversion = TMatrixStyleConversion(value);
        break;
    case VAlignProperty:
        if (const quint8 value = ByteFromBytes(ABytes); value <= maBottomRow)
            FVAlign = TMatrixAlign(value);
        break;
    case DefAlignProperty:
        if (const quint8 value = ByteFromBytes(ABytes); value <= aaRight)
            FDefAlign = TAtomAlign(value);
        break;
    case IsCasesProperty:
        FIsCases = ByteFromBytes(ABytes) != 0;
        break;
    case SpacingProperty:
        // Unlike the enum properties, spacing and rule settings are stored without range checks.
        SpacingFromBytes(ABytes);
        break;
    case LineProperty:
        LineFromBytes(ABytes, AColorMode);
        break;
    case ColumnAlignProperty:
        // The byte is read before the column checks, but it is stored only when both the column
        // kind and the value's range pass.
        if (const quint8 value = ByteFromBytes(ABytes); column && !column->IsLine() && value <= aaRight)
            column->SetAlign(TAtomAlign(value));
        break;
    case ColumnLineProperty:
        // The shown rule colour is passed in so that a rule switching from inheriting to its own
        // colour keeps its current look.
        if (column && column->IsLine())
            column->SetLineProperties(MergeLineProperties(column->LineProperties(),
                                                          TMatrixLinePropRecord::FromBytes(ABytes),
                                                          AColorMode, GetEffectiveLineColor()));
        break;
    case RowExtraSpaceProperty:
        if (entry)
            entry->SetExtraSpace(SizeFromBytes(ABytes));
        break;
    case RowAlignProperty:
        if (const quint8 value = ByteFromBytes(ABytes); entry && entry->IsRow() && value <= aaRight)
            static_cast<TMathMatrixRow*>(entry)->SetRowAlign(TAtomAlign(value));
        break;
    case RowLineProperty:
        if (entry && entry->IsLine()) {
            auto* line = static_cast<TMathMatrixLine*>(entry);
            line->SetLineProperties(MergeLineProperties(line->LineProperties(),
                                                        TMatrixLinePropRecord::FromBytes(ABytes), AColorMode,
                                                        GetEffectiveLineColor()));
        }
        break;
    default:
        TMathAtom::SetAtomProperty(AId, ABytes);
        break;
    }
}

void TMathMatrixAtom::SetAtomProperty(int AId, const QByteArray& ABytes)
{
    // Without an index and colour mode, every rule colour field is replaced as given.
    SetAtomProperty(AId, -1, ABytes, mlcmAll);
}
