/*
 * The accent atom: one accent code point and a stretch setting over a base atom. Accents that are
 * horizontal brackets always place limits over. Properties 3 and 12 read and write the accent and
 * stretch as raw bytes, and every other index goes to the base atom. After the base data, the
 * stream holds the accent as 4 bytes and then the stretch as 1 byte, which gives SizeOfData its
 * extra 5.
 */
#include "equation/atoms/AccentAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/AccentViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathCharTables.h"

namespace {

constexpr int AccentProperty = 3;
constexpr int StretchProperty = 12;

} // namespace

void RegisterAccentAtom()
{
    RegisterMathAtomKind(makAccent, [] { return std::make_unique<TMathAccentAtom>(); });
}

// A byte from a stream or a property that names no setting reads as the default.
void TMathAccentAtom::SetStretch(TMathStretchType AValue)
{
    // mstNoStretch is the highest value kept; anything above it becomes mstDefault.
    FStretch = AValue <= mstNoStretch ? AValue : mstDefault;
}

bool TMathAccentAtom::IsHorzBracket() const
{
    return IsHorzBracketChar(FAccent);
}

bool TMathAccentAtom::IsUnderAccent() const
{
    return IsUnderAccentChar(FAccent);
}

TMathAtomPtr TMathAccentAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathAccentAtom>(AOwner);
}

void TMathAccentAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    // From an atom of another kind, only the base part is copied.
    if (const auto* source = dynamic_cast<const TMathAccentAtom*>(&ASource)) {
        FAccent = source->FAccent;
        FStretch = source->FStretch;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathAccentAtom::CreateViewInfo()
{
    return std::make_unique<TMathAccentViewInfo>(this);
}

// The base sits under the accent, so it is cramped like a radicand.
TMathStyle TMathAccentAtom::GetChildStyle(const TMathAtom& AChild)
{
    // Cramping sets the lowest bit of the actual style. Other children take the base atom's style.
    if (&AChild == Base())
        return TMathStyle(GetActualStyle() | 1);
    return TMathBaseAtom::GetChildStyle(AChild);
}

TMathLimitsPosition TMathAccentAtom::GetActualLimits()
{
    // Horizontal brackets report limits over the atom, whatever the base setting.
    return IsHorzBracket() ? mlpOver : TMathBaseAtom::GetActualLimits();
}

TMathLimitsPosition TMathAccentAtom::GetOwnLimits() const
{
    return IsHorzBracket() ? mlpOver : TMathBaseAtom::GetOwnLimits();
}

bool TMathAccentAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == AccentProperty || AIndex == StretchProperty || TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathAccentAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == AccentProperty)
        ABytes = WriteToBytes(&FAccent, 4);
    else if (AIndex == StretchProperty)
        ABytes = WriteToBytes(&FStretch, 1);
    else
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathAccentAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == AccentProperty) {
        // A rejected value keeps the current accent, for example 0xDC00 or 0x110000.
        quint32 accent = 0;
        ReadFromBytes(ABytes, &accent, 4);
        // The stream refuses what is no code point, so such a value is never taken on.
        if (accent <= 0x10FFFF && (accent < 0xD800 || accent > 0xDFFF))
            FAccent = char32_t(accent);
    } else if (AIndex == StretchProperty) {
        // The stretch is filtered by SetStretch like a stream byte.
        quint8 stretch = mstDefault;
        ReadFromBytes(ABytes, &stretch, 1);
        SetStretch(TMathStretchType(stretch));
    } else {
        TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
    }
}

quint16 TMathAccentAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    // The read order must match StoreData: a code point first, then one stretch byte.
    FAccent = ReadAtomCodePoint(AReader);
    SetStretch(TMathStretchType(ReadAtomByte(AReader)));
    return version;
}

void TMathAccentAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FAccent));
    WriteAtomByte(AWriter, FStretch);
}

int TMathAccentAtom::SizeOfData() const
{
    // 4 bytes of accent plus 1 byte of stretch.
    return TMathBaseAtom::SizeOfData() + 5;
}
