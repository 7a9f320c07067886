/*
 * Implements the core of the text atom: registration, copying, the variant exchange through
 * property index 5, variant resolution and streaming. Variant state is FVariant together with the
 * mtoUseVariant option. SetVariant and TrySetVariant turn the option on exactly when FVariant
 * differs from mvDefault. The mtoLatex option freezes both. The stream record is base data, the
 * text, one option byte and one variant byte.
 */
#include "equation/atoms/TextAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/TextEditInfo.h"
#include "equation/atoms/TextViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathStyles.h"
#include "equation/foundations/MathWriterSizes.h"

void RegisterTextAtom()
{
    RegisterMathAtomKind(makText, [] { return std::make_unique<TMathTextAtom>(); });
}

TMathTextAtom::TMathTextAtom(TMathAtom* AOwner, const QString& AText, TMathTextOptions AOptions,
                             TMathVariant AVariant)
    : TMathAtom(AOwner), FText(AText), FVariant(AVariant), FOptions(AOptions)
{}

TMathAtomPtr TMathTextAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathTextAtom>(AOwner);
}

void TMathTextAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* text = dynamic_cast<const TMathTextAtom*>(&ASource)) {
        FText = text->FText;
        FOptions = text->FOptions;
        FVariant = text->FVariant;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathTextAtom::CreateViewInfo()
{
    return std::make_unique<TMathTextViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathTextAtom::CreateEditInfo()
{
    return std::make_unique<TMathTextEditInfo>(this);
}

bool TMathTextAtom::CanSetAtomProperty(int AIndex) const
{
    // Property 5 carries the variant pair. It is refused for LaTeX-source text.
    if (AIndex == 5)
        return !FOptions.Contains(mtoLatex);
    return TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathTextAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex != 5) {
        TMathAtom::GetAtomProperty(AIndex, ABytes);
        return;
    }
    const quint8 useVariant = FOptions.Contains(mtoUseVariant) ? 1 : 0;
    // Two one-byte fields: the variant first, then the use-variant flag (0 or 1).
    ABytes = WriteToBytes2(&FVariant, &useVariant, 1, 1);
}

void TMathTextAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != 5) {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
        return;
    }
    quint8 useVariant = 0;
    ReadFromBytes2(ABytes, &FVariant, &useVariant, 1, 1);
    // Any nonzero flag byte switches the option on.
    FOptions.SetIncluded(mtoUseVariant, useVariant != 0);
}

TMathVariant TMathTextAtom::GetVariant() const
{
    // Resolution: LaTeX text or an unused variant gives mvNormal, mvDefault gives mvNormal and
    // mvDefaultBold gives mvBold. For example, FVariant mvDefaultBold with mtoUseVariant set
    // resolves to mvBold.
    if (FOptions.Contains(mtoLatex) || !FOptions.Contains(mtoUseVariant))
        return mvNormal;
    if (FVariant == mvDefault)
        return mvNormal;
    if (FVariant == mvDefaultBold)
        return mvBold;
    return FVariant;
}

void TMathTextAtom::SetVariant(TMathVariant AVariant)
{
    // The base receives the variant even for LaTeX text, which keeps its own FVariant and options
    // unchanged.
    TMathAtom::SetVariant(AVariant);
    if (FOptions.Contains(mtoLatex))
        return;
    FVariant = AVariant;
    FOptions.SetIncluded(mtoUseVariant, AVariant != mvDefault);
}

void TMathTextAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    TMathAtom::TrySetVariant(AVariant, ACombine);
    if (FOptions.Contains(mtoLatex))
        return;
    // The letter atoms' rule, with upright as the default.
    if (FVariant == mvDefault) {
        // From mvDefault, any variant other than mvNormal is stored, so asking for upright keeps
        // the default.
        if (AVariant != GetDefVariant())
            FVariant = AVariant;
    } else if (ACombine) {
        // Without ACombine, an already chosen variant stays. With it, a stored mvDefaultBold is
        // passed to CombineMathVariant after the new variant; any other stored variant is passed
        // first.
        FVariant = FVariant == mvDefaultBold ? CombineMathVariant(AVariant, mvDefaultBold)
                                             : CombineMathVariant(FVariant, AVariant);
    }
    FOptions.SetIncluded(mtoUseVariant, FVariant != mvDefault);
}

quint16 TMathTextAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FText = ReadAtomString(AReader);
    // The whole byte is kept, so option bits unknown here survive a load and store round trip.
    FOptions = TMathTextOptions::FromBits(ReadAtomByte(AReader));
    FVariant = TMathVariant(ReadAtomByte(AReader));
    return version;
}

void TMathTextAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    AWriter.WriteString(FText);
    WriteAtomByte(AWriter, quint8(FOptions.Bits()));
    WriteAtomByte(AWriter, FVariant);
}

int TMathTextAtom::SizeOfData() const
{
    // The 2 covers the option byte and the variant byte written by StoreData.
    return TMathAtom::SizeOfData() + SizeOfWriterString(FText) + 2;
}
