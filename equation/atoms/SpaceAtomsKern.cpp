#include "core/QZComponentStream.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/SpaceViewInfo.h"
#include "equation/foundations/MathBytePacking.h"

#include <QtEndian>
#include <cstring>

namespace {

// The size as the 16-byte record of the atom-property exchange: the value, the five
// one-byte fields in declared order, and three bytes of padding.
constexpr int KernSizeRecordBytes = 16;

QByteArray KernSizeToRecord(const TTeXSize& ASize)
{
    char record[KernSizeRecordBytes] = {};
    qToLittleEndian(ASize.Value, record);
    record[8] = char(ASize.Dimension);
    record[9] = char(ASize.SizeEntity);
    record[10] = char(ASize.ValueType);
    record[11] = char(ASize.RelativeEntity);
    record[12] = char(ASize.SizeType);
    return WriteToBytes(record, KernSizeRecordBytes);
}

TTeXSize KernSizeFromRecord(const QByteArray& ABytes)
{
    char record[KernSizeRecordBytes] = {};
    ReadFromBytes(ABytes, record, KernSizeRecordBytes);
    TTeXSize size;
    size.Value = qFromLittleEndian<double>(record);
    size.Dimension = TSizeDimension(quint8(record[8]));
    size.SizeEntity = TMathConst(quint8(record[9]));
    size.ValueType = TMathValueType(quint8(record[10]));
    size.RelativeEntity = TRelativeSize(quint8(record[11]));
    size.SizeType = TTexSizeType(quint8(record[12]));
    return size;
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
    return FSize.Value > 0 ? QStringLiteral(" ") : QString();
}

quint16 TMathKernAtom::LoadData(TValueReader& AReader)
{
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
