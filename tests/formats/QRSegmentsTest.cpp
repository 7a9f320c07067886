/*
 * Tests the QR data path below the symbol: tilde escapes and the mapping of a text to codes, with
 * UTF-8 as the fallback. It also covers automatic and fixed segment encoding, and the structured
 * append, ECI and FNC1 headers. The last parts check padded, blocked and interleaved codewords and
 * the Galois field arithmetic behind error correction. Streams are checked either as segment
 * summaries from DescribeQRStream or as literal bit strings from Bits.
 */
#include "formats/QRSegments.h"
#include "formats/QRCodewords.h"
#include "formats/QRReedSolomon.h"
#include "formats/QRTextData.h"
#include "tests/formats/QRStreamReader.h"

#include <gtest/gtest.h>

namespace {

// Only the codes of the text data are used; the UTF-8 flag is dropped.
TQRVector Codes(const QString& AText)
{
    return qr::dataListOfText(AText).codes;
}

// Reads the stream one bit at a time from its front into '0' and '1' characters.
std::string Bits(TBitString ABits)
{
    std::string text;
    while (ABits.getLength() > 0)
        text += char('0' + ABits.getAndRemoveBits(1));
    return text;
}

TEST(FormatsQRSegments, TildeEscapes)
{
    const struct
    {
        QString Code;
        QString Processed;
    } cases[] = {
        {"a~~b", "a~b"},
        {"ab~", "ab"},
        {"~xy", "xy"},
        {"~~~", "~"},
        {"~d065", "A"},
        {"~D065x", "Ax"},
        {"~d300", QString(QChar(0xFF))},
        {"~d6x5", QString(QChar(6))},
        {"~d12", "d12"},
        // Six characters after the letter are one too few for an escape.
        {"~e123456", "e123456"},
        {"~e1234567", "07"},
        {"~E1234567z", "07z"},
    };
    // Worked escapes: ~~ gives one tilde; a tilde before an unknown letter or at the end is
    // dropped; ~d consumes three characters as a decimal value, stopping at a non-digit ('6x5'
    // gives 6), with 300 limited to 0xFF; too few characters leave the letter and digits as text.
    for (const auto& c : cases)
        EXPECT_EQ(qr::applyTildeEscapes(c.Code), c.Processed) << c.Code.toStdString();
}

TEST(FormatsQRSegments, TextsBecomeLatin1CodesKanjiOrUtf8Bytes)
{
    const struct
    {
        QString Text;
        TQRVector Codes;
        bool Utf8;
    } cases[] = {
        {"Hi", {'H', 'i'}, false},
        {QString::fromUtf8("é"), {0xE9}, false},
        {QString::fromUtf8("語a"), {0x8CEA, 'a'}, false},
        {QString::fromUtf8("5 €"), {'5', ' ', 0xE2, 0x82, 0xAC}, true},
        // A kanji beside a character that is none: the whole text goes as UTF-8.
        {QString::fromUtf8("語€"), {0xE8, 0xAA, 0x9E, 0xE2, 0x82, 0xAC}, true},
        {QString::fromUtf8("한"), {0xED, 0x95, 0x9C}, true},
        // Half-width katakana are single bytes in Shift-JIS, outside kanji mode.
        {QString::fromUtf8("ｱ"), {0xEF, 0xBD, 0xB1}, true},
    };
    // Latin-1 characters give their own codes and kanji their Shift-JIS code, such as 0x8CEA; if
    // any character is neither, every character goes as UTF-8 bytes and utf8 is set.
    for (const auto& c : cases) {
        const qr::TQRTextData data = qr::dataListOfText(c.Text);
        EXPECT_EQ(data.codes, c.Codes) << c.Text.toStdString();
        EXPECT_EQ(data.utf8, c.Utf8) << c.Text.toStdString();
    }
}

TEST(FormatsQRSegments, AutomaticSegmentsFollowTheRunThresholdsOfTheVersion)
{
    const QString letters6 = "ABCDEF";
    const QString letters7 = "ABCDEFG";
    const struct
    {
        QString Text;
        int Version;
        std::string Segments;
    } cases[] = {
        {"", 1, ""},
        {"HELLO", 1, "A5"},
        {"12345", 1, "N5"},
        {"hello", 1, "B5"},
        {letters6 + QString(12, u'1') + letters6, 1, "A24"},
        {letters6 + QString(13, u'1') + letters6, 1, "A6 N13 A6"},
        {letters7 + QString(13, u'1') + letters7, 1, "A7 N13 A7"},
        {letters7 + QString(13, u'1') + letters7, 9, "A27"},
        // A digit soon after letters makes the start a byte segment.
        {"HELLO1", 1, "B6"},
        {"a123456b", 1, "B1 N6 B1"},
        {QString::fromUtf8("語語a"), 1, "K2 B1"},
    };
    // Worked thresholds: at version 1 twelve digits between six letters stay in one alphanumeric
    // segment of 24, while thirteen split off as numeric; at version 9 the same thirteen stay
    // alphanumeric. Kanji codes form a K segment of their own.
    for (const auto& c : cases) {
        TBitString bits;
        // The description must use the same version to know the count widths.
        qr::encodeAuto(Codes(c.Text), c.Version, bits);
        EXPECT_EQ(DescribeQRStream(bits, c.Version), c.Segments) << c.Text.toStdString();
    }
}

TEST(FormatsQRSegments, FixedModesStopAtTheFirstCodeOutsideTheirClass)
{
    TBitString numeric;
    // Stops at 'A' and returns 3: mode 0001, a ten-bit count of 3, then 123 in ten bits.
    EXPECT_EQ(qr::encodeNumeric(Codes("123A45"), 0, numeric, 1, 6), 3);
    EXPECT_EQ(DescribeQRStream(numeric, 1), "N3");
    EXPECT_EQ(Bits(numeric), "0001"
                             "0000000011"
                             "0001111011");

    TBitString alpha;
    // All five characters are alphanumeric, so it returns 5 with a nine-bit count.
    EXPECT_EQ(qr::encodeAlpha(Codes("AC-42"), 0, alpha, 1, 5), 5);
    // (10 x 45 + 12), (41 x 45 + 4), 2
    EXPECT_EQ(Bits(alpha), "0010"
                           "000000101"
                           "00111001110"
                           "11100111001"
                           "000010");

    TBitString kanji;
    // 'a' ends the segment after two codes; the values come from 0x8CEA - 0x8140 = 0x0BAA and
    // 0xE040 - 0xC140 = 0x1F00.
    EXPECT_EQ(qr::encodeKanji({0x8CEA, 0xE040, 'a'}, 0, kanji, 1, 3), 2);
    // 0x0BAA: 11 x 192 + 0xAA = 2282; 0x1F00: 31 x 192 = 5952.
    EXPECT_EQ(Bits(kanji), "1000"
                           "00000010"
                           "0100011101010"
                           "1011101000000");
}

TEST(FormatsQRSegments, Headers)
{
    TBitString parity;
    // Position 1 of 2 is written as 0 and 1, then the parity 'A' XOR 'B' = 0x41 ^ 0x42 = 3.
    qr::addStructuredAppendHeader(parity, Codes("AB"), 1, 2);
    EXPECT_EQ(Bits(parity), "0011"
                            "0000"
                            "0001"
                            "00000011");
    TBitString kanjiParity;
    // A kanji code gives both its bytes to the parity: 0x8C ^ 0xEA = 0x66.
    qr::addStructuredAppendHeader(kanjiParity, {0x8CEA}, 2, 2);
    EXPECT_EQ(Bits(kanjiParity), "0011"
                                 "0001"
                                 "0001"
                                 "01100110");

    const struct
    {
        int Channel;
        std::string Bits;
    } channels[] = {
        {-1, ""},
        {26, "0111"
             "00011010"},
        {200, "0111"
              "10"
              "00000011001000"},
        {20000, "0111"
                "110"
                "000000100111000100000"},
    };
    // Channel -1 writes nothing; 26 takes one byte after the mode, 200 the prefix 10 and 14 bits,
    // and 20000 the prefix 110 and 21 bits.
    for (const auto& c : channels) {
        TBitString bits;
        qr::addEciHeader(bits, c.Channel);
        EXPECT_EQ(Bits(bits), c.Bits) << c.Channel;
    }

    TBitString fnc1;
    // qrFIRST writes only its mode, qrSECOND its mode and indicator 37 in eight bits, qrNO
    // nothing.
    qr::addFnc1Header(fnc1, qrFIRST, -1);
    qr::addFnc1Header(fnc1, qrSECOND, 37);
    qr::addFnc1Header(fnc1, qrNO, 37);
    EXPECT_EQ(Bits(fnc1), "0101"
                          "1001"
                          "00100101");
}

TEST(FormatsQRSegments, CodewordsArePaddedSplitIntoBlocksAndInterleaved)
{
    // Eight digits at level M: the data and error correction of the standard's example.
    TBitString digits;
    // Level index 1 is level M here: 16 data and 10 error correction codewords, 26 in all.
    qr::encodeNumeric(Codes("01234567"), 0, digits, 1, 8);
    const TQRVector expected = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                                0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    EXPECT_EQ(qr::makeCodewords(digits, 1, 1), expected);

    // An empty stream: one zero codeword, then the pads.
    const TQRVector empty = qr::makeCodewords(TBitString(), 1, 0);
    ASSERT_EQ(empty.size(), 26u);
    EXPECT_EQ(TQRVector(empty.begin(), empty.begin() + 5), (TQRVector{0, 236, 17, 236, 17}));

    // Version 5 at level Q: blocks of 15, 15, 16 and 16 data codewords, read across; the
    // last round only finds the long blocks.
    TQRVector counting;
    for (int i = 0; i < 60; ++i)
        counting.push_back(i);
    TBitString bytes;
    qr::encodeByte(counting, 0, bytes, 5, 60);
    TBitString terminated = bytes;
    terminated.addBits(0, 4);
    TQRVector data;
    while (terminated.getLength() > 0)
        data.push_back(terminated.getAndRemoveBits(8));
    // Four mode bits, an eight-bit count of 60, 480 data bits and the four-bit terminator make 496
    // bits, 62 codewords.
    ASSERT_EQ(data.size(), 62u);
    const TQRVector interleaved = qr::makeCodewords(bytes, 5, 2);
    // 134 is the version's total of data and error correction codewords.
    ASSERT_EQ(interleaved.size(), 134u);
    const int blockStarts[] = {0, 15, 30, 46};
    for (int round = 0; round < 15; ++round) {
        for (int block = 0; block < 4; ++block)
            EXPECT_EQ(interleaved[std::size_t(4 * round + block)],
                      data[std::size_t(blockStarts[block] + round)]);
    }
    // Round 15 finds only the two 16-codeword blocks: data[30 + 15] and data[46 + 15].
    EXPECT_EQ(interleaved[60], data[45]);
    EXPECT_EQ(interleaved[61], data[61]);

    // More data than the version holds give no codewords.
    TBitString tooMuch;
    // 4 + 8 + 160 = 172 bits are more than version 1 holds at level index 0.
    qr::encodeByte(TQRVector(20, 'a'), 0, tooMuch, 1, 20);
    EXPECT_TRUE(qr::makeCodewords(tooMuch, 1, 0).empty());
}

TEST(FormatsQRSegments, GeneratorsAndGaloisProducts)
{
    EXPECT_EQ(qr::gfMultiply(0, 7), 0);
    // In GF(256) 2 x 0x80 overflows to 0x100, which is reduced to 0x1D; 3 x 7 is 7 XOR 14 = 9.
    EXPECT_EQ(qr::gfMultiply(2, 0x80), 0x1D);
    EXPECT_EQ(qr::gfMultiply(3, 7), 9);
    // (x - 1)(x - 2) = x^2 + 3x + 2
    EXPECT_EQ(qr::generatorCoefficient(2, 0), 3);
    EXPECT_EQ(qr::generatorCoefficient(2, 1), 2);
    // The seven-codeword generator: alpha^87, 229, 146, 149, 238, 102, 21.
    const std::uint8_t seven[] = {127, 122, 154, 164, 11, 68, 117};
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(qr::generatorCoefficient(7, j), seven[j]) << j;
}

} // namespace
