/*
 * Implements the eight box adjuster atoms: registering them with the atom kind registry, copying,
 * view info creation, the byte-based property interface and binary persistence. Each atom with
 * settings of its own lets the base class handle everything first and then treats its own fields
 * in one fixed order. Assign, LoadData, StoreData and SizeOfData all use that same order. The
 * property interface claims one index per kind and passes every other index to the base class.
 * One-byte settings use OneByteProperty and OneByteOf, while shift and move settings pack a kind
 * byte before a size record; VCenter has no settings and only creates itself and its view info.
 */
#include "equation/atoms/BoxAdjusterAtoms.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/BoxAdjusterViewInfo.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// Each property override checks its own index before the base class, so an index here would hide a
// base property with the same number.
constexpr int SpecialClassProperty = 7;
constexpr int PhantomProperty = 30;
constexpr int SmashProperty = 31;
constexpr int OverlapProperty = 32;
constexpr int RaiseLowerProperty = 33;
constexpr int MoveProperty = 34;
constexpr int ResizeProperty = 35;

QByteArray OneByteProperty(quint8 AValue)
{
    // The payload is exactly the one byte.
    return WriteToBytes(&AValue, 1);
}

quint8 OneByteOf(const QByteArray& ABytes)
{
    // Zero is returned if ReadFromBytes leaves the value unwritten.
    quint8 value = 0;
    ReadFromBytes(ABytes, &value, 1);
    return value;
}

// A kind byte followed by a size record.
QByteArray KindAndSizeProperty(quint8 AKind, const TTeXSize& ASize)
{
    // The payload is 1 + TeXSizeRecordBytes long, with the kind byte first.
    char record[TeXSizeRecordBytes];
    TeXSizeToRecord(ASize, record);
    return WriteToBytes2(&AKind, record, 1, TeXSizeRecordBytes);
}

void ReadKindAndSize(const QByteArray& ABytes, quint8& AKind, TTeXSize& ASize)
{
    char record[TeXSizeRecordBytes];
    // Reads back in the order KindAndSizeProperty writes: the kind byte, then the size record.
    ReadFromBytes2(ABytes, &AKind, record, 1, TeXSizeRecordBytes);
    ASize = TeXSizeFromRecord(record);
}

} // namespace

// Each kind gets a factory making a default atom with no owner, so atoms can be created from their
// kind alone.
void RegisterBoxAdjusterAtoms()
{
    RegisterMathAtomKind(makSpecialClass, [] { return std::make_unique<TMathSpecialClassAtom>(); });
    RegisterMathAtomKind(makPhantom, [] { return std::make_unique<TMathPhantomAtom>(); });
    RegisterMathAtomKind(makSmash, [] { return std::make_unique<TMathSmashAtom>(); });
    RegisterMathAtomKind(makVCenter, [] { return std::make_unique<TMathVCenterAtom>(); });
    RegisterMathAtomKind(makOverlap, [] { return std::make_unique<TMathOverlapAtom>(); });
    RegisterMathAtomKind(makRaiseLower, [] { return std::make_unique<TMathRaiseLowerAtom>(); });
    RegisterMathAtomKind(makMoveCommand, [] { return std::make_unique<TMathMoveCommandAtom>(); });
    RegisterMathAtomKind(makResizeBox, [] { return std::make_unique<TMathResizeBoxAtom>(); });
}

// --- special class

TMathAtomPtr TMathSpecialClassAtom::NewAtom(TMathAtom* AOwner) const
{
    // A fresh default atom under AOwner; Assign copies the settings afterwards.
    return std::make_unique<TMathSpecialClassAtom>(AOwner);
}

void TMathSpecialClassAtom::Assign(const TMathAtom& ASource)
{
    // The base part is copied first for every source.
    TMathBaseAtom::Assign(ASource);
    // The class is copied only from another special class atom; any other source supplies just the
    // base part.
    if (const auto* source = dynamic_cast<const TMathSpecialClassAtom*>(&ASource))
        FAtomClass = source->FAtomClass;
}

// Only an operator class takes limits above and below, and then only in display style.
TMathLimitsPosition TMathSpecialClassAtom::GetActualLimits()
{
    // Any class but operator keeps its scripts after the base, whatever FLimits holds.
    if (FAtomClass != macOp)
        return mlpAfter;
    // An explicit setting beats the style. Example: mlpDefault gives mlpAfter in text style and
    // mlpOver in display or cramped display style.
    if (FLimits != mlpDefault)
        return FLimits;
    const TMathStyle style = GetActualStyle();
    return style == msDisplayStyle || style == msDisplayStyleCramped ? mlpOver : mlpAfter;
}

TMathLimitsPosition TMathSpecialClassAtom::GetOwnLimits() const
{
    if (FAtomClass != macOp)
        return mlpAfter;
    // Unlike GetActualLimits, the style is ignored here, so a default setting reports mlpOver.
    return FLimits != mlpDefault ? FLimits : mlpOver;
}

bool TMathSpecialClassAtom::IsOperator() const
{
    // Without a base this is never an operator. With one, it counts if the base is an operator or
    // the class is binary or relation.
    return Base() && (Base()->IsOperator() || FAtomClass == macBin || FAtomClass == macRel);
}

bool TMathSpecialClassAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == SpecialClassProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathSpecialClassAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == SpecialClassProperty)
        ABytes = OneByteProperty(FAtomClass);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathSpecialClassAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == SpecialClassProperty)
        FAtomClass = TMathAtomClass(OneByteOf(ABytes));
    else
        TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathSpecialClassAtom::LoadData(TValueReader& AReader)
{
    // Base data comes first in the stream, so the class byte follows it; the base's version number
    // is returned unchanged.
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    FAtomClass = TMathAtomClass(ReadAtomByte(AReader));
    return version;
}

void TMathSpecialClassAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    // Must match LoadData's order: base data, then the class byte.
    WriteAtomByte(AWriter, FAtomClass);
}

int TMathSpecialClassAtom::SizeOfData() const
{
    // One byte more than the base, for the class.
    return TMathBaseAtom::SizeOfData() + 1;
}

// --- phantom

TMathAtomPtr TMathPhantomAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathPhantomAtom>(AOwner);
}

void TMathPhantomAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    if (const auto* source = dynamic_cast<const TMathPhantomAtom*>(&ASource))
        FPhantomTypes = source->FPhantomTypes;
}

std::unique_ptr<TCustomMathViewInfo> TMathPhantomAtom::CreateViewInfo()
{
    return std::make_unique<TMathPhantomViewInfo>(this);
}

bool TMathPhantomAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == PhantomProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathPhantomAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == PhantomProperty)
        ABytes = OneByteProperty(quint8(FPhantomTypes.Bits()));
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathPhantomAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == PhantomProperty)
        FPhantomTypes = TPhantomTypes::FromBits(OneByteOf(ABytes) & 7u);
    else
        TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathPhantomAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    // The same three-bit mask applies when loading from the stream.
    FPhantomTypes = TPhantomTypes::FromBits(ReadAtomByte(AReader) & 7u);
    return version;
}

void TMathPhantomAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, quint8(FPhantomTypes.Bits()));
}

int TMathPhantomAtom::SizeOfData() const
{
    return TMathBaseAtom::SizeOfData() + 1;
}

// --- smash

TMathAtomPtr TMathSmashAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathSmashAtom>(AOwner);
}

void TMathSmashAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    if (const auto* source = dynamic_cast<const TMathSmashAtom*>(&ASource))
        FSmashType = source->FSmashType;
}

std::unique_ptr<TCustomMathViewInfo> TMathSmashAtom::CreateViewInfo()
{
    return std::make_unique<TMathSmashViewInfo>(this);
}

bool TMathSmashAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == SmashProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathSmashAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == SmashProperty)
        ABytes = OneByteProperty(FSmashType);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathSmashAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == SmashProperty)
        FSmashType = TSmashType(OneByteOf(ABytes));
    else
        TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathSmashAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    // Read after the base data, matching StoreData.
    FSmashType = TSmashType(ReadAtomByte(AReader));
    return version;
}

void TMathSmashAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, FSmashType);
}

int TMathSmashAtom::SizeOfData() const
{
    return TMathBaseAtom::SizeOfData() + 1;
}

// --- vertical centre

TMathAtomPtr TMathVCenterAtom::NewAtom(TMathAtom* AOwner) const
{
    // VCenter has no settings, so only the base part matters when it is copied or stored.
    return std::make_unique<TMathVCenterAtom>(AOwner);
}

std::unique_ptr<TCustomMathViewInfo> TMathVCenterAtom::CreateViewInfo()
{
    return std::make_unique<TMathVCenterViewInfo>(this);
}

// --- overlap

TMathAtomPtr TMathOverlapAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathOverlapAtom>(AOwner);
}

void TMathOverlapAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    if (const auto* source = dynamic_cast<const TMathOverlapAtom*>(&ASource))
        FOverlapType = source->FOverlapType;
}

std::unique_ptr<TCustomMathViewInfo> TMathOverlapAtom::CreateViewInfo()
{
    return std::make_unique<TMathOverlapViewInfo>(this);
}

bool TMathOverlapAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == OverlapProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathOverlapAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == OverlapProperty)
        ABytes = OneByteProperty(FOverlapType);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathOverlapAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == OverlapProperty)
        FOverlapType = TOverlapType(OneByteOf(ABytes));
    else
        TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathOverlapAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    // Read after the base data, matching StoreData.
    FOverlapType = TOverlapType(ReadAtomByte(AReader));
    return version;
}

void TMathOverlapAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, FOverlapType);
}

int TMathOverlapAtom::SizeOfData() const
{
    return TMathBaseAtom::SizeOfData() + 1;
}

// --- raise and lower

TMathAtomPtr TMathRaiseLowerAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathRaiseLowerAtom>(AOwner);
}

void TMathRaiseLowerAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    // Both the size and its direction are copied, so a copy shifts the same way by the same
    // amount.
    if (const auto* source = dynamic_cast<const TMathRaiseLowerAtom*>(&ASource)) {
        FShift = source->FShift;
        FShiftType = source->FShiftType;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathRaiseLowerAtom::CreateViewInfo()
{
    return std::make_unique<TMathRaiseLowerViewInfo>(this);
}

bool TMathRaiseLowerAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == RaiseLowerProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathRaiseLowerAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == RaiseLowerProperty)
        ABytes = KindAndSizeProperty(FShiftType, FShift);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathRaiseLowerAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    // Other indices go to the base class and end the call.
    if (AIndex != RaiseLowerProperty)
        return TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
    quint8 kind = 0;
    // FShift is filled in place; the kind passes through a quint8 because ReadKindAndSize takes
    // one.
    ReadKindAndSize(ABytes, kind, FShift);
    FShiftType = TShiftType(kind);
}

// The type is stored before the size.
quint16 TMathRaiseLowerAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    FShiftType = TShiftType(ReadAtomByte(AReader));
    // In the stream the size uses TTeXSize's own LoadData rather than the property record.
    FShift.LoadData(AReader);
    return version;
}

void TMathRaiseLowerAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, FShiftType);
    FShift.StoreData(AWriter);
}

int TMathRaiseLowerAtom::SizeOfData() const
{
    // One byte for the type, plus what the size itself takes.
    return TMathBaseAtom::SizeOfData() + 1 + FShift.SizeOfData();
}

// --- move

TMathAtomPtr TMathMoveCommandAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathMoveCommandAtom>(AOwner);
}

void TMathMoveCommandAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    // Both the size and the direction are copied together.
    if (const auto* source = dynamic_cast<const TMathMoveCommandAtom*>(&ASource)) {
        FMoveSize = source->FMoveSize;
        FMoveType = source->FMoveType;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathMoveCommandAtom::CreateViewInfo()
{
    return std::make_unique<TMathMoveViewInfo>(this);
}

bool TMathMoveCommandAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == MoveProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathMoveCommandAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == MoveProperty)
        ABytes = KindAndSizeProperty(FMoveType, FMoveSize);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathMoveCommandAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != MoveProperty)
        return TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
    quint8 kind = 0;
    // FMoveSize is filled in place; the type passes through a quint8.
    ReadKindAndSize(ABytes, kind, FMoveSize);
    FMoveType = TMoveType(kind);
}

// The type is stored before the size.
quint16 TMathMoveCommandAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    FMoveType = TMoveType(ReadAtomByte(AReader));
    // The size follows the type byte, as StoreData writes it.
    FMoveSize.LoadData(AReader);
    return version;
}

void TMathMoveCommandAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, FMoveType);
    FMoveSize.StoreData(AWriter);
}

int TMathMoveCommandAtom::SizeOfData() const
{
    // One byte for the type, plus the size's own length.
    return TMathBaseAtom::SizeOfData() + 1 + FMoveSize.SizeOfData();
}

// --- resize box

TMathAtomPtr TMathResizeBoxAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathResizeBoxAtom>(AOwner);
}

void TMathResizeBoxAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    if (const auto* source = dynamic_cast<const TMathResizeBoxAtom*>(&ASource)) {
        // All five sizes are copied, so a copy keeps the whole box geometry.
        FWidth = source->FWidth;
        FHeight = source->FHeight;
        FDepth = source->FDepth;
        FLSpace = source->FLSpace;
        FVOffset = source->FVOffset;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathResizeBoxAtom::CreateViewInfo()
{
    return std::make_unique<TMathResizeViewInfo>(this);
}

bool TMathResizeBoxAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == ResizeProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathResizeBoxAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex != ResizeProperty)
        return TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
    // Five size records back to back in the fixed order width, height, depth, left space, vertical
    // offset; SetAtomProperty and the stream methods use the same order.
    char records[5 * TeXSizeRecordBytes];
    int offset = 0;
    for (const TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) {
        TeXSizeToRecord(*size, records + offset);
        offset += TeXSizeRecordBytes;
    }
    // The payload is always five records long.
    ABytes = WriteToBytes(records, int(sizeof(records)));
}

void TMathResizeBoxAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != ResizeProperty)
        return TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
    char records[5 * TeXSizeRecordBytes];
    // The whole payload is read into the buffer before any field changes.
    ReadFromBytes(ABytes, records, int(sizeof(records)));
    int offset = 0;
    for (TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) {
        *size = TeXSizeFromRecord(records + offset);
        offset += TeXSizeRecordBytes;
    }
}

quint16 TMathResizeBoxAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    // Same order as StoreData: width, height, depth, left space, vertical offset.
    for (TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset})
        size->LoadData(AReader);
    return version;
}

void TMathResizeBoxAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    for (const TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset})
        size->StoreData(AWriter);
}

int TMathResizeBoxAtom::SizeOfData() const
{
    // The sum of the base size and each of the five sizes' own lengths.
    int size = TMathBaseAtom::SizeOfData();
    for (const TTeXSize* part : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset})
        size += part->SizeOfData();
    return size;
}
