/*
 * Checks the behaviour of space and kern atoms that needs no layout: code points, LaTeX in three
 * flavours, MathML, OMML, token and plain text, line-break rules, atom properties by index, stream
 * round trips and the kind hooks. The helpers build ownerless spaces, write LaTeX with fresh
 * define and package lists, and give an atom its own style. Where the output depends on the owner,
 * the space sits in a test matrix or list atom: a classic break in a matrix cell, or a
 * program-inserted space that its list normalises.
 */
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathErrors.h"
#include "tests/equation/atoms/SpaceTestKinds.h"

#include <gtest/gtest.h>

namespace {

// ACommand sets whether the space counts as a command space. With false it writes nothing until
// its list is normalised.
std::unique_ptr<TMathSpaceAtom> NewSpace(TMathSpaceType AType, int ASize = 0, bool ACommand = true)
{
    return std::make_unique<TMathSpaceAtom>(nullptr, AType, ASize, ACommand);
}

QString SpaceLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    // Fresh lists on each call, so defines and packages from one call never carry into the next.
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

void SetSpaceStyle(TMathAtom& AAtom, TMathStyle AStyle)
{
    // Parent style is turned off first, or SetStyle would not take effect.
    AAtom.SetParentStyle(false);
    AAtom.SetStyle(AStyle);
}

} // namespace

TEST(EqAtomsSpace, CodePointsOfTheKindsAndMuWidths)
{
    struct Case
    {
        TMathSpaceType type;
        int size;
        char32_t code;
    };
    // Only some mu widths have a code point; 7 mu, negative widths, breaks and align points give
    // 0.
    const Case cases[] = {
        {mstNormal, 0, 0x20},    {mstFigure, 0, 0x2007}, {mstPunct, 0, 0x2008},  {mstAlignPoint, 0, 0},
        {mstBreak, 0, 0},        {mstCustom, 0, 0x200B}, {mstCustom, 1, 0x200A}, {mstCustom, 3, 0x2006},
        {mstCustom, 4, 0x2005},  {mstCustom, 6, 0x2004}, {mstCustom, 7, 0},      {mstCustom, 9, 0x2002},
        {mstCustom, 18, 0x2003}, {mstCustom, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.size);
        EXPECT_EQ(NewSpace(c.type, c.size)->GetCodePoint(), c.code);
    }
}

TEST(EqAtomsSpace, LatexBodyByKindInTheThreeFlavours)
{
    struct Case
    {
        TMathSpaceType type;
        int size;
        const char* native;
        const char* classic;
        const char* mathJax;
    };
    // Native writes its own commands, while classic and MathJax use phantoms and a double
    // backslash. Named mu widths share one command in every flavour. Other widths become kern in
    // native and MathJax and mkern in classic. Only native writes the align point, the soft break
    // and a break's argument.
    const Case cases[] = {
        {mstNormal, 0, "\\ ", "\\ ", "\\ "},
        {mstFigure, 0, "\\numsp", "\\phantom{0}", "\\phantom{0}"},
        {mstPunct, 0, "\\punctsp", "\\phantom{.}", "\\phantom{.}"},
        {mstAlignPoint, 0, "\\alignpoint", "", ""},
        {mstBreak, 0, "\\break", "\\\\", "\\\\"},
        {mstBreak, 2, "\\break[2]", "\\\\", "\\\\"},
        {mstDisplayBreak, 1, "\\displaybreak[1]", "\\\\", "\\\\"},
        {mstSoftBreak, 0, "\\softbreak", "", ""},
        {mstCustom, 3, "\\,", "\\,", "\\,"},
        {mstCustom, 18, "\\quad", "\\quad", "\\quad"},
        {mstCustom, -5, "\\negthickspace", "\\negthickspace", "\\negthickspace"},
        {mstCustom, 0, "\\.", "\\mkern 0mu", "\\kern 0mu"},
        {mstCustom, 7, "\\kern 7mu", "\\mkern 7mu", "\\kern 7mu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.size);
        auto space = NewSpace(c.type, c.size);
        EXPECT_EQ(SpaceLatex(*space, lcmNative), QString::fromLatin1(c.native));
        EXPECT_EQ(SpaceLatex(*space, lcmClassic), QString::fromLatin1(c.classic));
        EXPECT_EQ(SpaceLatex(*space, lcmMathJax), QString::fromLatin1(c.mathJax));
    }
}

// A display break is forced only in display style; elsewhere it is an opportunity that
// classic LaTeX does not write.
TEST(EqAtomsSpace, DisplayBreakDependsOnTheStyle)
{
    TEquationProperties properties;
    for (const TMathStyle style : {msDisplayStyle, msTextStyle}) {
        SCOPED_TRACE(int(style));
        // A display break is forced only in display style; in text style it is only a break
        // opportunity.
        const bool display = style == msDisplayStyle;
        auto space = NewSpace(mstDisplayBreak, 2);
        SetSpaceStyle(*space, style);
        int alignAt = -1;
        EXPECT_EQ(space->IsForcedLineBreak(alignAt), display);
        // alignAt comes back as 0 either way, replacing its initial -1.
        EXPECT_EQ(alignAt, 0);
        TLineBreakStyle breakStyle = lbsAuto;
        EXPECT_EQ(space->GetBreakOpportunity(properties, breakStyle), !display);
        // Either way the break style is set to lbsNone.
        EXPECT_EQ(breakStyle, lbsNone);
        EXPECT_EQ(SpaceLatex(*space, lcmClassic), display ? QStringLiteral("\\\\") : QString());
    }
    int alignAt = 0;
    TLineBreakStyle breakStyle = lbsAuto;
    // The break's size comes back as alignAt.
    EXPECT_TRUE(NewSpace(mstBreak, 3)->GetForcedBreak(true, breakStyle, alignAt));
    EXPECT_EQ(alignAt, 3);
    EXPECT_EQ(breakStyle, lbsNone);
    // With false as the first argument a display break is not forced.
    EXPECT_FALSE(NewSpace(mstDisplayBreak, 3)->GetForcedBreak(false, breakStyle, alignAt));
}

TEST(EqAtomsSpace, BreakOpportunitiesWithAndWithoutBreakingOnSpaces)
{
    struct Case
    {
        TMathSpaceType type;
        int size;
        bool onSpace;
        bool withoutSpace;
    };
    // Normal, figure, punctuation and positive mu spaces break only when breaking on spaces is on.
    // A soft break breaks in both settings, and zero or negative widths, breaks and align points
    // never do.
    const Case cases[] = {
        {mstNormal, 0, true, false},   {mstFigure, 0, true, false},      {mstPunct, 0, true, false},
        {mstSoftBreak, 0, true, true}, {mstAlignPoint, 0, false, false}, {mstBreak, 0, false, false},
        {mstCustom, 3, true, false},   {mstCustom, 0, false, false},     {mstCustom, -3, false, false},
    };
    TEquationProperties properties;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.size);
        auto space = NewSpace(c.type, c.size);
        TLineBreakStyle style = lbsAuto;
        // The same properties are reused, so each step sets the break styles again before asking.
        properties.SetAutoBreakStyles({absBreakOnSpace});
        EXPECT_EQ(space->GetBreakOpportunity(properties, style), c.onSpace);
        properties.SetAutoBreakStyles({absBreakOnBin});
        EXPECT_EQ(space->GetBreakOpportunity(properties, style), c.withoutSpace);
    }
}

// In classic LaTeX a matrix row ends with "\\", so a break in a cell writes nothing.
TEST(EqAtomsSpace, ClassicBreakInsideAMatrixWritesNothing)
{
    TSpaceTestMatrixHooks hooks;
    TSpaceTestMatrixAtom matrix;
    TMathAtom* cell = matrix.Add(NewSpace(mstBreak));
    // Classic writes nothing in a cell, while MathJax still writes the double backslash and native
    // writes its break command.
    EXPECT_EQ(SpaceLatex(*cell, lcmClassic), QString());
    EXPECT_EQ(SpaceLatex(*cell, lcmMathJax), QStringLiteral("\\\\"));
    EXPECT_EQ(SpaceLatex(*cell, lcmNative), QStringLiteral("\\break"));
}

TEST(EqAtomsSpace, MathMLBodyByKind)
{
    struct Case
    {
        TMathSpaceType type;
        int size;
        TDelimiterClass delimiter;
        const char* mathML;
    };
    // Named mu widths map to named MathML widths, breaks map to linebreak attributes, and a
    // zero-width space with a delimiter class becomes an empty stretchy fence, open or close by
    // class.
    const Case cases[] = {
        {mstNormal, 0, dcNotDefine, "<mtext>&#xA0;</mtext>"},
        {mstFigure, 0, dcNotDefine, "<mtext>&#x2007;</mtext>"},
        {mstPunct, 0, dcNotDefine, "<mtext>&#x2008;</mtext>"},
        {mstAlignPoint, 0, dcNotDefine, ""},
        {mstSoftBreak, 0, dcNotDefine, "<mspace linebreak=\"goodbreak\"></mspace>"},
        {mstBreak, 0, dcNotDefine, "<mspace linebreak=\"newline\"></mspace>"},
        {mstDisplayBreak, 0, dcNotDefine, "<mspace linebreak=\"newline\"></mspace>"},
        {mstCustom, 3, dcNotDefine, "<mspace width=\"thinmathspace\"></mspace>"},
        {mstCustom, -5, dcNotDefine, "<mspace width=\"negativethickmathspace\"></mspace>"},
        {mstCustom, 0, dcLeft,
         "<mo mme-texclass=\"open\" form=\"prefix\" fence=\"true\" stretchy=\"true\" "
         "symmetric=\"true\"></mo>"},
        {mstCustom, 0, dcRight,
         "<mo mme-texclass=\"close\" form=\"postfix\" fence=\"true\" stretchy=\"true\" "
         "symmetric=\"true\"></mo>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.size);
        auto space = NewSpace(c.type, c.size);
        space->SetStretchDelimiter(c.delimiter);
        EXPECT_EQ(space->ToMathML(false, false), QString::fromLatin1(c.mathML));
    }
}

TEST(EqAtomsSpace, EmptyDelimiterWritesItsClassWithADot)
{
    auto space = NewSpace(mstCustom, 0);
    space->SetStretchDelimiter(dcLeft);
    // A left delimiter gives the space an open class of its own.
    EXPECT_EQ(space->GetOwnDelimiterClass(), odOpen);
    for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax})
        EXPECT_EQ(SpaceLatex(*space, mode), QStringLiteral("\\left.")) << int(mode);
    // A space with a width keeps its class in front in native mode only.
    auto wide = NewSpace(mstCustom, 18);
    wide->SetStretchDelimiter(dcRight);
    EXPECT_EQ(SpaceLatex(*wide, lcmNative), QStringLiteral("\\right\\quad"));
    EXPECT_EQ(SpaceLatex(*wide, lcmClassic), QStringLiteral("\\quad"));
    wide->AddSubscript(NewSpace(mstNormal));
    // Once the space has a script, it has no delimiter class of its own.
    EXPECT_EQ(wide->GetOwnDelimiterClass(), odNone);
}

// Spaces the program puts between atoms take room but write nothing until normalised.
TEST(EqAtomsSpace, InsertedSpaceWritesNothingUntilNormalised)
{
    TSpaceTestListAtom list;
    // Add returns the added atom as a plain atom pointer, hence the cast back to a space.
    auto* space = static_cast<TMathSpaceAtom*>(list.Add(NewSpace(mstNormal, 0, false)));
    EXPECT_EQ(SpaceLatex(*space, lcmNative), QString());
    EXPECT_EQ(space->ToMathML(false, false), QString());
    EXPECT_EQ(space->ToText(), QString());
    EXPECT_EQ(space->GetTokenText(), QString());
    list.Normalize(false);
    // Normalising the list turns the inserted space into a command space.
    EXPECT_TRUE(space->CommandSpace());
    EXPECT_EQ(SpaceLatex(*space, lcmNative), QStringLiteral("\\ "));
    EXPECT_EQ(space->ToText(), QStringLiteral(" "));
}

TEST(EqAtomsSpace, TokenTextAndPlainText)
{
    struct Case
    {
        TMathSpaceType type;
        int size;
        QString token;
        QString text;
    };
    // Token text keeps the figure and punctuation characters, while plain text turns them into an
    // ordinary blank; zero and negative widths and breaks give empty text.
    const Case cases[] = {
        {mstNormal, 0, QStringLiteral(" "), QStringLiteral(" ")},
        {mstFigure, 0, QString(QChar(0x2007)), QStringLiteral(" ")},
        {mstPunct, 0, QString(QChar(0x2008)), QStringLiteral(" ")},
        {mstCustom, 5, QStringLiteral(" "), QStringLiteral(" ")},
        {mstCustom, 0, QString(), QString()},
        {mstCustom, -3, QString(), QString()},
        {mstBreak, 0, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.size);
        auto space = NewSpace(c.type, c.size);
        EXPECT_EQ(space->GetTokenText(), c.token);
        EXPECT_EQ(space->ToText(), c.text);
    }
}

// A break and an alignment point give OMML run marks without text; an empty space gives nothing.
TEST(EqAtomsSpace, OmmlRunsOfMarksAndText)
{
    EXPECT_EQ(NewSpace(mstCustom, 0)->ToOMML(nullptr, false, false, QString(), 20), QString());
    const QString point = NewSpace(mstAlignPoint)->ToOMML(nullptr, false, false, QString(), 20);
    EXPECT_TRUE(point.startsWith(QStringLiteral("<m:r>"))) << point.toStdString();
    EXPECT_TRUE(point.contains(QStringLiteral("<m:t></m:t>"))) << point.toStdString();
    const QString blank = NewSpace(mstNormal)->ToOMML(nullptr, false, false, QString(), 20);
    EXPECT_TRUE(blank.contains(QStringLiteral("<m:t xml:space=\"preserve\"> </m:t>"))) << blank.toStdString();
}

TEST(EqAtomsSpace, PlainRunItemsAndProperties)
{
    auto normal = NewSpace(mstNormal);
    // A script stops a normal space from being a plain run item, but an align point stays one even
    // with a script.
    EXPECT_TRUE(normal->IsPlainRunItem());
    normal->AddSuperscript(NewSpace(mstNormal));
    EXPECT_FALSE(normal->IsPlainRunItem());
    auto point = NewSpace(mstAlignPoint);
    point->AddSuperscript(NewSpace(mstNormal));
    EXPECT_TRUE(point->IsPlainRunItem());

    struct Case
    {
        TMathSpaceType type;
        int size;
        int index;
        bool can;
    };
    // Index 10 applies to hard breaks only, index 11 to a zero-width custom space, and index 13 to
    // a custom width.
    const Case cases[] = {
        {mstBreak, 0, 10, true},   {mstDisplayBreak, 0, 10, true}, {mstSoftBreak, 0, 10, false},
        {mstCustom, 0, 11, true},  {mstCustom, 3, 11, false},      {mstCustom, 3, 13, true},
        {mstNormal, 0, 13, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewSpace(c.type, c.size)->CanSetAtomProperty(c.index), c.can)
            << int(c.type) << " " << c.index;

    auto custom = NewSpace(mstCustom, 3);
    const qint32 width = -4;
    // Index 13 takes the width as a 4-byte signed integer and gives back the same bytes.
    custom->SetAtomProperty(13, WriteToBytes(&width, 4));
    EXPECT_EQ(custom->Size(), -4);
    QByteArray bytes;
    custom->GetAtomProperty(13, bytes);
    EXPECT_EQ(bytes, WriteToBytes(&width, 4));
    const quint8 right = dcRight;
    // Index 11 takes the delimiter class as a single byte.
    custom->SetAtomProperty(11, WriteToBytes(&right, 1));
    EXPECT_EQ(custom->DelimiterClass(), dcRight);
}

TEST(EqAtomsKern, WritersByUnitAndMode)
{
    struct Case
    {
        TTeXSize size;
        const char* native;
        const char* classic;
        const char* mathML;
        const char* text;
    };
    // A mu kern writes mkern in classic, and 5 mu maps to the named MathML width; a positive
    // kern's text is one blank, and a negative kern has none.
    const Case cases[] = {
        {TTeXSize::GetSize(2, sdPoint), "\\kern 2pt", "\\kern 2pt", "<mspace width=\"2pt\"></mspace>", " "},
        {TTeXSize::GetSize(5, sdMu), "\\kern 5mu", "\\mkern 5mu",
         "<mspace width=\"thickmathspace\"></mspace>", " "},
        {TTeXSize::GetSize(-1, sdEm), "\\kern -1em", "\\kern -1em", "<mspace width=\"-1em\"></mspace>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        TMathKernAtom kern(nullptr, c.size);
        EXPECT_EQ(SpaceLatex(kern, lcmNative), QString::fromLatin1(c.native));
        EXPECT_EQ(SpaceLatex(kern, lcmClassic), QString::fromLatin1(c.classic));
        EXPECT_EQ(kern.ToMathML(false, false), QString::fromLatin1(c.mathML));
        EXPECT_EQ(kern.ToText(), QString::fromLatin1(c.text));
    }
}

TEST(EqAtomsKern, SizePropertyIsTheSixteenByteRecord)
{
    TMathKernAtom kern(nullptr, TTeXSize::GetSize(1.5, sdEx));
    ASSERT_TRUE(kern.CanSetAtomProperty(14));
    QByteArray bytes;
    kern.GetAtomProperty(14, bytes);
    // Only the byte count of the record is checked, and the same record is fed back in.
    ASSERT_EQ(bytes.size(), 16);
    TMathKernAtom other;
    other.SetAtomProperty(14, bytes);
    // The copied size matches the original and is stored as a dimension.
    EXPECT_TRUE(other.Size().IsEqual(kern.Size()));
    EXPECT_EQ(other.Size().SizeType, sztDimension);
}

// Store, load and store again gives the same bytes, for every kind and a few fields.
TEST(EqAtomsSpace, StoreThenLoadGivesIdenticalBytes)
{
    std::vector<TMathAtomPtr> atoms;
    atoms.push_back(NewSpace(mstNormal, 0, false));
    atoms.push_back(NewSpace(mstBreak, 3));
    // Sizes of -300 and 70000 do not fit a short integer, so other stored encodings are covered
    // too.
    atoms.push_back(NewSpace(mstCustom, -300));
    atoms.push_back(NewSpace(mstCustom, 70000));
    auto delimiter = NewSpace(mstCustom, 0);
    delimiter->SetStretchDelimiter(dcMiddle);
    delimiter->AddSubscript(NewSpace(mstAlignPoint));
    atoms.push_back(std::move(delimiter));
    atoms.push_back(std::make_unique<TMathKernAtom>(nullptr, TTeXSize::GetSize(-2.25, sdMillimeter)));
    atoms.push_back(std::make_unique<TMathKernAtom>());
    for (const TMathAtomPtr& atom : atoms) {
        SCOPED_TRACE(atom->GetAtomTag().toStdString());
        const QByteArray stored = SpaceTestRecord(atom.get());
        // The size computed ahead must equal the bytes written.
        EXPECT_EQ(stored.size(), SizeOfAtom(atom.get()));
        const TMathAtomPtr loaded = SpaceTestLoad(stored);
        ASSERT_TRUE(loaded);
        // Storing the loaded atom again must give exactly the first record.
        EXPECT_EQ(SpaceTestRecord(loaded.get()), stored);
    }
}

TEST(EqAtomsSpace, SizeWiderThanTheFieldIsAnInvalidHeader)
{
    QByteArray record = SpaceTestRecord(NewSpace(mstCustom, 5).get());
    // The size is the last value: a short integer 5 becomes a 64-bit one of 2^40.
    record.chop(2);
    // The new value is tagged as 64-bit and followed by its 8 bytes in host byte order.
    record.append(char(vaInt64));
    const qint64 wide = qint64(1) << 40;
    record.append(reinterpret_cast<const char*>(&wide), 8);
    QString expected;
    GetMathErrorText(meInvalidHeader, expected);
    // Loading must throw a read exception carrying the invalid-header text; reaching FAIL means no
    // exception was thrown.
    try {
        SpaceTestLoad(record);
        FAIL() << "no error";
    } catch (const EMathReadException& error) {
        EXPECT_EQ(error.Message(), expected);
    }
}

TEST(EqAtomsSpace, HooksMakeFigureSpacesAndFindAlignPoints)
{
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    // The hook's figure space has size 0, is not a command space and has no owner.
    const TMathAtomPtr figure = hooks.CreateFigureSpace();
    const auto* space = dynamic_cast<const TMathSpaceAtom*>(figure.get());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->SpaceType(), mstFigure);
    EXPECT_EQ(space->Size(), 0);
    EXPECT_FALSE(space->CommandSpace());
    EXPECT_FALSE(space->Owner());
    EXPECT_TRUE(hooks.IsAlignPointSpace(*NewSpace(mstAlignPoint)));
    EXPECT_FALSE(hooks.IsAlignPointSpace(*NewSpace(mstNormal)));
    // A kern never counts as an align point.
    EXPECT_FALSE(hooks.IsAlignPointSpace(TMathKernAtom()));
}
