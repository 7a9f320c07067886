/*
 * Implements the kern atom, whose only data is one TTeXSize that is copied, exposed as property
 * 14, streamed and turned into token text. Property bytes use the fixed-length TeX size record.
 * The stream uses the size's own LoadData and StoreData, so the two byte layouts are separate.
 */
#include "core/QZComponentStream.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/SpaceViewInfo.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// Packs the size into a record of exactly TeXSizeRecordBytes bytes for the property interface.
QByteArray KernSizeToRecord(const TTeXSize& ASize)
{
    char record[TeXSizeRecordBytes];
    TeXSizeToRecord(ASize, record);
    return WriteToBytes(record, TeXSizeRecordBytes);
}

TTeXSize KernSizeFromRecord(const QByteArray& ABytes)
{
    // The record is zero-initialised before ReadFromBytes fills it and it is decoded.
    char record[TeXSizeRecordBytes] = {};
    ReadFromBytes(ABytes, record, TeXSizeRecordBytes);
    return TeXSizeFromRecord(record);
}

} // namespace

TMathAtomPtr TMathKernAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathKernAtom>(AOwner);
}

void TMathKernAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* kern = dynamic_cast<const TMathKernAtom*>(&ASource))
        FSize = kern->FSize;
}

std::unique_ptr<TCustomMathViewInfo> TMathKernAtom::CreateViewInfo()
{
    return std::make_unique<TMathKernViewInfo>(this);
}

bool TMathKernAtom::CanSetAtomProperty(int AIndex) const
{
    // Only index 14, the size record, is added to what the base allows.
    return AIndex == 14 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathKernAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == 14)
        ABytes = KernSizeToRecord(FSize);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathKernAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == 14)
        FSize = KernSizeFromRecord(ABytes);
    else
        TMathAtom::SetAtomProperty(AIndex, ABytes);
}

QString TMathKernAtom::GetTokenText() const
{
    // A positive kern reads as one space in token and plain text; zero or negative gives empty
    // text. Only Value is tested, whatever its unit.
    return FSize.Value > 0 ? QStringLiteral(" ") : QString();
}

quint16 TMathKernAtom::LoadData(TValueReader& AReader)
{
    // The size follows the base data in the same order StoreData writes it, and SizeOfData counts
    // the same two parts.
    const quint16 version = TMathAtom::LoadData(AReader);
    FSize.LoadData(AReader);
    return version;
}

void TMathKernAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    FSize.StoreData(AWriter);
}

int TMathKernAtom::SizeOfData() const
{
    return TMathAtom::SizeOfData() + FSize.SizeOfData();
}
