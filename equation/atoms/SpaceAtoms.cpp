/*
 * Implements the space atom apart from its writers. This covers registering the space and kern
 * kinds, copying, code points, property indices 10, 11 and 13, line-break decisions and streaming.
 * FSpaceType picks the case in every method. FSize means a mu width for a custom space and the
 * align-at number for the three break kinds, so the same property bytes and stream integer carry
 * both meanings. Registration must run before atoms of these kinds can be made by kind. The hooks
 * let other code create a figure space or test for an alignment point through the shared hook
 * table.
 */
#include "equation/atoms/SpaceAtoms.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/SpaceViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathWriterSizes.h"

// Besides the two factories, this fills two shared hooks. CreateFigureSpace returns a figure space
// that is not a command space, so it writes nothing to text, LaTeX or MathML. IsAlignPointSpace is
// false for any atom that is not a space atom.
void RegisterSpaceAtoms()
{
    RegisterMathAtomKind(makSpace, [] { return std::make_unique<TMathSpaceAtom>(); });
    RegisterMathAtomKind(makKern, [] { return std::make_unique<TMathKernAtom>(); });
    TMathAtomKindHooks& hooks = MathAtomKindHooks();
    hooks.CreateFigureSpace = [] {
        return std::make_unique<TMathSpaceAtom>(nullptr, mstFigure, 0, false);
    };
    hooks.IsAlignPointSpace = [](const TMathAtom& AAtom) {
        const auto* space = dynamic_cast<const TMathSpaceAtom*>(&AAtom);
        return space && space->IsAlignmentPoint();
    };
}

TMathSpaceAtom::TMathSpaceAtom(TMathAtom* AOwner, TMathSpaceType ASpaceType, int ASize, bool ACommandSpace)
    : TMathAtom(AOwner), FSpaceType(ASpaceType), FSize(ASize), FCommandSpace(ACommandSpace)
{}

TMathAtomPtr TMathSpaceAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathSpaceAtom>(AOwner);
}

// The space fields are copied only when the source is also a space atom. Otherwise only the base
// part is copied and this atom keeps its own type, size and flags.
void TMathSpaceAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* space = dynamic_cast<const TMathSpaceAtom*>(&ASource)) {
        FSpaceType = space->FSpaceType;
        FSize = space->FSize;
        FCommandSpace = space->FCommandSpace;
        FSpacingCorrection = space->FSpacingCorrection;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathSpaceAtom::CreateViewInfo()
{
    return std::make_unique<TMathSpaceViewInfo>(this);
}

// Fixed spaces map to their Unicode characters. A custom space maps only when its mu width is one
// of the listed values: 18 mu gives U+2003 and 0 mu the zero-width U+200B, while 5 mu, a break or
// an alignment point gives 0.
char32_t TMathSpaceAtom::GetCodePoint() const
{
    switch (FSpaceType) {
    case mstNormal:
        return 0x0020;
    case mstFigure:
        return 0x2007;
    case mstPunct:
        return 0x2008;
    case mstCustom:
        break;
    default:
        return 0;
    }
    switch (FSize) {
    case 0:
        return 0x200B;
    case 1:
        return 0x200A;
    case 3:
        return 0x2006;
    case 4:
        return 0x2005;
    case 6:
        return 0x2004;
    case 9:
        return 0x2002;
    case 18:
        return 0x2003;
    default:
        return 0;
    }
}

// Index 10 (align-at number) is settable only on the two hard break kinds, 11 (delimiter class)
// only on a zero-width custom space, and 13 (mu width) only on custom spaces. Other indices go to
// the base.
bool TMathSpaceAtom::CanSetAtomProperty(int AIndex) const
{
    switch (AIndex) {
    case 10:
        return FSpaceType == mstBreak || FSpaceType == mstDisplayBreak;
    case 11:
        return FSpaceType == mstCustom && FSize == 0;
    case 13:
        return FSpaceType == mstCustom;
    default:
        return TMathAtom::CanSetAtomProperty(AIndex);
    }
}

// Indices 10 and 13 both expose FSize. It is copied into a qint32 first so the record is exactly 4
// bytes whatever the size of int.
void TMathSpaceAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    const qint32 size = FSize;
    switch (AIndex) {
    case 10:
    case 13:
        ABytes = WriteToBytes(&size, 4);
        break;
    case 11:
        ABytes = WriteToBytes(&FDelimiterClass, 1);
        break;
    default:
        TMathAtom::GetAtomProperty(AIndex, ABytes);
        break;
    }
}

// Mirrors GetAtomProperty: 10 and 13 read 4 bytes into FSize and 11 reads one byte into
// FDelimiterClass. It does not itself check CanSetAtomProperty.
void TMathSpaceAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    switch (AIndex) {
    case 10:
    case 13: {
        qint32 size = 0;
        ReadFromBytes(ABytes, &size, 4);
        FSize = size;
        break;
    }
    case 11:
        ReadFromBytes(ABytes, &FDelimiterClass, 1);
        break;
    default:
        TMathAtom::SetAtomProperty(AIndex, ABytes);
        break;
    }
}

// After normalizing, the space counts as a command space, so the text, LaTeX and MathML writers
// emit it like a typed one.
void TMathSpaceAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    FCommandSpace = true;
}

// A hard break is always forced; a display break only when ADisplay is true. The align-at number
// is passed out only for a forced break. For example, a display break with FSize 2 outside display
// style returns false with AAlignAt 0.
bool TMathSpaceAtom::GetForcedBreak(bool ADisplay, TLineBreakStyle& ABreakStyle, int& AAlignAt) const
{
    ABreakStyle = lbsNone;
    const bool forced = FSpaceType == mstBreak || (FSpaceType == mstDisplayBreak && ADisplay);
    AAlignAt = forced ? FSize : 0;
    return forced;
}

bool TMathSpaceAtom::GetBreakOpportunity(const TCustomEquationProperties& AProperties,
                                         TLineBreakStyle& ABreakStyle) const
{
    ABreakStyle = lbsNone;
    // A display break is forced in display style and only an opportunity elsewhere.
    if (FSpaceType == mstDisplayBreak)
        return !InDisplayStyle();
    // A soft break is an opportunity whatever the auto-break styles are.
    if (FSpaceType == mstSoftBreak)
        return true;
    // From here on, visible spaces break only when the properties ask for breaking on spaces.
    if (!AProperties.AutoBreakStyles().Contains(absBreakOnSpace))
        return false;
    // Hard breaks and alignment points fall to the default and give no opportunity here;
    // GetForcedBreak reports hard breaks instead. A custom space of zero or negative width never
    // breaks.
    switch (FSpaceType) {
    case mstNormal:
    case mstFigure:
    case mstPunct:
        return true;
    case mstCustom:
        return FSize > 0;
    default:
        return false;
    }
}

// Break and alignment marks count as plain run items even with scripts attached; visible spaces
// count only without scripts.
bool TMathSpaceAtom::IsPlainRunItem() const
{
    switch (FSpaceType) {
    case mstAlignPoint:
    case mstBreak:
    case mstDisplayBreak:
    case mstSoftBreak:
        return true;
    default:
        return !HaveScripts();
    }
}

// Asks GetForcedBreak with the atom's own display style but then clears AAlignAt, so this method
// always reports 0 for the align-at number.
bool TMathSpaceAtom::IsForcedLineBreak(int& AAlignAt) const
{
    TLineBreakStyle style = lbsNone;
    const bool forced = GetForcedBreak(InDisplayStyle(), style, AAlignAt);
    AAlignAt = 0;
    return forced;
}

// Only command spaces have token text. Figure and punctuation spaces keep their own characters,
// and a custom space yields a space only when its width is above zero.
QString TMathSpaceAtom::GetTokenText() const
{
    if (!FCommandSpace)
        return {};
    switch (FSpaceType) {
    case mstNormal:
        return QStringLiteral(" ");
    case mstFigure:
        return QString(QChar(0x2007));
    case mstPunct:
        return QString(QChar(0x2008));
    case mstCustom:
        return FSize > 0 ? QStringLiteral(" ") : QString();
    default:
        return {};
    }
}

TOMMLDelimiter TMathSpaceAtom::GetOwnDelimiterClass() const
{
    if (HaveScripts())
        return odNone;
    return OMMLDelimiterOfClass(FDelimiterClass);
}

// Unlike GetTokenText, plain text flattens figure and punctuation spaces to an ASCII space.
QString TMathSpaceAtom::BodyToText()
{
    if (!FCommandSpace)
        return {};
    switch (FSpaceType) {
    case mstNormal:
    case mstFigure:
    case mstPunct:
        return QStringLiteral(" ");
    case mstCustom:
        return FSize > 0 ? QStringLiteral(" ") : QString();
    default:
        return {};
    }
}

// The field order must match StoreData: flag, type byte, then size. The version returned is the
// base's.
quint16 TMathSpaceAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FCommandSpace = ReadAtomBoolean(AReader);
    FSpaceType = TMathSpaceType(ReadAtomByte(AReader));
    FSize = ReadAtomInt32(AReader);
    return version;
}

void TMathSpaceAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomBoolean(AWriter, FCommandSpace);
    WriteAtomByte(AWriter, FSpaceType);
    AWriter.WriteInteger(FSize);
}

// Must agree with StoreData: 2 bytes for the flag and the type byte, plus the variable length of
// the written size integer.
int TMathSpaceAtom::SizeOfData() const
{
    return TMathAtom::SizeOfData() + 2 + SizeOfWriterInteger(FSize);
}

bool TMathSpaceAtom::InDisplayStyle() const
{
    // The style cache is filled on first use; the answer does not depend on it.
    const TMathStyle style = const_cast<TMathSpaceAtom*>(this)->GetActualStyle();
    // The cramped display style counts as display too.
    return style == msDisplayStyle || style == msDisplayStyleCramped;
}
