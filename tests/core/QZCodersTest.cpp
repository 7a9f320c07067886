/*
 * Tests the text coders. Lenient Base64 raises EQZAssertion on a cut text, while strict Base64
 * gives no value for anything but complete padded groups. EncodeBase64Into encodes into a buffer
 * sized by Base64Length. Hex and Base32 decoders are built on a general alphabet decoder. The
 * strict decoder has a wide path and a scalar path; several tests compare the two on every byte
 * value in every place and on random texts, and SeededRandom keeps the inputs repeatable.
 */
#include "core/QZCoders.h"

#include "core/delphi/Exceptions.h"
#include "tests/support/SeededRandom.h"

#include <gtest/gtest.h>

TEST(QZCoders, Base64FollowsTheStringUtilities)
{
    EXPECT_EQ(EncodeBase64("abc"), QStringLiteral("YWJj"));
    EXPECT_EQ(EncodeBase64(QByteArray()), QString());
    EXPECT_EQ(DecodeBase64(QStringLiteral("YWJj")), QByteArray("abc"));
    // Three characters are not a whole group of four, so the lenient decoder raises instead of
    // returning partial bytes.
    EXPECT_THROW(DecodeBase64(QStringLiteral("YWJ")), EQZAssertion);
}

TEST(QZCoders, StrictBase64RefusesAnythingButWholePaddedGroups)
{
    // "YR==" still decodes to "a", so the unused low bits of the last character are not checked.
    // The nullopt rows cover a short group, too much padding, padding inside a group, a space and
    // a trailing newline.
    const struct
    {
        QByteArray text;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"", QByteArray()},        {"YWJj", QByteArray("abc")}, {"YWI=", QByteArray("ab")},
        {"YQ==", QByteArray("a")}, {"YR==", QByteArray("a")},   {"+/+/", QByteArray("\xFB\xFF\xBF")},
        {"YWJ", std::nullopt},     {"Y===", std::nullopt},      {"YW=j", std::nullopt},
        {"YW J", std::nullopt},    {"YWJj\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeStrictBase64(c.text), c.bytes) << c.text.constData();
}

TEST(QZCoders, Base64IntoRoomMatchesTheEncoderForEveryTail)
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes += char(value);
    // Sizes 0 to 9 hit each remainder modulo 3 several times, and 14 and 256 add longer runs. The
    // buffer is exactly Base64Length long and prefilled with '-', so any unwritten place would
    // show.
    for (const qsizetype size : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 256}) {
        const QByteArrayView part = QByteArrayView(bytes).first(size);
        QByteArray text(Base64Length(size), '-');
        EncodeBase64Into(text.data(), part);
        EXPECT_EQ(text, part.toByteArray().toBase64()) << size;
        EXPECT_EQ(DecodeStrictBase64(text), part.toByteArray()) << size;
    }
}

TEST(QZCoders, Base64IntoMatchesTheEncoderAcrossLongRuns)
{
    // Every alphabet character and every run length around the steps of the wide path.
    const QByteArray bytes = SeededRandom(12345).bytes(600);
    // One byte past Base64Length stays '-' to prove the encoder never writes beyond its length.
    // Starts 1 and 7 feed input that does not begin at the buffer's start.
    for (qsizetype size = 20; size <= 100; ++size) {
        for (const qsizetype start : {0, 1, 7}) {
            const QByteArrayView part = QByteArrayView(bytes).sliced(start, size);
            QByteArray text(Base64Length(size) + 1, '-');
            EncodeBase64Into(text.data(), part);
            EXPECT_EQ(text.back(), '-') << size;
            text.chop(1);
            EXPECT_EQ(text, part.toByteArray().toBase64()) << size << " from " << start;
        }
    }
    const QByteArrayView whole(bytes);
    QByteArray text(Base64Length(whole.size()), '-');
    EncodeBase64Into(text.data(), whole);
    EXPECT_EQ(text, bytes.toBase64());
}

TEST(QZCoders, StrictBase64RefusesAForeignCharacterAnywhere)
{
    // "=" is padding only at the end.
    const QByteArray text = QByteArray(42, 'x').toBase64();
    ASSERT_EQ(DecodeStrictBase64(text), QByteArray(42, 'x'));
    for (qsizetype at = 0; at < text.size(); ++at) {
        // 42 bytes encode to 56 characters with no padding. '=' is only tried away from the last
        // two places, where it could form legal padding; there '*' is used again.
        for (const char foreign : {'*', '\x80', at + 2 < text.size() ? '=' : '*'}) {
            QByteArray changed = text;
            changed[at] = foreign;
            EXPECT_EQ(DecodeStrictBase64(changed), std::nullopt) << at;
        }
    }
}

TEST(QZCoders, StrictBase64GivesTheSameOnBothPathsForEveryByteInEveryPlace)
{
    // 128 characters: three steps of the wide path and the scalar rest.
    SeededRandom random(4711);
    // 96 random bytes encode to 128 characters with no padding.
    const QByteArray text = random.bytes(96).toBase64();
    ASSERT_EQ(DecodeStrictBase64(text), QByteArray::fromBase64(text));
    for (qsizetype at = 0; at < text.size(); ++at) {
        for (int byte = 0; byte < 256; ++byte) {
            QByteArray changed = text;
            changed[at] = char(byte);
            // Each of the 256 byte values at each place must give the same result, valid or not,
            // from the public decoder and from the scalar one.
            ASSERT_EQ(DecodeStrictBase64(changed), DecodeStrictBase64Scalar(changed)) << at << " " << byte;
        }
    }
}

TEST(QZCoders, StrictBase64GivesTheSameOnBothPathsForRandomTexts)
{
    SeededRandom random(99);
    for (qsizetype size = 0; size <= 160; ++size) {
        const QByteArray bytes = random.bytes(size);
        const QByteArray text = bytes.toBase64();
        EXPECT_EQ(DecodeStrictBase64(text), bytes) << size;
        EXPECT_EQ(DecodeStrictBase64Scalar(text), bytes) << size;
        if (text.isEmpty())
            continue;
        // Foreign characters, white space and padding out of place, and cut texts.
        for (const char spoiler : {'\n', ' ', '=', '*', '\xC3', '-', '_'}) {
            QByteArray changed = text;
            changed[random.next() % text.size()] = spoiler;
            EXPECT_EQ(DecodeStrictBase64(changed), DecodeStrictBase64Scalar(changed)) << size << spoiler;
        }
        // Dropping four characters keeps a whole number of groups but may remove the padded group,
        // so both paths must also agree on the shortened text.
        const QByteArrayView cut = QByteArrayView(text).chopped(4);
        EXPECT_EQ(DecodeStrictBase64(cut), DecodeStrictBase64Scalar(cut)) << size;
    }
}

TEST(QZCoders, AlphabetDecoderStopsAtTheFirstForeignByte)
{
    const struct
    {
        // Each case names its decoder, so Hex and Base32 share one table.
        QByteArray (*decode)(const QByteArray&);
        QByteArray text;
        QByteArray bytes;
    } cases[] = {
        {DecodeHex, "4A6B", "\x4A\x6B"},
        // Lower case is foreign: reading stops before a whole byte is complete.
        {DecodeHex, "4a6b", ""},
        {DecodeHex, "4A6", "\x4A"},
        {DecodeHex, "", ""},
        {DecodeBase32, "MFRGG", "abc"},
        {DecodeBase32, "MFRGG=", "abc"},
        {DecodeBase32, "MFRGGZDFMZTWQ2LK", "abcdefghij"},
        {DecodeBase32, "mfrgg", ""},
    };
    // Decoding stops at the first byte outside the alphabet and keeps only the whole bytes read so
    // far. Missing or extra padding is not an error here.
    for (const auto& c : cases)
        EXPECT_EQ(c.decode(c.text), c.bytes) << c.text.constData();
}

TEST(QZCoders, AlphabetDecoderTakesAnyPowerOfTwoAlphabet)
{
    // A two-character alphabet gives one bit per character, so eight digits make the single byte
    // 0x81. A three-character alphabet is not a power of two and raises.
    EXPECT_EQ(DecodeWithAlphabet("10000001", "01", 1), QByteArray("\x81"));
    EXPECT_THROW(DecodeWithAlphabet("AB", "ABC", 1), EQZAssertion);
}

TEST(QZCoders, Base32FollowsTheRfcVectorsBothWays)
{
    const struct
    {
        QByteArray bytes;
        QByteArray text;
    } cases[] = {
        {"", ""},
        {"f", "MY======"},
        {"fo", "MZXQ===="},
        {"foo", "MZXW6==="},
        {"foob", "MZXW6YQ="},
        {"fooba", "MZXW6YTB"},
        {"foobar", "MZXW6YTBOI======"},
        {QByteArray("\x00\xFF\x10", 3), "AD7RA==="},
    };
    for (const auto& c : cases) {
        // Each row is checked both ways: encoding pads to a multiple of eight characters, and
        // decoding accepts that padding.
        EXPECT_EQ(EncodeBase32(c.bytes), c.text) << c.bytes.constData();
        EXPECT_EQ(DecodeBase32(c.text), c.bytes) << c.text.constData();
    }
}
