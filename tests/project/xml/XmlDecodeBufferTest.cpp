#include "project/xml/XmlDecodeBuffer.h"

#include <gtest/gtest.h>

namespace {

// Runs take different ways by length (one block, two that overlap, a loop) and by
// whether the input can be read a block past them. Each feature, at every position
// of runs around one and two blocks long, must decode as it reads and tell exactly
// whether folding white space could change the text; a string ends in a terminator
// as every string does.
TEST(XmlDecodeBuffer, DecodesAndNotesWhiteSpaceAtEveryLengthAndPosition)
{
    struct Feature
    {
        QByteArray raw;
        QString decoded;
        bool foldable;
    };
    const Feature features[] = {
        {"", QString(), false},
        {" ", QStringLiteral(" "), false},
        {"  ", QStringLiteral("  "), true},
        {"\t", QStringLiteral("\t"), true},
        {"&amp;", QStringLiteral("&"), false},
        {"&", QStringLiteral("&"), false},
        {"&#32;&#32;", QStringLiteral("  "), true},
        {"\xC3\xA9", QStringLiteral("\u00e9"), true},
    };
    const QByteArray after(20, '<');
    for (const Feature& feature : features) {
        for (int length = 0; length <= 40; ++length) {
            for (int position = 0; position <= length; ++position) {
                const QByteArray raw =
                    QByteArray(position, 'x') + feature.raw + QByteArray(length - position, 'x');
                const QString expected =
                    QString(position, u'x') + feature.decoded + QString(length - position, u'x');
                for (const bool readableAfter : {false, true}) {
                    const QByteArray input = readableAfter ? raw + after : raw;
                    const QByteArrayView run(input.constData(), raw.size());
                    const char* const inputEnd = input.constData() + input.size();
                    xml::DecodeBuffer buffer;
                    bool foldable = !feature.foldable;
                    const QString text = buffer.string(run, true, inputEnd, foldable);
                    EXPECT_EQ(text, expected) << raw.constData();
                    EXPECT_EQ(text.utf16()[text.size()], 0) << raw.constData();
                    EXPECT_EQ(foldable, feature.foldable) << raw.constData() << " " << readableAfter;
                    EXPECT_EQ(buffer.view(run, true, inputEnd), expected) << raw.constData();
                }
            }
        }
    }
}

} // namespace
