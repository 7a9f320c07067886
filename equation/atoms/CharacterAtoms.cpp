/*
 * Implements the three character leaf atoms: a number keeps its text as a string, while the alpha
 * and ordinary atoms each keep one code point. All three follow one pattern. Assign copies the
 * base state and then the atom's own fields, but only when the source is of the same class.
 * Property index 3 carries the code point as 4 bytes and index 4 carries the variant as 1 byte;
 * any other index goes to TMathAtom. LoadData, StoreData and SizeOfData walk the same fields in
 * the same order after the base record, so the three must change together. RegisterCharacterAtoms
 * gives the kind registry a factory for each kind.
 */
#include "equation/atoms/CharacterAtoms.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/CharacterViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathWriterSizes.h"

namespace {

// Code point 0 is no character at all.
QString CharacterAtomText(char32_t ACode)
{
    // Code point 0 yields an empty string rather than a NUL character, so a zero value from a
    // constructor or property leaves the atom with no text.
    return ACode ? QString::fromUcs4(&ACode, 1) : QString();
}

// Returns 0 for empty text; otherwise it returns the code point at position 0, and the UTF-16 unit
// count written to units is discarded.
char32_t NumberFirstCodePoint(const QString& AText)
{
    int units = 0;
    return AText.isEmpty() ? 0 : GetCodePointAt(AText, 0, units);
}

} // namespace

// Each factory makes an empty atom with no owner, which LoadData then fills.
void RegisterCharacterAtoms()
{
    RegisterMathAtomKind(makNumber, [] { return std::make_unique<TMathNumberAtom>(); });
    RegisterMathAtomKind(makAlpha, [] { return std::make_unique<TMathAlphaAtom>(); });
    RegisterMathAtomKind(makOrdinary, [] { return std::make_unique<TMathOrdinaryAtom>(); });
}

TMathNumberAtom::TMathNumberAtom(TMathAtom* AOwner, const QString& ANumber, TMathVariant AVariant)
    : TMathAtom(AOwner), FNumber(ANumber), FVariant(AVariant)
{}

// Wraps a single code point as text, so passing 0 gives an empty number.
TMathNumberAtom::TMathNumberAtom(TMathAtom* AOwner, char32_t ANumber, TMathVariant AVariant)
    : TMathAtom(AOwner), FNumber(CharacterAtomText(ANumber)), FVariant(AVariant)
{}

TMathAtomPtr TMathNumberAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathNumberAtom>(AOwner);
}

// When the source is of another class, only the base state is copied and the digits and variant
// stay as they were.
void TMathNumberAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* number = dynamic_cast<const TMathNumberAtom*>(&ASource)) {
        FNumber = number->FNumber;
        FVariant = number->FVariant;
    }
}

// Only the first code point is styled, so "12" reports the composed '1'. The resolved variant is
// used, so mvDefault still composes as mvNormal.
char32_t TMathNumberAtom::GetCodePoint() const
{
    return FNumber.isEmpty() ? 0 : ComposeMathChar(NumberFirstCodePoint(FNumber), GetVariant());
}

// The code point can be set only while the number is exactly one UTF-16 unit, for example "7" but
// not "12" or a surrogate pair. The variant at index 4 can always be set.
bool TMathNumberAtom::CanSetAtomProperty(int AIndex) const
{
    if (AIndex == 3)
        return FNumber.size() == 1;
    return AIndex == 4 || TMathAtom::CanSetAtomProperty(AIndex);
}

// Index 3 gives only the first code point, even for a multi-digit number. Index 4 gives the stored
// FVariant, not the resolved GetVariant.
void TMathNumberAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == 3) {
        const char32_t code = NumberFirstCodePoint(FNumber);
        ABytes = WriteToBytes(&code, 4);
    } else if (AIndex == 4) {
        ABytes = WriteToBytes(&FVariant, 1);
    } else {
        TMathAtom::GetAtomProperty(AIndex, ABytes);
    }
}

// Setting index 3 replaces the whole number with that one code point, and a zero code point
// empties it.
void TMathNumberAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == 3) {
        char32_t code = 0;
        ReadFromBytes(ABytes, &code, 4);
        FNumber = CharacterAtomText(code);
    } else if (AIndex == 4) {
        ReadFromBytes(ABytes, &FVariant, 1);
    } else {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
    }
}

// The read order must match StoreData exactly: the base record, then the string, then one variant
// byte.
quint16 TMathNumberAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FNumber = ReadAtomString(AReader);
    FVariant = TMathVariant(ReadAtomByte(AReader));
    return version;
}

void TMathNumberAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    AWriter.WriteString(FNumber);
    WriteAtomByte(AWriter, FVariant);
}

// The trailing 1 is the variant byte written by StoreData.
int TMathNumberAtom::SizeOfData() const
{
    return TMathAtom::SizeOfData() + SizeOfWriterString(FNumber) + 1;
}

std::unique_ptr<TCustomMathViewInfo> TMathNumberAtom::CreateViewInfo()
{
    return std::make_unique<TMathNumberViewInfo>(this);
}

TMathAlphaAtom::TMathAlphaAtom(TMathAtom* AOwner, char32_t AValue, TMathVariant AVariant)
    : TMathAtom(AOwner), FValue(AValue), FVariant(AVariant)
{}

TMathAtomPtr TMathAlphaAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathAlphaAtom>(AOwner);
}

void TMathAlphaAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* alpha = dynamic_cast<const TMathAlphaAtom*>(&ASource)) {
        FValue = alpha->FValue;
        FVariant = alpha->FVariant;
    }
}

// The resolved variant is passed in, so mvDefault composes with the letter's own default variant.
char32_t TMathAlphaAtom::GetCodePoint() const
{
    return ComposeMathChar(FValue, GetVariant());
}

bool TMathAlphaAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == 3 || AIndex == 4 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathAlphaAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == 3)
        ABytes = WriteToBytes(&FValue, 4);
    else if (AIndex == 4)
        ABytes = WriteToBytes(&FVariant, 1);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathAlphaAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == 3)
        ReadFromBytes(ABytes, &FValue, 4);
    else if (AIndex == 4)
        ReadFromBytes(ABytes, &FVariant, 1);
    else
        TMathAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathAlphaAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // This is read back as the 4-byte long that StoreData writes.
    FValue = ReadAtomCodePoint(AReader);
    FVariant = TMathVariant(ReadAtomByte(AReader));
    return version;
}

void TMathAlphaAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FValue));
    WriteAtomByte(AWriter, FVariant);
}

int TMathAlphaAtom::SizeOfData() const
{
    // The 5 is the 4-byte code point plus the 1-byte variant.
    return TMathAtom::SizeOfData() + 5;
}

QString TMathAlphaAtom::GetTokenText() const
{
    return CharacterAtomText(FValue);
}

std::unique_ptr<TCustomMathViewInfo> TMathAlphaAtom::CreateViewInfo()
{
    return std::make_unique<TMathAlphaViewInfo>(this);
}

// An ordinary atom has no variant field: its value is drawn and written unstyled.
TMathOrdinaryAtom::TMathOrdinaryAtom(TMathAtom* AOwner, char32_t AValue) : TMathAtom(AOwner), FValue(AValue)
{}

TMathAtomPtr TMathOrdinaryAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathOrdinaryAtom>(AOwner);
}

void TMathOrdinaryAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* ordinary = dynamic_cast<const TMathOrdinaryAtom*>(&ASource))
        FValue = ordinary->FValue;
}

bool TMathOrdinaryAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == 3 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathOrdinaryAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == 3)
        ABytes = WriteToBytes(&FValue, 4);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathOrdinaryAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == 3)
        ReadFromBytes(ABytes, &FValue, 4);
    else
        TMathAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathOrdinaryAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FValue = ReadAtomCodePoint(AReader);
    return version;
}

void TMathOrdinaryAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FValue));
}

int TMathOrdinaryAtom::SizeOfData() const
{
    // The 4 is the code point written as a long.
    return TMathAtom::SizeOfData() + 4;
}

QString TMathOrdinaryAtom::GetTokenText() const
{
    // An atom with value 0 has empty token text.
    return CharacterAtomText(FValue);
}

std::unique_ptr<TCustomMathViewInfo> TMathOrdinaryAtom::CreateViewInfo()
{
    return std::make_unique<TOrdMathViewInfo>(this);
}
