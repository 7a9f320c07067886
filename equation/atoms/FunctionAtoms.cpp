/*
 * Registers the function and big-operator atom kinds and implements the named-function atom, which
 * keeps its name as an operator code plus a user name that is set only for moUserDefined, a raw
 * variant and a limits setting. SetName is the one path that turns text into that pair;
 * CreateWithName and SetStringValue both go through it. LoadData, StoreData and SizeOfData must
 * agree on one field order: base data, operator byte, variant byte, then the user name only for
 * moUserDefined. FVariant holds mvDefault while unset, and GetVariant resolves it for drawing.
 */
#include "equation/atoms/FunctionAtoms.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/FunctionViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathStyles.h"
#include "equation/foundations/MathWriterSizes.h"

namespace {

// A request reaches a function whose variant is already set (not mvDefault).
TMathVariant FunctionCombinedVariant(TMathVariant AOwn, TMathVariant ARequested, bool ACombine)
{
    // Without combining, the function's own set variant wins over the request.
    if (!ACombine)
        return AOwn;
    // Here the requested variant comes first and bold is combined into it, the reverse of the
    // general case below.
    if (AOwn == mvDefaultBold)
        return CombineMathVariant(ARequested, mvDefaultBold);
    return CombineMathVariant(AOwn, ARequested);
}

bool FunctionInDisplayStyle(TMathStyle AStyle)
{
    // The cramped form of display style counts as display as well.
    return AStyle == msDisplayStyle || AStyle == msDisplayStyleCramped;
}

} // namespace

void RegisterFunctionAtoms()
{
    // Each factory makes an atom of its kind with no owner; the function atom starts user-defined
    // with an empty name.
    RegisterMathAtomKind(makFuncOp, [] { return std::make_unique<TMathFuncOpAtom>(); });
    RegisterMathAtomKind(makBigOp, [] { return std::make_unique<TMathBigOpAtom>(); });
}

TMathLimitsPosition TMathFunctionAtom::GetActualLimits()
{
    // An explicit setting wins in every style, and only mlpDefault depends on the style: lim gives
    // mlpOver in display style and mlpAfter in text style, while sin gives mlpAfter in both.
    if (FLimits != mlpDefault)
        return FLimits;
    return FunctionInDisplayStyle(GetActualStyle()) && DefaultLimitsOver() ? mlpOver : mlpAfter;
}

TMathLimitsPosition TMathFunctionAtom::GetOwnLimits() const
{
    // Unlike GetActualLimits this ignores the current style, so a lim left at the default reports
    // mlpOver even in text style.
    if (FLimits != mlpDefault)
        return FLimits;
    return DefaultLimitsOver() ? mlpOver : mlpAfter;
}

QString TMathFunctionAtom::ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                                  const QString& ADefaultFontname, int AFontsizeDouble)
{
    // Writes the atom with no argument; note that FunctionToOMML takes the font size before the
    // font name.
    return FunctionToOMML(AHelper, AInsideOMathArg, nullptr, AFontsizeDouble, ADefaultFontname, ATopAtom);
}

TMathFuncOpAtom::TMathFuncOpAtom(TMathAtom* AOwner, TMathOperator AOperator, const QString& AUserName)
    : TMathFunctionAtom(AOwner), FOperator(AOperator), FUserOperator(AUserName)
{}

std::unique_ptr<TMathFuncOpAtom> TMathFuncOpAtom::CreateWithName(TMathAtom* AOwner,
                                                                 const QString& AFunctionName)
{
    auto atom = std::make_unique<TMathFuncOpAtom>(AOwner);
    // "lim sup" gives moLimSup with no user name, while "sinc" gives moUserDefined and keeps
    // "sinc".
    atom->SetName(AFunctionName);
    return atom;
}

void TMathFuncOpAtom::SetName(const QString& AName)
{
    FOperator = RecogniseMathOperatorName(AName);
    // The user name is cleared for a recognised operator, which keeps it in step with StoreData
    // and SizeOfData, since they write it only for moUserDefined.
    FUserOperator = FOperator == moUserDefined ? AName : QString();
}

QString TMathFuncOpAtom::DisplayName() const
{
    return FOperator == moUserDefined ? FUserOperator : MathOperatorDisplayName(FOperator);
}

TMathAtomPtr TMathFuncOpAtom::NewAtom(TMathAtom* AOwner) const
{
    // Returns an empty atom of the same class; Assign then copies the fields.
    return std::make_unique<TMathFuncOpAtom>(AOwner);
}

void TMathFuncOpAtom::Assign(const TMathAtom& ASource)
{
    // The base is copied first; a source of another class leaves the operator, the user name and
    // the variant unchanged.
    TMathAtom::Assign(ASource);
    if (const auto* source = dynamic_cast<const TMathFuncOpAtom*>(&ASource)) {
        FOperator = source->FOperator;
        FUserOperator = source->FUserOperator;
        FVariant = source->FVariant;
    }
}

void TMathFuncOpAtom::SetStringValue(const QString& AText)
{
    // The text is recognised again, so setting "max" on a user-named atom turns it into the max
    // operator.
    SetName(AText);
}

bool TMathFuncOpAtom::CanSetAtomProperty(int AIndex) const
{
    // Index 4 is added to the indexes the base accepts.
    return AIndex == 4 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathFuncOpAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    // Property 4 is the raw variant as one byte; every other index goes to the base.
    if (AIndex == 4)
        ABytes = WriteToBytes(&FVariant, 1);
    else
        TMathAtom::GetAtomProperty(AIndex, ABytes);
}

void TMathFuncOpAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == 4)
        ReadFromBytes(ABytes, &FVariant, 1);
    else
        TMathAtom::SetAtomProperty(AIndex, ABytes);
}

quint16 TMathFuncOpAtom::LoadData(TValueReader& AReader)
{
    // The fields are read in the order StoreData writes them, and the base's version is returned.
    const quint16 version = TMathAtom::LoadData(AReader);
    FOperator = TMathOperator(ReadAtomByte(AReader));
    FVariant = TMathVariant(ReadAtomByte(AReader));
    // The stream holds a user name only for moUserDefined; any other operator clears it.
    FUserOperator = FOperator == moUserDefined ? ReadAtomString(AReader) : QString();
    return version;
}

void TMathFuncOpAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    // The order must match LoadData: operator byte, variant byte, then the user name only when
    // user-defined.
    WriteAtomByte(AWriter, FOperator);
    WriteAtomByte(AWriter, FVariant);
    if (FOperator == moUserDefined)
        AWriter.WriteString(FUserOperator);
}

int TMathFuncOpAtom::SizeOfData() const
{
    // The 2 counts the operator and variant bytes; the user name's size is added only when it is
    // written.
    return TMathAtom::SizeOfData() + 2 + (FOperator == moUserDefined ? SizeOfWriterString(FUserOperator) : 0);
}

TMathVariant TMathFuncOpAtom::GetVariant() const
{
    // An unset variant draws upright, and mvDefaultBold draws as bold.
    if (FVariant == mvDefault)
        return mvNormal;
    if (FVariant == mvDefaultBold)
        return mvBold;
    return FVariant;
}

void TMathFuncOpAtom::SetVariant(TMathVariant AVariant)
{
    // The raw value is stored, so mvDefault and mvDefaultBold stay unresolved until GetVariant.
    TMathAtom::SetVariant(AVariant);
    FVariant = AVariant;
}

void TMathFuncOpAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    TMathAtom::TrySetVariant(AVariant, ACombine);
    // A set variant is combined with the request. An unset one takes the request only when it
    // differs from mvNormal: a request for mvNormal leaves mvDefault, while a request for mvBold
    // sets mvBold.
    if (FVariant != mvDefault)
        FVariant = FunctionCombinedVariant(FVariant, AVariant, ACombine);
    else if (AVariant != GetDefVariant())
        FVariant = AVariant;
}

bool TMathFuncOpAtom::DefaultLimitsOver() const
{
    // These operators put their limits above and below in display style; sin, log and every user
    // name put them after.
    switch (FOperator) {
    case moArg:
    case moArgMin:
    case moArgMax:
    case moDet:
    case moGcd:
    case moInf:
    case moLim:
    case moLimInf:
    case moLimSup:
    case moInjLim:
    case moProjLim:
    case moMax:
    case moMin:
    case moPr:
    case moSup:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathFuncOpAtom::CreateViewInfo()
{
    // The view info draws DisplayName in the resolved variant.
    return std::make_unique<TMathFuncOpViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathFuncOpAtom::CreateEditInfo()
{
    // The edit info lets the caret stop inside the name.
    return std::make_unique<TMathFuncOpEditInfo>(this);
}
