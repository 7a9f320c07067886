/*
 * Checks the model side of TMathOperatorAtom: the class it shows to its neighbours, its delimiter
 * role, its line-break behaviour, token queries, copying, per-field property records and its
 * stream format. StoredOperator writes an atom's StoreData into a memory stream, and the resulting
 * bytes serve as the equality oracle for Assign, property transfer and load round trips.
 * FullySetOperator gives an atom whose fields all differ from their defaults, so that a field
 * which is dropped changes the bytes. Several tests pin exact byte layouts, so any change to the
 * encoding fails here.
 */
#include "equation/atoms/OperatorAtom.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TMathOperatorAtom> NewOperator(char32_t AValue, TMathAtomClass AClass)
{
    return std::make_unique<TMathOperatorAtom>(nullptr, AValue, AClass);
}

QByteArray StoredOperator(const TMathAtom& AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    // The bytes include the base TMathAtom data followed by the operator's own fields, so a
    // comparison covers both.
    AAtom.StoreData(writer);
    return stream.Memory();
}

void LoadOperator(TMathAtom& AAtom, const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    AAtom.LoadData(reader);
}

// Every field set away from its default, the sizing by a custom size.
std::unique_ptr<TMathOperatorAtom> FullySetOperator()
{
    auto atom = NewOperator(U'\u2016', macFence);
    // osCustom is the only step that keeps the TTeXSize. A second step such as osLarge2 would drop
    // it, and the round trip would no longer exercise that field.
    atom->SetCustomSizeDelimiter(osCustom, TTeXSize::GetSize(1.5, sdPoint), dcMiddle);
    atom->SetBreakProp(lbtNewLine, lbsDuplicate, 3);
    return atom;
}

} // namespace

TEST(EqAtomsOperator, SizedDelimitersSpaceByTheirDelimiterClass)
{
    struct Case
    {
        const char* name;
        TMathAtomClass own;
        TDelimiterSizeType sizing;
        TDelimiterClass delimiter;
        TMathAtomClass shown;
    };
    const Case cases[] = {
        {"plain binary", macBin, dstNormal, dcNotDefine, macBin},
        {"class without sizing", macOrd, dstNormal, dcMiddle, macOrd},
        {"\\left", macOrd, dstStretch, dcLeft, macOpen},
        {"\\middle", macClose, dstStretch, dcMiddle, macRel},
        {"\\mright", macOpen, dstMatch, dcRight, macClose},
        {"\\bigm", macBin, dstCustomSize, dcMiddle, macRel},
        {"\\big without class", macPunct, dstCustomSize, dcNotDefine, macPunct},
    };
    for (const Case& c : cases) {
        auto atom = NewOperator(U'|', c.own);
        if (c.sizing == dstStretch)
            atom->SetStretchDelimiter(c.delimiter);
        else if (c.sizing == dstMatch)
            atom->SetMatchDelimiter(c.delimiter);
        else if (c.sizing == dstCustomSize)
            atom->SetCustomSizeDelimiter(osLarge1, TTeXSize::Default(), c.delimiter);
        else
            atom->TMathAtom::SetStretchDelimiter(c.delimiter);
        EXPECT_EQ(atom->DelimiterSize(), c.sizing) << c.name;
        for (int side = 0; side <= 2; ++side)
            EXPECT_EQ(atom->GetSideClass(side), c.shown) << c.name << " side " << side;
    }
}

TEST(EqAtomsOperator, DelimiterRoleFromTheDelimiterClassElseTheOwnClass)
{
    struct Case
    {
        const char* name;
        TMathAtomClass own;
        TDelimiterClass delimiter;
        bool scripted;
        TOMMLDelimiter role;
    };
    const Case cases[] = {
        {"open", macOpen, dcNotDefine, false, odOpen},
        {"fence", macFence, dcNotDefine, false, odSeparator},
        {"close", macClose, dcNotDefine, false, odClose},
        {"punctuation", macPunct, dcNotDefine, false, odNone},
        {"\\left on a closing class", macClose, dcLeft, false, odOpen},
        {"\\middle", macOrd, dcMiddle, false, odSeparator},
        {"\\right", macBin, dcRight, false, odClose},
        {"scripted open", macOpen, dcLeft, true, odNone},
    };
    for (const Case& c : cases) {
        auto atom = NewOperator(U'(', c.own);
        if (c.delimiter != dcNotDefine)
            atom->SetStretchDelimiter(c.delimiter);
        // A superscript makes the atom no longer a plain delimiter: its role becomes odNone and it
        // stops being a plain run item.
        if (c.scripted)
            atom->AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2")));
        EXPECT_EQ(atom->GetOwnDelimiterClass(), c.role) << c.name;
        EXPECT_EQ(atom->IsPlainRunItem(), !c.scripted) << c.name;
    }
}

TEST(EqAtomsOperator, CustomSizeIsKeptOnlyForACustomStep)
{
    auto atom = NewOperator(U'(', macOpen);
    // An atom made by the constructor has a zero size, while the default-constructed form used for
    // loading reports IsDefault. The two states differ.
    EXPECT_TRUE(atom->CustomSizeEx().IsZero());
    atom->SetCustomSizeDelimiter(osLarge2, TTeXSize::GetSize(3, sdEm), dcLeft);
    EXPECT_EQ(atom->CustomSize(), osLarge2);
    // A non-custom step drops the given TTeXSize, so it reads as zero.
    EXPECT_TRUE(atom->CustomSizeEx().IsZero());
    atom->SetCustomSizeDelimiter(osCustom, TTeXSize::GetSize(3, sdEm), dcRight);
    EXPECT_TRUE(atom->CustomSizeEx().IsEqual(TTeXSize::GetSize(3, sdEm)));
    EXPECT_EQ(atom->DelimiterClass(), dcRight);

    // The stream's form starts with nothing given.
    EXPECT_TRUE(TMathOperatorAtom().CustomSizeEx().IsDefault());
}

TEST(EqAtomsOperator, BreakOpportunitiesByTypeClassAndCharacter)
{
    TEquationProperties properties;
    TEquationProperties onChars;
    onChars.SetAutoBreakStyles({absBreakOnChar});
    onChars.SetBreakChars({U','});
    struct Case
    {
        const char* name;
        char32_t value;
        TMathAtomClass own;
        TLineBreakType type;
        const TEquationProperties& props;
        bool opportunity;
    };
    const Case cases[] = {
        {"binary", U'+', macBin, lbtAuto, properties, true},
        {"relation", U'=', macRel, lbtAuto, properties, true},
        {"punctuation", U',', macPunct, lbtAuto, properties, false},
        {"binary without breaking on binaries", U'+', macBin, lbtAuto, onChars, false},
        {"break character", U',', macPunct, lbtAuto, onChars, true},
        {"soft break", U'x', macOrd, lbtSoftBreak, properties, true},
        {"no break", U'+', macBin, lbtNoBreak, properties, false},
        {"new line", U'+', macBin, lbtNewLine, properties, false},
    };
    for (const Case& c : cases) {
        auto atom = NewOperator(c.value, c.own);
        atom->SetBreakProp(c.type, lbsAfter, 0);
        TLineBreakStyle style = lbsAuto;
        EXPECT_EQ(atom->GetBreakOpportunity(c.props, style), c.opportunity) << c.name;
        // The style is written out even when there is no opportunity.
        EXPECT_EQ(style, lbsAfter) << c.name;
    }
}

TEST(EqAtomsOperator, NewLineIsAForcedBreakWithItsAlignment)
{
    auto atom = NewOperator(U'=', macRel);
    TLineBreakStyle style = lbsAuto;
    int alignAt = -1;
    EXPECT_FALSE(atom->GetForcedBreak(true, style, alignAt));
    EXPECT_FALSE(atom->IsForcedLineBreak(alignAt));

    // The third argument is the alignment index that both forced-break queries report back.
    atom->SetBreakProp(lbtNewLine, lbsBefore, 2);
    EXPECT_TRUE(atom->GetForcedBreak(false, style, alignAt));
    EXPECT_EQ(style, lbsBefore);
    EXPECT_EQ(alignAt, 2);
    alignAt = 0;
    EXPECT_TRUE(atom->IsForcedLineBreak(alignAt));
    EXPECT_EQ(alignAt, 2);
}

TEST(EqAtomsOperator, TokenAnswers)
{
    auto sum = NewOperator(U'\u2211', macOp);
    EXPECT_TRUE(sum->IsLargeOperator());
    EXPECT_TRUE(sum->IsToken());
    EXPECT_FALSE(sum->IsPlainChar());
    EXPECT_TRUE(sum->IsOperator());
    EXPECT_EQ(sum->GetCodePoint(), U'\u2211');
    EXPECT_EQ(sum->GetTokenText(), QStringLiteral("\u2211"));
    EXPECT_FALSE(NewOperator(U'+', macBin)->IsLargeOperator());
    // ToText returns a code point outside the Basic Multilingual Plane as a single character; in
    // UTF-16 that is a surrogate pair.
    EXPECT_EQ(NewOperator(U'\U0001D400', macOrd)->ToText(), QStringLiteral("\U0001D400"));
    // Code point 0 produces empty token text.
    EXPECT_EQ(NewOperator(0, macOrd)->GetTokenText(), QString());
}

TEST(EqAtomsOperator, AssignCopiesEveryField)
{
    auto source = FullySetOperator();
    // Changing a base-class flag as well checks that Assign copies inherited fields too, not only
    // the operator's own fields.
    source->SetParentColor(false);
    TMathOperatorAtom copy;
    copy.Assign(*source);
    EXPECT_EQ(StoredOperator(copy), StoredOperator(*source));
    EXPECT_EQ(copy.GetAtomTag(), QStringLiteral("opp"));
}

TEST(EqAtomsOperator, PropertiesCarryTheFieldsAsRecords)
{
    auto source = FullySetOperator();
    TMathOperatorAtom target;
    // Only these indexes are copied. Matching stored bytes then shows that together they carry
    // every field that differs from the defaults.
    for (int index : {3, 7, 8, 9, 10}) {
        ASSERT_TRUE(source->CanSetAtomProperty(index)) << index;
        QByteArray bytes;
        source->GetAtomProperty(index, bytes);
        target.SetAtomProperty(index, bytes);
    }
    EXPECT_EQ(StoredOperator(target), StoredOperator(*source));
    EXPECT_FALSE(target.CanSetAtomProperty(4));

    const struct
    {
        int index;
        int size;
    } sizes[] = {{3, 4}, {7, 1}, {8, 19}, {9, 6}, {10, 4}};
    for (const auto& s : sizes) {
        QByteArray bytes;
        source->GetAtomProperty(s.index, bytes);
        EXPECT_EQ(bytes.size(), s.size) << s.index;
    }
    QByteArray breaks;
    source->GetAtomProperty(9, breaks);
    EXPECT_EQ(breaks, QByteArray("\x02\x03\x03\x00\x00\x00", 6));
    QByteArray delimiter;
    source->GetAtomProperty(8, delimiter);
    EXPECT_EQ(delimiter.left(3), QByteArray("\x02\x03\x05", 3));
    EXPECT_EQ(delimiter.mid(3, 8), QByteArray("\0\0\0\0\0\0\xf8\x3f", 8));
    // The unit and the size type sit at fixed offsets after the three-byte header of the delimiter
    // record.
    EXPECT_EQ(delimiter.at(3 + 8), char(sdPoint));
    EXPECT_EQ(delimiter.at(3 + 12), char(sztDimension));
    EXPECT_EQ(delimiter.mid(3 + 13), QByteArray(3, '\0'));
}

TEST(EqAtomsOperator, StreamDataByDelimiterSizing)
{
    // Skipping the base-class part of the stream leaves only the operator's own tail for
    // comparison.
    const int commonSize = TMathOperatorAtom().TMathAtom::SizeOfData();

    auto stretched = NewOperator(U'(', macOpen);
    stretched->SetStretchDelimiter(dcLeft);
    auto big = NewOperator(U'|', macOrd);
    // An alignment of 300 needs more than one byte, so this case checks how wider values are
    // encoded.
    big->SetCustomSizeDelimiter(osLarge2, TTeXSize::Default(), dcRight);
    big->SetBreakProp(lbtNoBreak, lbsBefore, 300);
    struct Case
    {
        const char* name;
        TMathOperatorAtom* atom;
        QByteArray own;
    };
    const Case cases[] = {
        {"\\left(", stretched.get(), QByteArray("(\0\0\0\x04\x01\0\0\x02\0", 10)},
        {"\\Bigr|", big.get(), QByteArray("|\0\0\0\0\x03\x02\x01\x01\x03\x2c\x01", 12)},
    };
    for (const Case& c : cases) {
        const QByteArray stored = StoredOperator(*c.atom);
        EXPECT_EQ(stored.mid(commonSize), c.own) << c.name;
        // SizeOfData must predict the written length exactly, for both the shorter record without
        // a custom size and the full one.
        EXPECT_EQ(c.atom->SizeOfData(), stored.size()) << c.name;
    }

    auto custom = FullySetOperator();
    const QByteArray stored = StoredOperator(*custom);
    EXPECT_EQ(custom->SizeOfData(), stored.size());
    TMathOperatorAtom loaded;
    LoadOperator(loaded, stored);
    EXPECT_EQ(StoredOperator(loaded), stored);
    EXPECT_TRUE(loaded.CustomSizeEx().IsEqual(TTeXSize::GetSize(1.5, sdPoint)));
}

TEST(EqAtomsOperator, ALoadWithoutCustomSizeLeavesTheStreamDefaults)
{
    auto stretched = NewOperator(U'[', macOpen);
    stretched->SetStretchDelimiter(dcLeft);
    const QByteArray stored = StoredOperator(*stretched);

    auto reused = FullySetOperator();
    // Loading must reset fields that the record leaves out. Otherwise the custom size from
    // FullySetOperator would survive and change the bytes written back.
    LoadOperator(*reused, stored);
    EXPECT_EQ(reused->CustomSize(), osNormal);
    EXPECT_TRUE(reused->CustomSizeEx().IsDefault());
    EXPECT_EQ(StoredOperator(*reused), stored);
}

TEST(EqAtomsOperator, AnAlignmentWiderThanTheFieldIsAnInvalidHeader)
{
    QByteArray stored = StoredOperator(*NewOperator(U'+', macBin));
    // The trailing writer integer 0 becomes a 64-bit value.
    stored.chop(2);
    // A value that does not fit the alignment field must make the load throw rather than be cut
    // down.
    stored += QByteArray("\x13\0\0\0\0\x01\0\0\0", 9);
    TMathOperatorAtom atom;
    EXPECT_THROW(LoadOperator(atom, stored), EMathReadException);
}

TEST(EqAtomsOperator, RegisteredUnderItsTag)
{
    TMathAtomKind kind = makAtom;
    ASSERT_TRUE(FindAtomClass(QStringLiteral("opp"), kind));
    auto atom = CreateMathAtomOfKind(kind);
    ASSERT_NE(dynamic_cast<TMathOperatorAtom*>(atom.get()), nullptr);
    // The registry builds a default-constructed operator, whose class on each side is macOrd.
    EXPECT_EQ(atom->GetSideClass(0), macOrd);
}
