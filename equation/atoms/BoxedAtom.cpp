/*
 * Holds the model side of the boxed atom: its set of notations, the flag that says whether the
 * rules follow the text colour, and its own line colour. These values are copied by Assign,
 * exposed as two numbered byte properties, and saved to or loaded from the atom stream. Notations
 * map to option letters by position, so a letter's index is also its TBoxedSide value. The colour
 * is written to the stream only while the flag is off, and LoadData, StoreData and SizeOfData must
 * all agree on that layout.
 */
#include "equation/atoms/BoxedAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/BoxedViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

namespace {

// The property indices this atom answers itself. Any other index is passed on to TMathBaseAtom.
constexpr int BoxedSidesProperty = 28;
constexpr int BoxedLineColorProperty = 29;
// The colour's byte width. It is used both to recognise a colour-only property payload and to
// count the stream bytes added when the colour is stored.
constexpr int LineColorBytes = 4;

} // namespace

void RegisterBoxedAtom()
{
    RegisterMathAtomKind(makBoxed, [] { return std::make_unique<TMathBoxedAtom>(); });
}

const QString& BoxedOptionLetters()
{
    static const QString letters = QStringLiteral("lrtbvhdgacxpo");
    return letters;
}

bool BoxedSideFromChar(QChar AChar, TBoxedSide& ASide)
{
    // The position in the letter string becomes the notation value, so the string must list one
    // letter per enum value, starting at bsLeft.
    const int index = BoxedOptionLetters().indexOf(AChar);
    if (index < 0)
        return false;
    ASide = TBoxedSide(index);
    return true;
}

QString BoxedSidesToLetters(TBoxedSides ASides)
{
    QString letters;
    // Walks the enum rather than the set, so the letters always come out in enum order, whatever
    // order the notations were added in.
    for (int side = bsLeft; side <= bsLongdiv; ++side) {
        if (ASides.Contains(TBoxedSide(side)))
            letters += BoxedOptionLetters()[side];
    }
    return letters;
}

bool TMathBoxedAtom::HasSlantedOrCurved() const
{
    // If any of these five notations is present, the decoration reaches every side. Layout and
    // kerning read this to reserve room all round.
    return !(FSides * TBoxedSides{bsStrikeBLTR, bsStrikeTLBR, bsArrowBLTR, bsCircle, bsRoundBox}).IsEmpty();
}

TMathColor TMathBoxedAtom::RuleColor() const
{
    return FLineColorAsTextColor ? GetActualColor() : FLineColor;
}

TMathAtomPtr TMathBoxedAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathBoxedAtom>(AOwner);
}

void TMathBoxedAtom::Assign(const TMathAtom& ASource)
{
    TMathBaseAtom::Assign(ASource);
    // Only a boxed source has these fields. For any other atom kind, only the base part is copied,
    // and the notations and colour stay as they were.
    if (const auto* boxed = dynamic_cast<const TMathBoxedAtom*>(&ASource)) {
        FSides = boxed->FSides;
        FLineColorAsTextColor = boxed->FLineColorAsTextColor;
        FLineColor = boxed->FLineColor;
    }
}

std::unique_ptr<TCustomMathViewInfo> TMathBoxedAtom::CreateViewInfo()
{
    return std::make_unique<TMathBoxedViewInfo>(this);
}

bool TMathBoxedAtom::CanSetAtomProperty(int AIndex) const
{
    return AIndex == BoxedSidesProperty || AIndex == BoxedLineColorProperty ||
           TMathBaseAtom::CanSetAtomProperty(AIndex);
}

void TMathBoxedAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex == BoxedSidesProperty) {
        // The set goes out as a 16-bit word, the same width that StoreData writes.
        const quint16 bits = quint16(FSides.Bits());
        ABytes = WriteToBytes(&bits, 2);
    } else if (AIndex == BoxedLineColorProperty) {
        const quint8 flag = FLineColorAsTextColor ? 1 : 0;
        ABytes = WriteToBytes2(&flag, &FLineColor, 1, LineColorBytes);
    } else {
        TMathBaseAtom::GetAtomProperty(AIndex, ABytes);
    }
}

void TMathBoxedAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex == BoxedSidesProperty) {
        quint16 bits = 0;
        ReadFromBytes(ABytes, &bits, 2);
        FSides = TBoxedSides::FromBits(bits);
    } else if (AIndex != BoxedLineColorProperty) {
        TMathBaseAtom::SetAtomProperty(AIndex, ABytes);
    } else if (ABytes.size() == 1) {
        quint8 flag = 0;
        ReadFromBytes(ABytes, &flag, 1);
        // Turning the flag off keeps the rules looking the same. For example, with red text and
        // the flag on, flag 0 stores red as FLineColor before the flag drops.
        if (flag == 0 && FLineColorAsTextColor)
            FLineColor = GetActualColor();
        FLineColorAsTextColor = flag != 0;
    } else if (ABytes.size() == LineColorBytes) {
        // A colour alone leaves the flag untouched, so it shows only once the flag is off.
        ReadFromBytes(ABytes, &FLineColor, LineColorBytes);
    } else {
        quint8 flag = 0;
        ReadFromBytes2(ABytes, &flag, &FLineColor, 1, LineColorBytes);
        FLineColorAsTextColor = flag != 0;
    }
}

void TMathBoxedAtom::SetLineColor(TMathColor AColor)
{
    FLineColor = AColor;
    // Setting a colour always switches the rules to their own colour.
    FLineColorAsTextColor = false;
}

quint16 TMathBoxedAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathBaseAtom::LoadData(AReader);
    FSides = TBoxedSides::FromBits(ReadAtomWord(AReader));
    FLineColorAsTextColor = ReadAtomBoolean(AReader);
    // With the flag on, the stream holds no colour, so nothing more is read and the colour resets
    // to 0.
    FLineColor = FLineColorAsTextColor ? 0 : TMathColor(ReadAtomLong(AReader));
    return version;
}

void TMathBoxedAtom::StoreData(TValueWriter& AWriter) const
{
    TMathBaseAtom::StoreData(AWriter);
    WriteAtomWord(AWriter, quint16(FSides.Bits()));
    WriteAtomBoolean(AWriter, FLineColorAsTextColor);
    if (!FLineColorAsTextColor)
        WriteAtomLong(AWriter, qint32(FLineColor));
}

int TMathBoxedAtom::SizeOfData() const
{
    // The 3 counts the notation word and the flag. An own colour adds 4 bytes, giving 7 bytes
    // beyond the base.
    return TMathBaseAtom::SizeOfData() + 3 + (FLineColorAsTextColor ? 0 : LineColorBytes);
}
