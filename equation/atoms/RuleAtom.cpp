/*
 * Implements the rule atom: a box given by a width, a height and a third size. The third size is a
 * raise when FNormalRule is set and a depth otherwise. SetRaiseH and SetDepth store the size and
 * switch the flag. Property 25 packs the flag with all four sizes, and property 26 holds the
 * visibility. The stream keeps only the two flags, the width, the height and the size the flag
 * selects.
 */
#include "equation/atoms/RuleAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/RuleViewInfo.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// The shape property: the rule kind and the four sizes as records.
constexpr int RuleShapeBytes = 1 + 4 * TeXSizeRecordBytes;

} // namespace

void RegisterRuleAtom()
{
    RegisterMathAtomKind(makRule, [] { return std::make_unique<TMathRuleAtom>(); });
}

void TMathRuleAtom::SetRaiseH(const TTeXSize& ASize)
{
    FRaiseH = ASize;
    // Whichever of SetRaiseH and SetDepth was called last decides which third size counts.
    FNormalRule = true;
}

void TMathRuleAtom::SetDepth(const TTeXSize& ASize)
{
    FDepth = ASize;
    FNormalRule = false;
}

TMathAtomPtr TMathRuleAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathRuleAtom>(AOwner);
}

void TMathRuleAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    // Both third sizes are copied, even the one the flag leaves unused.
    if (const auto* rule = dynamic_cast<const TMathRuleAtom*>(&ASource)) {
        FWidth = rule->FWidth;
        FHeight = rule->FHeight;
        FRaiseH = rule->FRaiseH;
        FDepth = rule->FDepth;
        FNormalRule = rule->FNormalRule;
        FVisible = rule->FVisible;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathRuleAtom::CreateViewInfo()
{
    return std::make_unique<TMathRuleViewInfo>(this);
}

bool TMathRuleAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == 25 || AIndex == 26 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathRuleAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == 25) {
        char bytes[RuleShapeBytes];
        bytes[0] = char(FNormalRule ? 1 : 0);
        int offset = 1;
        // Sizes go in the order width, height, raise, depth, and SetAtomProperty reads them back
        // in the same order.
        for (const TTeXSize* size : {&FWidth, &FHeight, &FRaiseH, &FDepth}) {
            TeXSizeToRecord(*size, bytes + offset);
            offset += TeXSizeRecordBytes;
        }
        ABytes = WriteToBytes(bytes, RuleShapeBytes);
    } else if (AIndex == 26) {
        const quint8 visible = FVisible ? 1 : 0;
        ABytes = WriteToBytes(&visible, 1);
    } else {
        TMathAtom::GetAtomProperty(AIndex, ABytes);
    }
}

void TMathRuleAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == 25) {
        char bytes[RuleShapeBytes];
        ReadFromBytes(ABytes, bytes, RuleShapeBytes);
        // Both third sizes are taken from the property, unlike loading from a stream.
        FNormalRule = bytes[0] != 0;
        int offset = 1;
        for (TTeXSize* size : {&FWidth, &FHeight, &FRaiseH, &FDepth}) {
            *size = TeXSizeFromRecord(bytes + offset);
            offset += TeXSizeRecordBytes;
        }
    } else if (AIndex == 26) {
        quint8 visible = 0;
        ReadFromBytes(ABytes, &visible, 1);
        FVisible = visible != 0;
    } else {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
    }
}

QString TMathRuleAtom::GetTokenText() const
{
    // A rule with positive width stands for one space in text; a zero or negative width gives
    // nothing.
    return FWidth.Value > 0 ? QStringLiteral(" ") : QString();
}

quint16 TMathRuleAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FNormalRule = ReadAtomBoolean(AReader);
    FVisible = ReadAtomBoolean(AReader);
    FWidth.LoadData(AReader);
    FHeight.LoadData(AReader);
    (FNormalRule ? FRaiseH : FDepth).LoadData(AReader);
    return version;
}

void TMathRuleAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomBoolean(AWriter, FNormalRule);
    WriteAtomBoolean(AWriter, FVisible);
    FWidth.StoreData(AWriter);
    FHeight.StoreData(AWriter);
    (FNormalRule ? FRaiseH : FDepth).StoreData(AWriter);
}

int TMathRuleAtom::SizeOfData() const
{
    // The 2 counts the two flags written before the sizes.
    return TMathAtom::SizeOfData() + 2 + FWidth.SizeOfData() + FHeight.SizeOfData() +
           (FNormalRule ? FRaiseH : FDepth).SizeOfData();
}
