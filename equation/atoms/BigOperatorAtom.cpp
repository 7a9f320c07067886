/*
 * The big operator atom holds an operator code point and a stretch mode. It copies both, offers
 * them as properties 3 and 12, and streams them after the generic atom data. The operator's
 * character decides where its limits go by default.
 */
#include "equation/atoms/BigOperatorAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/BigOperatorViewInfo.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathCharTables.h"

TMathBigOpAtom::TMathBigOpAtom(TMathAtom* AOwner, char32_t AValue)
    : TMathFunctionAtom(AOwner), FOperator(AValue)
{}

TMathAtomPtr TMathBigOpAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathBigOpAtom>(AOwner);
}

void TMathBigOpAtom::Assign(const TMathAtom& ASource)
{
    // Generic data is copied through TMathAtom::Assign; the operator and stretch are copied only
    // from another big operator.
    TMathAtom::Assign(ASource);
    if (const auto* source = dynamic_cast<const TMathBigOpAtom*>(&ASource)) {
        FOperator = source->FOperator;
        FStretch = source->FStretch;
    }
}

bool TMathBigOpAtom::CanSetAtomProperty(int AIndex) const
{
    // Index 3 is the operator and index 12 is the stretch mode.
    return AIndex == 3 || AIndex == 12 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathBigOpAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    // Four bytes for the code point and one for the stretch, the same sizes SetAtomProperty reads
    // back.
    if (AIndex == 3)
        ABytes = WriteToBytes(&FOperator, 4);
    else if (AIndex == 12)
        ABytes = WriteToBytes(&FStretch, 1);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathBigOpAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    // Incoming values are stored without any range check.
    if (AIndex == 3)
        ReadFromBytes(ABytes, &FOperator, 4);
    else if (AIndex == 12)
        ReadFromBytes(ABytes, &FStretch, 1);
    else
        TMathAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathBigOpAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // The code point is read before the stretch byte, matching StoreData.
    FOperator = ReadAtomCodePoint(AReader);
    FStretch = TMathStretchType(ReadAtomByte(AReader));
    return version;
}

void TMathBigOpAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FOperator));
    WriteAtomByte(AWriter, FStretch);
}

int TMathBigOpAtom::SizeOfData() const
{
    // 5 is the four-byte code point plus the one-byte stretch mode.
    return TMathAtom::SizeOfData() + 5;
}

bool TMathBigOpAtom::DefaultLimitsOver() const
{
    // Limits go over and under only when the operator character is one that IsLimitsOperatorChar
    // accepts.
    return IsLimitsOperatorChar(FOperator);
}

std::unique_ptr<TCustomMathViewInfo> TMathBigOpAtom::CreateViewInfo()
{
    return std::make_unique<TMathBigOpViewInfo>(this);
}
