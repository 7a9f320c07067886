/*
 * Registers the bar atom kind and adds what the bar changes on top of the base atom. It copies the
 * bar type, gives a different child style only to the base of an overbar, and offers the bar type
 * as property 27. The bar type is streamed as one byte after the base atom's data.
 */
#include "equation/atoms/BarAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/BarViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// Index of the bar-type property, checked by CanSetAtomProperty, GetAtomProperty and
// SetAtomProperty.
constexpr int BarTypeProperty = 27;

} // namespace

void RegisterBarAtom()
{
    RegisterMathAtomKind(makBar, [] { return std::make_unique<TMathBarAtom>(); });
}

TMathAtomPtr TMathBarAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathBarAtom>(AOwner);
}

void TMathBarAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    // The bar type is copied only from another bar atom; any other source supplies only the
    // base-atom parts.
    if (const auto* bar = dynamic_cast<const TMathBarAtom*>(&ASource))
        FBarType = bar->FBarType;
}

std::unique_ptr<TCustomMathViewInfo> TMathBarAtom::CreateViewInfo()
{
    return std::make_unique<TMathBarViewInfo>(this);
}

// A rule above leaves no room for raised superscripts inside the base.
TMathStyle TMathBarAtom::GetChildStyle(const TMathAtom& AChild)
{
    // Setting the lowest bit of the style applies only to the base of an overbar; underbars and
    // other children take the inherited style.
    if (FBarType == btOverbar && &AChild == Base())
        return TMathStyle(GetActualStyle() | 1);
    return TMathBaseAtom::GetChildStyle(AChild);
}

bool TMathBarAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == BarTypeProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathBarAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    // One byte, the same size that SetAtomProperty reads back.
    if (AIndex == BarTypeProperty)
        ABytes = WriteToBytes(&FBarType, 1);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathBarAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != BarTypeProperty)
        return TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
    quint8 type = 0;
    ReadFromBytes(ABytes, &type, 1);
    // Values above btUnderbar are ignored here and leave the type unchanged, while LoadData raises
    // meInvalidHeader for them.
    if (type <= btUnderbar)
        FBarType = TBarType(type);
}

quint16 TMathBarAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    const quint8 type = ReadAtomByte(AReader);
    if (type > btUnderbar)
        RaiseMathReadError(meInvalidHeader);
    FBarType = TBarType(type);
    return version;
}

void TMathBarAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, FBarType);
}

int TMathBarAtom::SizeOfData() const
{
    // The extra byte is the bar type written by StoreData.
    return TMathBaseAtom::SizeOfData() + 1;
}
