/*
 * Models an operator atom: one character with an atom class, an optional delimiter sizing (normal,
 * stretched, matched or custom size) and line-break settings. The same fields are reached by four
 * routes that must stay in step: Assign copies them, numbered byte properties expose them,
 * LoadData/StoreData/SizeOfData stream them in one fixed order, and the break and class queries
 * read them during layout. The delimiter setters record the size kind here and pass the delimiter
 * class to the base atom.
 */
#include "equation/atoms/OperatorAtom.h"

#include "equation/atoms/TeXSizeRecord.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/OperatorViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathWriterSizes.h"

#include <QtEndian>

namespace {

// The numbered atom properties of the operator.
constexpr int OperatorCharProperty = 3;
constexpr int OperatorClassProperty = 7;
constexpr int OperatorDelimiterProperty = 8;
constexpr int OperatorBreakProperty = 9;
constexpr int OperatorAlignAtProperty = 10;

// The delimiter property: class, size kind and size step, then the size as the 16-byte
// record of the property exchange (the value, the five one-byte fields in declared order,
// three bytes of padding).
constexpr int OperatorDelimiterBytes = 19;
// The size record follows the three one-byte fields, so the record is 3 + 16 = 19 bytes in all.
constexpr int OperatorSizeRecordAt = 3;
// The break property: type, style, then the align-at number.
constexpr int OperatorBreakBytes = 6;

} // namespace

void RegisterOperatorAtom()
{
    // The stream creates operator atoms of this kind through the registered factory, with
    // constructor defaults.
    RegisterMathAtomKind(makOperator, [] { return std::make_unique<TMathOperatorAtom>(); });
}

TMathOperatorAtom::TMathOperatorAtom(TMathAtom* AOwner, char32_t AValue, TMathAtomClass AClass)
    : TMathAtom(AOwner), FOperatorClass(AClass), FOperator(AValue), FCustomSizeEx(TTeXSize::Empty())
{}

TMathAtomPtr TMathOperatorAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathOperatorAtom>(AOwner);
}

void TMathOperatorAtom::Assign(const TMathAtom& ASource)
{
    // The base part is always copied; a source that is not an operator atom leaves the operator
    // fields unchanged.
    TMathAtom::Assign(ASource);
    const auto* source = dynamic_cast<const TMathOperatorAtom*>(&ASource);
    if (!source)
        return;
    FOperatorClass = source->FOperatorClass;
    FOperator = source->FOperator;
    FDelimiterSize = source->FDelimiterSize;
    FCustomSize = source->FCustomSize;
    FCustomSizeEx = source->FCustomSizeEx;
    FBreakType = source->FBreakType;
    FBreakStyle = source->FBreakStyle;
    FBreakAlignAt = source->FBreakAlignAt;
}

std::unique_ptr<TCustomMathViewInfo> TMathOperatorAtom::CreateViewInfo()
{
    return std::make_unique<TMathOperatorViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathOperatorAtom::CreateEditInfo()
{
    return std::make_unique<TCustomMathAtomEditInfo>(this);
}

TMathAtomClass TMathOperatorAtom::GetSideClass(int /*ASide*/) const
{
    // A normal-size operator keeps its own class; any other size kind with a left, middle or right
    // delimiter class spaces like an opening, relation or closing atom on both sides.
    if (FDelimiterSize == dstNormal)
        return FOperatorClass;
    switch (FDelimiterClass) {
    case dcLeft:
        return macOpen;
    case dcMiddle:
        return macRel;
    case dcRight:
        return macClose;
    default:
        return FOperatorClass;
    }
}

bool TMathOperatorAtom::CanSetAtomProperty(int AIndex) const
{
    // Only these five indices are handled here; every other index goes to the base atom.
    switch (AIndex) {
    case OperatorCharProperty:
    case OperatorClassProperty:
    case OperatorDelimiterProperty:
    case OperatorBreakProperty:
    case OperatorAlignAtProperty:
        return true;
    default:
        return TMathAtom::CanSetAtomProperty(AIndex);
    }
}

void TMathOperatorAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    switch (AIndex) {
    case OperatorCharProperty:
        ABytes = WriteToBytes(&FOperator, 4);
        break;
    case OperatorClassProperty:
        ABytes = WriteToBytes(&FOperatorClass, 1);
        break;
    case OperatorDelimiterProperty: {
        // Zero-initialised, so the padding bytes after the size record are always 0.
        char record[OperatorDelimiterBytes] = {};
        record[0] = char(FDelimiterClass);
        record[1] = char(FDelimiterSize);
        record[2] = char(FCustomSize);
        TeXSizeToRecord(FCustomSizeEx, record + OperatorSizeRecordAt);
        ABytes = WriteToBytes(record, OperatorDelimiterBytes);
        break;
    }
    case OperatorBreakProperty: {
        char record[OperatorBreakBytes] = {};
        record[0] = char(FBreakType);
        record[1] = char(FBreakStyle);
        // The align-at value goes into bytes 2 to 5 as little-endian, whatever the host byte
        // order.
        qToLittleEndian(qint32(FBreakAlignAt), record + 2);
        ABytes = WriteToBytes(record, OperatorBreakBytes);
        break;
    }
    case OperatorAlignAtProperty:
        ABytes = WriteToBytes(&FBreakAlignAt, 4);
        break;
    default:
        TMathAtom::GetAtomProperty(AIndex, ABytes);
    }
}

void TMathOperatorAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    switch (AIndex) {
    case OperatorCharProperty:
        ReadFromBytes(ABytes, &FOperator, 4);
        break;
    case OperatorClassProperty:
        ReadFromBytes(ABytes, &FOperatorClass, 1);
        break;
    case OperatorDelimiterProperty: {
        char record[OperatorDelimiterBytes] = {};
        ReadFromBytes(ABytes, record, OperatorDelimiterBytes);
        // Each byte is read through quint8 so that values above 127 do not turn negative when char
        // is signed.
        FDelimiterClass = TDelimiterClass(quint8(record[0]));
        FDelimiterSize = TDelimiterSizeType(quint8(record[1]));
        FCustomSize = TOperatorSize(quint8(record[2]));
        FCustomSizeEx = TeXSizeFromRecord(record + OperatorSizeRecordAt);
        break;
    }
    case OperatorBreakProperty: {
        char record[OperatorBreakBytes] = {};
        ReadFromBytes(ABytes, record, OperatorBreakBytes);
        FBreakType = TLineBreakType(quint8(record[0]));
        FBreakStyle = TLineBreakStyle(quint8(record[1]));
        FBreakAlignAt = qFromLittleEndian<qint32>(record + 2);
        break;
    }
    case OperatorAlignAtProperty:
        // The same field that the break record carries in its last four bytes, here on its own.
        ReadFromBytes(ABytes, &FBreakAlignAt, 4);
        break;
    default:
        TMathAtom::SetAtomProperty(AIndex, ABytes);
    }
}

bool TMathOperatorAtom::GetForcedBreak(bool /*ADisplay*/, TLineBreakStyle& ABreakStyle, int& AAlignAt) const
{
    // Style and align-at are returned even when there is no forced break.
    ABreakStyle = FBreakStyle;
    AAlignAt = FBreakAlignAt;
    return FBreakType == lbtNewLine;
}

bool TMathOperatorAtom::GetBreakOpportunity(const TCustomEquationProperties& AProperties,
                                            TLineBreakStyle& ABreakStyle) const
{
    ABreakStyle = FBreakStyle;
    // A soft break always offers a break and an auto break consults the equation's settings; every
    // other break type offers none.
    if (FBreakType == lbtSoftBreak)
        return true;
    if (FBreakType != lbtAuto)
        return false;
    const TAutoBreakStyles styles = AProperties.AutoBreakStyles();
    // Example: with only absBreakOnRel set, a macRel operator offers a break and a macBin one does
    // not.
    return (styles.Contains(absBreakOnBin) && FOperatorClass == macBin) ||
           (styles.Contains(absBreakOnRel) && FOperatorClass == macRel) ||
           (styles.Contains(absBreakOnChar) && AProperties.IsBreakChar(FOperator));
}

bool TMathOperatorAtom::IsForcedLineBreak(int& AAlignAt) const
{
    AAlignAt = FBreakAlignAt;
    return FBreakType == lbtNewLine;
}

QString TMathOperatorAtom::GetTokenText() const
{
    // A code point of 0 gives empty text.
    return FOperator ? QString::fromUcs4(&FOperator, 1) : QString();
}

TOMMLDelimiter TMathOperatorAtom::GetOwnDelimiterClass() const
{
    // An operator carrying scripts is never treated as a delimiter.
    if (HaveScripts())
        return odNone;
    // An explicit delimiter class wins over the operator's atom class.
    if (const TOMMLDelimiter role = OMMLDelimiterOfClass(FDelimiterClass); role != odNone)
        return role;
    switch (FOperatorClass) {
    case macOpen:
        return odOpen;
    case macFence:
        return odSeparator;
    case macClose:
        return odClose;
    default:
        return odNone;
    }
}

quint16 TMathOperatorAtom::LoadData(TValueReader& AReader)
{
    // Reads in exactly the order StoreData writes.
    const quint16 version = TMathAtom::LoadData(AReader);
    FOperator = ReadAtomCodePoint(AReader);
    FOperatorClass = TMathAtomClass(ReadAtomByte(AReader));
    FDelimiterSize = TDelimiterSizeType(ReadAtomByte(AReader));
    // Fields the record leaves out are those of an atom the stream made.
    FCustomSize = FDelimiterSize == dstCustomSize ? TOperatorSize(ReadAtomByte(AReader)) : osNormal;
    FCustomSizeEx = TTeXSize::Default();
    if (FDelimiterSize == dstCustomSize && FCustomSize == osCustom)
        FCustomSizeEx.LoadData(AReader);
    FBreakType = TLineBreakType(ReadAtomByte(AReader));
    FBreakStyle = TLineBreakStyle(ReadAtomByte(AReader));
    FBreakAlignAt = ReadAtomInt32(AReader);
    return version;
}

void TMathOperatorAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    // The code point is written as a 32-bit long, which is the 4 that SizeOfData counts for it.
    WriteAtomLong(AWriter, qint32(FOperator));
    WriteAtomByte(AWriter, FOperatorClass);
    WriteAtomByte(AWriter, FDelimiterSize);
    if (FDelimiterSize == dstCustomSize) {
        WriteAtomByte(AWriter, FCustomSize);
        if (FCustomSize == osCustom)
            FCustomSizeEx.StoreData(AWriter);
    }
    WriteAtomByte(AWriter, FBreakType);
    WriteAtomByte(AWriter, FBreakStyle);
    // Written as a writer integer, whose size depends on the value, so SizeOfData asks
    // SizeOfWriterInteger for it.
    AWriter.WriteInteger(FBreakAlignAt);
}

int TMathOperatorAtom::SizeOfData() const
{
    // 4 for the code point plus one byte each for class, delimiter size, break type and break
    // style.
    int size = TMathAtom::SizeOfData() + 4 + 1 + 1 + 1 + 1 + SizeOfWriterInteger(FBreakAlignAt);
    if (FDelimiterSize == dstCustomSize) {
        size += 1;
        if (FCustomSize == osCustom)
            size += FCustomSizeEx.SizeOfData();
    }
    return size;
}

void TMathOperatorAtom::SetStretchDelimiter(TDelimiterClass ADelimiterClass)
{
    // The size kind is set here, and the base atom keeps the delimiter class.
    FDelimiterSize = dstStretch;
    TMathAtom::SetStretchDelimiter(ADelimiterClass);
}

void TMathOperatorAtom::SetMatchDelimiter(TDelimiterClass ADelimiterClass)
{
    FDelimiterSize = dstMatch;
    TMathAtom::SetMatchDelimiter(ADelimiterClass);
}

void TMathOperatorAtom::SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                               TDelimiterClass ADelimiterClass)
{
    FDelimiterSize = dstCustomSize;
    FCustomSize = ACustomSize;
    // Any other custom size keeps the earlier custom TeX size, and StoreData leaves that size out
    // of the stream.
    if (ACustomSize == osCustom)
        FCustomSizeEx = ACustomSizeEx;
    TMathAtom::SetCustomSizeDelimiter(ACustomSize, ACustomSizeEx, ADelimiterClass);
}

void TMathOperatorAtom::SetBreakProp(TLineBreakType ABreakType, TLineBreakStyle ABreakStyle,
                                     int ABreakAlignAt)
{
    FBreakType = ABreakType;
    FBreakStyle = ABreakStyle;
    FBreakAlignAt = ABreakAlignAt;
}
