/*
 * Pins down how delphi::Variant imitates the platform's variant type. The tests cover which kind
 * each constructor stores, how Empty differs from Null, and the text and numeric conversions with
 * their rounding. They also cover the exceptions and messages for casts that cannot succeed or
 * that overflow, and how equality and VarCompareValue treat mixed kinds. Each test builds its own
 * values, so the tests share no state.
 */
#include "core/delphi/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace delphi;

TEST(Variant, EachConstructorKeepsItsKind)
{
    // A plain char stores the byte-string kind, while a QChar or a C string stores the Unicode
    // kind. Date, Currency and OleStr come only from named factories, because their C++ argument
    // types would otherwise select Double or UString.
    const struct
    {
        Variant value;
        VarType type;
    } cases[] = {
        {Variant(), VarType::Empty},
        {Variant::Null(), VarType::Null},
        {Variant(true), VarType::Boolean},
        {Variant(5), VarType::Integer},
        {Variant(qint64(5)), VarType::Int64},
        {Variant(quint64(5)), VarType::UInt64},
        {Variant(qint16(5)), VarType::SmallInt},
        {Variant(qint8(5)), VarType::ShortInt},
        {Variant(quint8(5)), VarType::Byte},
        {Variant(quint16(5)), VarType::Word},
        {Variant(quint32(5)), VarType::LongWord},
        {Variant(1.5f), VarType::Single},
        {Variant(1.5), VarType::Double},
        {Variant::FromDate(1.5), VarType::Date},
        {Variant::FromCurrency(1.5), VarType::Currency},
        {Variant(QStringLiteral("x")), VarType::UString},
        {Variant("x"), VarType::UString},
        {Variant(QByteArray("x")), VarType::String},
        {Variant('x'), VarType::String},
        {Variant(QChar(u'x')), VarType::UString},
        {Variant::FromOleStr(QStringLiteral("x")), VarType::OleStr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.type(), c.type) << VarTypeAsText(c.type).toStdString();
}

// Empty converts as zero, false or empty text. Null also gives empty text but raises
// EVariantTypeCastError for int, double and bool. Each of the two equals only its own kind.
TEST(Variant, EmptyAndNullAreDifferent)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_FALSE(Variant().isNull());
    EXPECT_TRUE(Variant::Null().isNull());
    EXPECT_FALSE(Variant::Null().isEmpty());
    EXPECT_FALSE(Variant() == Variant::Null());
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_TRUE(Variant::Null() == Variant::Null());

    EXPECT_EQ(Variant().toString(), QString());
    EXPECT_EQ(Variant::Null().toString(), QString());
    EXPECT_EQ(Variant().toInt(), 0);
    EXPECT_EQ(Variant().toDouble(), 0);
    EXPECT_FALSE(Variant().toBool());
    EXPECT_THROW(Variant::Null().toInt(), EVariantTypeCastError);
    EXPECT_THROW(Variant::Null().toDouble(), EVariantTypeCastError);
    EXPECT_THROW(Variant::Null().toBool(), EVariantTypeCastError);
}

TEST(Variant, ToStringWritesAsThePlatform)
{
    // Doubles print in a short form with an upper-case exponent, so 1e20 prints as 1E20.
    // FromCurrencyUnits takes the amount times 10000, so 30000 units print as 3.
    const struct
    {
        Variant value;
        const char* expected;
    } cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(-42), "-42"},
        {Variant(std::numeric_limits<quint64>::max()), "18446744073709551615"},
        {Variant(0.1), "0.1"},
        {Variant(1e20), "1E20"},
        {Variant(0.5f), "0.5"},
        {Variant::FromCurrency(-12.5), "-12.5"},
        {Variant::FromCurrencyUnits(30000), "3"},
        {Variant::FromDate(36526.5), "01.01.2000 12:00:00"},
        {Variant(QByteArray("\x80 5")), "€ 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromUtf8(c.expected)) << c.expected;
}

// Doubles and currency round ties to even on the way to integers: 2.5 gives 2, 3.5 gives 4 and
// -3.5 gives -4. True counts as -1. Strings skip leading blanks, read '$' as a hex prefix (so $10
// is 16), accept a decimal point with the same rounding, and take the word true.
TEST(Variant, NumericConversionsAsThePlatform)
{
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant(false).toInt64(), 0);
    EXPECT_EQ(Variant(2.5).toInt(), 2);
    EXPECT_EQ(Variant(3.5).toInt64(), 4);
    EXPECT_EQ(Variant::FromCurrency(2.5).toInt(), 2);
    EXPECT_EQ(Variant::FromCurrency(-3.5).toInt(), -4);
    EXPECT_EQ(Variant(QStringLiteral(" 42")).toInt(), 42);
    EXPECT_EQ(Variant(QStringLiteral("$10")).toInt(), 16);
    EXPECT_EQ(Variant(QStringLiteral("2.5")).toInt(), 2);
    EXPECT_EQ(Variant(QStringLiteral("true")).toInt(), -1);
    EXPECT_EQ(Variant(QByteArray("1.25")).toDouble(), 1.25);
    EXPECT_EQ(Variant(true).toDouble(), -1);
    EXPECT_EQ(Variant::FromCurrencyUnits(12345).toDouble(), 1.2345);
    EXPECT_EQ(Variant(7).toCurrencyUnits(), 70000);
}

// Text is read case-insensitively as true or false, and otherwise through its number, so "2" is
// true and "0.0" is false.
TEST(Variant, BooleanConversion)
{
    EXPECT_TRUE(Variant(QStringLiteral("TRUE")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("false")).toBool());
    EXPECT_TRUE(Variant(QStringLiteral("2")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("0.0")).toBool());
    EXPECT_TRUE(Variant(-1).toBool());
    EXPECT_FALSE(Variant(0.0).toBool());
}

// Each row names the source and target kinds as the platform spells them: a QString reports
// UnicodeString and a QByteArray reports String. ADD_FAILURE catches a conversion that returned
// instead of raising.
TEST(Variant, ImpossibleConversionsRaiseWithThePlatformTypeNames)
{
    const struct
    {
        std::function<void()> convert;
        const char* message;
    } cases[] = {
        {[] { Variant(QStringLiteral("abc")).toInt(); }, "(UnicodeString) into type (Integer)"},
        {[] { Variant(QByteArray("abc")).toInt64(); }, "(String) into type (Int64)"},
        {[] { Variant(QStringLiteral("abc")).toDouble(); }, "(UnicodeString) into type (Double)"},
        {[] { Variant(QStringLiteral("yes")).toBool(); }, "(UnicodeString) into type (Boolean)"},
        {[] { Variant::Null().toInt(); }, "(Null) into type (Integer)"},
        {[] { Variant::FromOleStr(QStringLiteral("x")).toInt64(); }, "(OleStr) into type (Int64)"},
    };
    for (const auto& c : cases) {
        try {
            c.convert();
            ADD_FAILURE() << "no exception: " << c.message;
        } catch (const EVariantTypeCastError& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Could not convert variant of type ") + QString::fromLatin1(c.message));
        }
    }
}

// Every value lies outside its target. 2^40 is too big for toInt, and 1e30, the largest unsigned
// 64-bit value and the text 1e30 are all too big for Int64, so each raises an overflow rather than
// a cast error.
TEST(Variant, OutOfRangeNumbersOverflow)
{
    EXPECT_THROW(Variant(qint64(1) << 40).toInt(), EVariantOverflowError);
    EXPECT_THROW(Variant(1e30).toInt64(), EVariantOverflowError);
    EXPECT_THROW(Variant(std::numeric_limits<quint64>::max()).toInt64(), EVariantOverflowError);
    EXPECT_THROW(Variant(QStringLiteral("1e30")).toInt64(), EVariantOverflowError);
}

// Numbers compare by value across integer, unsigned, float and currency kinds, and the two string
// kinds compare by text. The largest unsigned value still differs from -1, text never equals a
// number, true differs from -1, and 0 differs from Empty.
TEST(Variant, EqualityComparesKindsAndValues)
{
    EXPECT_TRUE(Variant(3) == Variant(qint64(3)));
    EXPECT_TRUE(Variant(3) == Variant(3.0));
    EXPECT_TRUE(Variant(quint8(200)) == Variant(200));
    EXPECT_TRUE(Variant(std::numeric_limits<quint64>::max()) == Variant(std::numeric_limits<quint64>::max()));
    EXPECT_FALSE(Variant(quint64(std::numeric_limits<quint64>::max())) == Variant(qint64(-1)));
    EXPECT_TRUE(Variant::FromCurrency(2.5) == Variant(2.5));
    EXPECT_FALSE(Variant(3) == Variant(4));
    EXPECT_TRUE(Variant(QStringLiteral("a")) == Variant(QByteArray("a")));
    EXPECT_FALSE(Variant(QStringLiteral("3")) == Variant(3));
    EXPECT_FALSE(Variant(true) == Variant(-1));
    EXPECT_TRUE(Variant(true) == Variant(true));
    EXPECT_FALSE(Variant(0) == Variant());
}

// Upper case sorts before lower case ("B" before "a"), and a numeric string is compared as a
// number against a number. The result is vrNotEqual whenever the pair cannot be ordered: a
// non-numeric string, Null against a value, or Empty against an empty string.
TEST(Variant, CompareValueOrdersOrSaysUnordered)
{
    struct Case
    {
        Variant a;
        Variant b;
        VariantRelationship expected;
    };
    const Case cases[] = {
        {Variant(2), Variant(10), vrLessThan},
        {Variant(2.5), Variant(qint64(2)), vrGreaterThan},
        {Variant::FromDate(45000.5), Variant::FromDate(45000.5), vrEqual},
        {Variant(QStringLiteral("b")), Variant(QByteArray("a")), vrGreaterThan},
        {Variant(QStringLiteral("B")), Variant(QStringLiteral("a")), vrLessThan},
        {Variant(QStringLiteral("10")), Variant(9), vrGreaterThan},
        {Variant(QStringLiteral("ten")), Variant(9), vrNotEqual},
        {Variant::Null(), Variant(1), vrNotEqual},
        {Variant(), Variant(QStringLiteral("")), vrNotEqual},
        {Variant(), Variant(), vrEqual},
        {Variant::Null(), Variant::Null(), vrEqual},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VarCompareValue(c.a, c.b), c.expected) << c.a.toString().toStdString();
}
