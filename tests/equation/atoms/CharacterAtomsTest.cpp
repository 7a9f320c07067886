/*
 * Stores and loads the three character atom kinds through their binary records and checks the
 * exact bytes. It also covers the code point each variant resolves to, the rules for setting a
 * variant, atom properties 3 and 4, and how numbers split into one-character atoms. A record is a
 * fixed prefix, a tag, the common data of a new atom, then the kind's own fields.
 * CharsStoredRecord and CharsLoaded wrap the stream writer and reader, so a test can store, load,
 * store again and compare bytes. Loading rejects code points that are not Unicode scalar values
 * with the invalid-header error.
 */
#include "equation/atoms/CharacterAtoms.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathBytePacking.h"

#include <gtest/gtest.h>

namespace {

// The common data of a new atom with default properties, which comes before each kind's own
// fields; the explicit length keeps the embedded zero bytes.
const QByteArray CharsNewAtomData("\x00\x01\x08\x08\x08\x08\x08\x09\x00\x00\x09\x09\x09\x09\x09\x09\x09\x00",
                                  18);

// Builds a whole record: the fixed three-byte prefix, the tag, then the data.
QByteArray CharsRecord(const char* ATag, const QByteArray& AData)
{
    // ATag is appended as a C string, up to but not including its terminating zero.
    return QByteArray("\x09\x06\x03", 3) + ATag + AData;
}

QByteArray CharsStoredRecord(const TMathAtom* AAtom)
{
    // Writes into memory and returns the whole buffer, so the result is exactly the bytes the
    // writer produced.
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, AAtom);
    return stream.Memory();
}

TMathAtomPtr CharsLoaded(const QByteArray& ABytes)
{
    // LoadAtom throws EMathReadException on a bad record; the rejection test catches it.
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    return LoadAtom(reader);
}

QByteArray CharsCodePointBytes(quint32 ACode)
{
    // Copies the four bytes of the value in host order; for example, 'x' (0x78) gives 78 00 00 00
    // on a little-endian host.
    return QByteArray(reinterpret_cast<const char*>(&ACode), 4);
}

TEST(EqAtomsCharacterAtoms, RecordsHoldTheOwnFieldsAfterTheCommonData)
{
    // Letter records end in a four-byte code point and one variant byte, and symbol records end in
    // the code point alone.
    const struct
    {
        const char* name;
        TMathAtomPtr atom;
        QByteArray record;
    } cases[] = {
        {"bold number", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("12"), mvBold),
         CharsRecord("num", CharsNewAtomData + QByteArray("\x06\x02"
                                                          "12\x03",
                                                          5))},
        // The stream writer stores an empty text in its wide form.
        {"empty number", std::make_unique<TMathNumberAtom>(),
         CharsRecord("num", CharsNewAtomData + QByteArray("\x12\x00\x00\x00\x00\x00", 6))},
        {"letter", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvDefault),
         CharsRecord("alp", CharsNewAtomData + CharsCodePointBytes('x') + QByteArray(1, '\0'))},
        {"letter outside the BMP", std::make_unique<TMathAlphaAtom>(nullptr, U'\U0001D465', mvScript),
         CharsRecord("alp", CharsNewAtomData + CharsCodePointBytes(0x1D465) + QByteArray(1, char(mvScript)))},
        {"symbol", std::make_unique<TMathOrdinaryAtom>(nullptr, U'<'),
         CharsRecord("ord", CharsNewAtomData + CharsCodePointBytes('<'))},
    };
    for (const auto& c : cases) {
        const QByteArray record = CharsStoredRecord(c.atom.get());
        EXPECT_EQ(record, c.record) << c.name;
        // SizeOfAtom must predict the record length without writing anything.
        EXPECT_EQ(SizeOfAtom(c.atom.get()), record.size()) << c.name;
        const TMathAtomPtr loaded = CharsLoaded(record);
        ASSERT_NE(loaded, nullptr) << c.name;
        // Tag and token text must survive the load, and storing the loaded atom again must give
        // the same bytes.
        EXPECT_EQ(loaded->GetAtomTag(), c.atom->GetAtomTag()) << c.name;
        EXPECT_EQ(loaded->GetTokenText(), c.atom->GetTokenText()) << c.name;
        EXPECT_EQ(CharsStoredRecord(loaded.get()), record) << c.name;
    }
}

TEST(EqAtomsCharacterAtoms, StoreThenLoadGivesIdenticalBytes)
{
    // A wide-string number under scripts and pre-scripts, with properties of its own.
    auto number = std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("\u0663.5"), mvDefaultBold);
    // Own colour, a hyperlink, nested scripts, a pre-superscript and tooltip math all go into the
    // record, and each must survive the round trip.
    number->SetParentColor(false);
    number->SetColor(0x0000FF);
    number->SetHyperlink(QStringLiteral("#x"));
    auto subscript = std::make_unique<TMathAlphaAtom>(nullptr, U'\u03B1', mvBoldItalic);
    subscript->AddSuperscript(std::make_unique<TMathOrdinaryAtom>(nullptr, U'\u2032'));
    number->AddSubscript(std::move(subscript));
    // The number constructor also takes a single code point.
    number->AddPreSuperscript(std::make_unique<TMathNumberAtom>(nullptr, U'\U0001D7D0', mvDefault));
    number->AddTooltipMath(std::make_unique<TMathAlphaAtom>(nullptr, U'y', mvNormal));

    const QByteArray record = CharsStoredRecord(number.get());
    EXPECT_EQ(SizeOfAtom(number.get()), record.size());
    const TMathAtomPtr loaded = CharsLoaded(record);
    EXPECT_EQ(CharsStoredRecord(loaded.get()), record);
    // ToText compares the loaded tree's content, not just its bytes.
    EXPECT_EQ(loaded->ToText(), number->ToText());
}

TEST(EqAtomsCharacterAtoms, CodePointsOutsideUnicodeDoNotLoad)
{
    // The message that every rejected code point must raise.
    const QString header = QStringLiteral("The specified stream has an invalid header.");
    const struct
    {
        const char* tag;
        quint32 code;
    } cases[] = {{"alp", 0xD800}, {"alp", 0xDFFF}, {"alp", 0x110000}, {"ord", 0xDC00}, {"ord", 0xFFFFFFFF}};
    for (const auto& c : cases) {
        QByteArray data = CharsNewAtomData + CharsCodePointBytes(c.code);
        // Letter records carry a variant byte after the code point, and symbol records do not.
        if (QByteArray(c.tag) == "alp")
            data += '\0';
        try {
            CharsLoaded(CharsRecord(c.tag, data));
            // Reached only when loading did not throw.
            ADD_FAILURE() << c.tag << " " << std::hex << c.code << " loaded";
        } catch (const EMathReadException& e) {
            EXPECT_EQ(e.Message(), header) << c.tag << " " << std::hex << c.code;
        }
    }
    // 0x10FFFF, the last code point, still loads.
    const TMathAtomPtr last =
        CharsLoaded(CharsRecord("ord", CharsNewAtomData + CharsCodePointBytes(0x10FFFF)));
    EXPECT_EQ(last->GetCodePoint(), U'\U0010FFFF');
}

TEST(EqAtomsCharacterAtoms, VariantsGiveTheDrawnCodePoint)
{
    const struct
    {
        const char* name;
        TMathAtomPtr atom;
        TMathVariant variant;
        char32_t codePoint;
    } cases[] = {
        {"x default", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvDefault), mvItalic, U'\U0001D465'},
        {"x normal", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvNormal), mvNormal, U'x'},
        {"x default bold", std::make_unique<TMathAlphaAtom>(nullptr, U'x', mvDefaultBold), mvBoldItalic,
         U'\U0001D499'},
        {"C double-struck", std::make_unique<TMathAlphaAtom>(nullptr, U'C', mvDoubleStruck), mvDoubleStruck,
         U'\u2102'},
        {"Gamma default", std::make_unique<TMathAlphaAtom>(nullptr, U'\u0393', mvDefault), mvNormal,
         U'\u0393'},
        {"Gamma double-struck", std::make_unique<TMathAlphaAtom>(nullptr, U'\u0393', mvDoubleStruck),
         mvDoubleStruck, U'\u213E'},
        {"2 bold", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvBold), mvBold,
         U'\U0001D7D0'},
        {"2 default bold", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefaultBold),
         mvBold, U'\U0001D7D0'},
        {"24 default", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("24"), mvDefault), mvNormal,
         U'2'},
        {"2 italic", std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvItalic), mvItalic,
         U'2'},
        {"empty number", std::make_unique<TMathNumberAtom>(nullptr, QString(), mvBold), mvBold, 0},
        {"symbol", std::make_unique<TMathOrdinaryAtom>(nullptr, U'x'), mvDefault, U'x'},
    };
    // GetVariant gives the variant used for drawing. mvDefault makes Latin letters italic but
    // Greek capitals upright, and mvDefaultBold makes letters bold italic and numbers bold. An
    // italic digit stays the plain digit. A number reports its first code point, an empty one
    // reports 0, and a symbol stays mvDefault.
    for (const auto& c : cases) {
        EXPECT_EQ(c.atom->GetVariant(), c.variant) << c.name;
        EXPECT_EQ(c.atom->GetCodePoint(), c.codePoint) << c.name;
    }
}

TEST(EqAtomsCharacterAtoms, TrySetVariantCombinesOrKeepsTheSetVariant)
{
    const struct
    {
        const char* name;
        bool letter;
        TMathVariant own;
        TMathVariant requested;
        bool combine;
        TMathVariant result;
    } cases[] = {
        {"number default takes it", false, mvDefault, mvBold, false, mvBold},
        {"number set stays without combining", false, mvBold, mvItalic, false, mvBold},
        {"number set combines", false, mvBold, mvItalic, true, mvBoldItalic},
        {"number default bold combines", false, mvDefaultBold, mvItalic, true, mvBoldItalic},
        {"letter default ignores its own default", true, mvDefault, mvItalic, true, mvDefault},
        {"letter default takes another", true, mvDefault, mvBold, false, mvBold},
        {"letter set combines", true, mvItalic, mvBold, true, mvBoldItalic},
    };
    for (const auto& c : cases) {
        // Both kinds start from the same own variant; the number uses the code-point constructor.
        TMathAtomPtr atom = c.letter ? TMathAtomPtr(std::make_unique<TMathAlphaAtom>(nullptr, U'x', c.own))
                                     : TMathAtomPtr(std::make_unique<TMathNumberAtom>(nullptr, U'1', c.own));
        // With combine set, the request is merged with an already set variant; without it, a set
        // variant stays. A letter at mvDefault ignores a request for italic, which is what its
        // default already draws.
        atom->TrySetVariant(c.requested, c.combine);
        QByteArray bytes;
        // Property 4 reads the stored variant as one byte, so the check sees the stored value, not
        // the resolved one.
        atom->GetAtomProperty(4, bytes);
        EXPECT_EQ(bytes, QByteArray(1, char(c.result))) << c.name;
    }

    TMathAlphaAtom x(nullptr, U'x', mvDefault);
    x.AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefault));
    // SetVariant also reaches the scripts: the superscript 2 becomes bold as well.
    x.SetVariant(mvBold);
    EXPECT_EQ(x.Variant(), mvBold);
    EXPECT_EQ(static_cast<TMathNumberAtom*>(x.Superscript())->Variant(), mvBold);
}

TEST(EqAtomsCharacterAtoms, AtomPropertiesThreeAndFour)
{
    TMathNumberAtom one(nullptr, QStringLiteral("1"), mvDefault);
    TMathNumberAtom twelve(nullptr, QStringLiteral("12"), mvDefault);
    TMathAlphaAtom x(nullptr, U'x', mvDefault);
    TMathOrdinaryAtom lessThan(nullptr, U'<');
    // Property 3 is the code point and property 4 the variant. A number takes property 3 only
    // while it holds one character, a symbol has no variant, and property 0 is refused.
    EXPECT_TRUE(one.CanSetAtomProperty(3));
    EXPECT_FALSE(twelve.CanSetAtomProperty(3));
    EXPECT_TRUE(twelve.CanSetAtomProperty(4));
    EXPECT_TRUE(x.CanSetAtomProperty(3) && x.CanSetAtomProperty(4));
    EXPECT_TRUE(lessThan.CanSetAtomProperty(3));
    EXPECT_FALSE(lessThan.CanSetAtomProperty(4));
    EXPECT_FALSE(x.CanSetAtomProperty(0));

    QByteArray bytes;
    // For a number of several characters, property 3 reads the first one.
    twelve.GetAtomProperty(3, bytes);
    EXPECT_EQ(bytes, CharsCodePointBytes('1'));
    // Setting the code point makes the number that one character.
    twelve.SetAtomProperty(3, CharsCodePointBytes(0x1D7D0));
    EXPECT_EQ(twelve.Number(), QStringLiteral("\U0001D7D0"));
    EXPECT_FALSE(twelve.NeedsSplit());

    x.SetAtomProperty(3, CharsCodePointBytes(U'y'));
    x.SetAtomProperty(4, QByteArray(1, char(mvFraktur)));
    // The new code point and variant combine: y in fraktur resolves to the fraktur y.
    EXPECT_EQ(x.GetCodePoint(), U'\U0001D536');
    lessThan.SetAtomProperty(3, CharsCodePointBytes(U'>'));
    lessThan.GetAtomProperty(3, bytes);
    EXPECT_EQ(bytes, CharsCodePointBytes('>'));
}

TEST(EqAtomsCharacterAtoms, OnlyNumbersOfSeveralCodePointsSplit)
{
    const struct
    {
        QString number;
        bool split;
        int atoms;
    } cases[] = {
        {QStringLiteral("12"), true, 2},          {QStringLiteral("3.14"), true, 4},
        {QStringLiteral("7"), false, 1},          {QString(), false, 0},
        {QStringLiteral("\U0001D7D0"), false, 1}, {QStringLiteral("\U0001D7D0\U0001D7D1"), true, 2},
    };
    for (const auto& c : cases) {
        const TMathNumberAtom number(nullptr, c.number, mvDefault);
        EXPECT_EQ(number.NeedsSplit(), c.split) << c.number.toStdString();
        // An empty number neither splits nor yields any atoms.
        EXPECT_EQ(int(number.SplitToAtoms().size()), c.atoms) << c.number.toStdString();
    }
    EXPECT_FALSE(TMathAlphaAtom(nullptr, U'x', mvDefault).NeedsSplit());
}

TEST(EqAtomsCharacterAtoms, SplitToAtomsKeepsEveryPropertyOnEachDigit)
{
    // Three code points, the last outside the BMP, with an own variant and an own colour that each
    // piece must carry.
    TMathNumberAtom number(nullptr, QStringLiteral("3.\U0001D7D0"), mvBold);
    number.SetParentColor(false);
    number.SetColor(0x00FF00);
    const std::vector<TMathAtomPtr> atoms = number.SplitToAtoms();
    ASSERT_EQ(atoms.size(), 3u);
    const QString digits[] = {QStringLiteral("3"), QStringLiteral("."), QStringLiteral("\U0001D7D0")};
    for (int i = 0; i < 3; ++i) {
        const auto& digit = static_cast<const TMathNumberAtom&>(*atoms[i]);
        EXPECT_EQ(digit.Number(), digits[i]);
        EXPECT_EQ(digit.Variant(), mvBold);
        EXPECT_FALSE(digit.ParentColor());
        EXPECT_EQ(digit.Color(), 0x00FF00);
        // Split pieces come back without an owner; the caller has to place them.
        EXPECT_EQ(digit.Owner(), nullptr);
    }
}

TEST(EqAtomsCharacterSplitList, TheListTakesScriptsAndOwnProperties)
{
    TMathOrdinaryAtom owner(nullptr, U'!');
    TMathNumberAtom number(nullptr, QStringLiteral("12"), mvBold);
    number.AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'n', mvDefault));
    number.SetParentColor(false);
    number.SetColor(0x0000FF);
    number.SetAtomSize(msLarge1, {1.0, sdEm});
    number.SetHyperlink(QStringLiteral("#a"));
    number.AddTooltipMath(std::make_unique<TMathAlphaAtom>(nullptr, U't', mvDefault));

    // The new list gets the number's scripts, colour, size, hyperlink and tooltip, and takes the
    // given atom as its owner.
    const TMathAtomPtr list = number.SplitToList(&owner);
    ASSERT_NE(list, nullptr);
    const auto& row = static_cast<const TMathAtomList&>(*list);
    EXPECT_EQ(row.Owner(), &owner);
    ASSERT_NE(row.Superscript(), nullptr);
    EXPECT_EQ(row.Superscript()->GetTokenText(), QStringLiteral("n"));
    // The superscript's owner now points at the list.
    EXPECT_EQ(row.Superscript()->Owner(), list.get());
    EXPECT_FALSE(row.ParentColor());
    EXPECT_EQ(row.Color(), 0x0000FF);
    EXPECT_EQ(row.GetAtomSize(), msLarge1);
    EXPECT_EQ(row.Hyperlink(), QStringLiteral("#a"));
    ASSERT_NE(row.TooltipMath(), nullptr);
    EXPECT_EQ(row.TooltipMath()->GetTokenText(), QStringLiteral("t"));

    ASSERT_EQ(row.List().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& digit = static_cast<const TMathNumberAtom&>(*row.List()[std::size_t(i)]);
        EXPECT_EQ(digit.Number(), QString(QChar(u'1' + i)));
        EXPECT_EQ(digit.Variant(), mvBold);
        EXPECT_EQ(digit.Owner(), list.get());
        // Each digit is bare: no scripts, parent colour, default size and no own properties.
        EXPECT_FALSE(digit.HaveScripts());
        EXPECT_TRUE(digit.ParentColor());
        EXPECT_TRUE(digit.DefaultSize());
        EXPECT_TRUE(digit.Properties().IsEmpty());
    }
    // The number keeps what it had; the caller frees it.
    EXPECT_NE(number.Superscript(), nullptr);
    EXPECT_FALSE(number.ParentColor());
}

} // namespace
