/*
 * Checks the native binary stream of an equation: some leading bytes, then blocks of an 8-byte
 * header and its data, closed by an end block. Stored and Load run equations through memory
 * streams, and Block builds a block from a type and data. BlockTypes walks a stream's blocks by
 * their sizes, and Parsed fills an equation from LaTeX. Tests compare whole streams byte for byte,
 * check which blocks appear and in what order, and feed hand-made streams to the loader.
 */
#include "equation/syntax/MathEquation.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "tests/equation/syntax/NativeStreamFixtures.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray Stored(const TMathEquation& AEquation)
{
    delphi::TMemoryStream stream;
    AEquation.StoreToStream(stream);
    return stream.Memory();
}

void Load(TMathEquation& AEquation, const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    AEquation.LoadFromStream(stream);
}

QByteArray Block(quint8 AType, const QByteArray& AData)
{
    // The header holds the type in byte 0, zero in byte 1, a fixed 16-bit value in bytes 2 and 3,
    // and the data size as a little-endian 32-bit value in bytes 4 to 7.
    QByteArray header(8, '\0');
    header[0] = char(AType);
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<qint32>(qint32(AData.size()), header.data() + 4);
    return header + AData;
}

// The types of the blocks, walked by their sizes; the walk must end with the end block at
// the last byte.
std::vector<int> BlockTypes(const QByteArray& AStream)
{
    std::vector<int> types;
    // The first block starts after the 6 leading bytes.
    qsizetype offset = 6;
    while (offset + 8 <= AStream.size()) {
        types.push_back(quint8(AStream[offset]));
        // The size at offset 4 of the header says how far to skip past the data to the next
        // header.
        offset += 8 + qFromLittleEndian<qint32>(AStream.constData() + offset + 4);
        if (types.back() == mbtEndData)
            break;
    }
    // A walk that ends short of or past the last byte adds -1, so a wrong size or trailing bytes
    // show in the compared vector.
    if (offset != AStream.size())
        types.push_back(-1);
    return types;
}

TMathEquation& Parsed(TMathEquation& AEquation, const QString& ALatex)
{
    int index = 0;
    QString error;
    int position = 0;
    // A failed parse is reported without stopping the test, and the equation is returned either
    // way.
    EXPECT_TRUE(AEquation.FromLatex(ALatex, index, error, position)) << error.toStdString();
    return AEquation;
}

} // namespace

TEST(EqSyntaxNativeStream, AnEmptyEquationIsTheSignatureTheVersionAndTheEndBlock)
{
    TMathEquation equation;
    // With no properties and no content, only the fixed bytes are stored.
    equation.SetStoreProperties(false);
    EXPECT_EQ(Stored(equation).toHex(), "51454d4d00010100000100000000");

    // A content without atoms still has its block, its text the empty wide string.
    equation.Content();
    const QByteArray stream = Stored(equation);
    EXPECT_EQ(BlockTypes(stream), (std::vector<int>{mbtSingleContent, mbtEndData}));
    // Dropping the 8-byte header of the empty end block leaves the content block's data at the
    // end.
    EXPECT_TRUE(stream.chopped(8).endsWith(QByteArray::fromHex("1200000000")));
}

TEST(EqSyntaxNativeStream, ThePropertiesBlockEndsWithTheWidthsAndTheInlineFlag)
{
    TMathEquation equation;
    const QByteArray stream = Stored(equation);
    ASSERT_EQ(BlockTypes(stream), (std::vector<int>{mbtProperties, mbtEndData}));
    // The properties data lies past the 6 leading bytes and its own header, and before the 8-byte
    // end block.
    const QByteArray block = stream.mid(6 + 8, stream.size() - 6 - 8 - 8);
    // Infinity width true, 500 pixels, not inline.
    EXPECT_TRUE(block.endsWith(QByteArray::fromHex("09"
                                                   "01150000000000407f400c"
                                                   "08")));
    // The 13 tail bytes checked above are all that follow the properties' own data.
    EXPECT_EQ(block.size(), equation.Properties().SizeOfData() + 11 + 2);
}

TEST(EqSyntaxNativeStream, WhatIsStoredLoadsIntoAnotherEquationAndStoresTheSameBytes)
{
    // Scripts, a fraction and a root with an index, a matrix, colour with non-ASCII text and a
    // sum, and two lines.
    const QString texts[] = {QStringLiteral("x^2"), QStringLiteral("\\frac{a}{b}+\\sqrt[3]{x}"),
                             QStringLiteral("\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}"),
                             QStringLiteral("\\color{red}{\\text{t\u00e9xt}}\\;\u2211_{i=1}^n"),
                             QStringLiteral("a=b\nc+d")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        TMathEquation source;
        Parsed(source, text);
        // Non-default settings, each of which must survive the round trip.
        source.Properties().SetFontsizeDouble(31);
        source.Properties().SetTextColor(0x123456);
        source.SetDisplayInline(true);
        source.SetInfinityWidth(false);
        source.SetMaxWidth(TTeXSize::GetSize(3, sdEm));
        const QByteArray stream = Stored(source);
        // Two lines store a para content block, one line a single content block.
        const int content = source.IsMultiline() ? mbtParaContent : mbtSingleContent;
        EXPECT_EQ(BlockTypes(stream), (std::vector<int>{mbtProperties, content, mbtEndData}));

        TMathEquation target;
        Load(target, stream);
        // Loading and storing again gives the same bytes.
        EXPECT_EQ(Stored(target), stream);
        EXPECT_EQ(target.Text(), source.Text());
        EXPECT_EQ(target.IsMultiline(), source.IsMultiline());
        EXPECT_EQ(target.Properties().FontsizeDouble(), 31);
        EXPECT_TRUE(target.DisplayInline());
        EXPECT_FALSE(target.InfinityWidth());
        EXPECT_TRUE(target.MaxWidth().IsEqual(source.MaxWidth()));
    }
}

TEST(EqSyntaxNativeStream, ALoadReplacesOnlyWhatTheStreamHoldsAndLaysOutAfresh)
{
    TMathEquation equation;
    Parsed(equation, QStringLiteral("y"));
    equation.Properties().SetFontsizeDouble(40);
    // Laying out at 96 ppi without a painter, so the reset done by the load can be seen.
    equation.PrepareDraw(nullptr, 96);
    int changes = 0;
    equation.SetOnChange([&changes](TMathEquation*) { ++changes; });

    // The bytes an empty equation stores without properties: no properties block and no content
    // block.
    Load(equation, QByteArray::fromHex("51454d4d00010100000100000000"));
    EXPECT_EQ(equation.Text(), QStringLiteral("y"));
    EXPECT_EQ(equation.Properties().FontsizeDouble(), 40);
    // What the stream lacks stays, text and font size included; the resolution is cleared, a
    // rebuild is needed and one change is raised.
    EXPECT_EQ(equation.PixelsPerInch(), 0);
    EXPECT_TRUE(equation.NeedRebuild());
    EXPECT_EQ(changes, 1);
}

TEST(EqSyntaxNativeStream, BlocksOfOtherTypesAreSkippedOrReadByTheHandler)
{
    TMathEquation source;
    Parsed(source, QStringLiteral("x+1"));
    const QByteArray stream = Stored(source);
    // The properties block ends at 6 + 8 plus its size, read from bytes 10 to 13, and the content
    // block starts there.
    const qsizetype content = 6 + 8 + qFromLittleEndian<qint32>(stream.constData() + 10);
    // A 6-byte display properties block and an empty type 0 block go between the properties and
    // the content.
    const QByteArray inserted =
        stream.left(content) + Block(mbtDisplayProperties, "abcdef") + Block(0, {}) + stream.mid(content);

    TMathEquation skipping;
    Load(skipping, inserted);
    EXPECT_EQ(skipping.Text(), QStringLiteral("x+1"));

    // A handler that reads less than the block still leaves the reader at the next one.
    TMathEquation handled;
    QList<int> seen;
    // The handler sees each block of another type in stream order.
    handled.SetOnReadUnknownBlock(
        [&](TMathEquation* ASender, TValueReader& AReader, const TMathBlockRecord& ABlock) {
            EXPECT_EQ(ASender, &handled);
            seen.append(ABlock.BlockType);
            if (ABlock.Size > 0) {
                // Only 2 of the 6 bytes are read, yet the loader still moves on to the next block.
                EXPECT_EQ(AReader.ReadBytes(2), QByteArray("ab"));
            }
        });
    Load(handled, inserted);
    // The empty type 0 block is reported as mbtNoData.
    EXPECT_EQ(seen, (QList<int>{mbtDisplayProperties, mbtNoData}));
    EXPECT_EQ(handled.Text(), QStringLiteral("x+1"));

    // The writing handler puts its blocks before the end block.
    source.SetOnWriteAdditionalBlock([](TMathEquation*, TValueWriter& AWriter) {
        const QByteArray block = Block(mbtDisplayProperties, "zz");
        AWriter.WriteBytes(block.constData(), block.size());
    });
    EXPECT_EQ(BlockTypes(Stored(source)),
              (std::vector<int>{mbtProperties, mbtSingleContent, mbtDisplayProperties, mbtEndData}));
}

// Streams from other processes: each bad stream raises 36 or 37 and the equation stays as it
// was, properties included.
TEST(EqSyntaxNativeStream, AStreamThatDoesNotReadLeavesTheEquationAsItWas)
{
    TMathEquation source;
    Parsed(source, QStringLiteral("\\frac{a}{b}"));
    source.Properties().SetFontsizeDouble(50);
    const QByteArray good = Stored(source);
    // The leading bytes plus the properties block, for streams that are good up to their end.
    const QByteArray properties = good.left(6 + 8 + qFromLittleEndian<qint32>(good.constData() + 10));

    QList<std::pair<QString, QByteArray>> streams = BadNativeStreams();
    ASSERT_EQ(streams.size(), 5);
    // Twenty bytes cut from the end break the content after the properties have read.
    streams.append({QStringLiteral("cut in the content after good properties"), good.chopped(20)});
    // The block header claims 3 bytes of data but only 2 follow.
    streams.append({QStringLiteral("unknown block longer than the rest"),
                    properties + Block(mbtDisplayProperties, "abc").chopped(1)});
    // A block header whose size field is all ones.
    streams.append(
        {QStringLiteral("negative block size"), properties + QByteArray::fromHex("03000001ffffffff")});
    streams.append({QStringLiteral("no end block"), properties});
    // Fewer bytes than the 6 leading ones.
    streams.append({QStringLiteral("short signature"), QByteArray("QEM")});
    for (const auto& [name, bytes] : std::as_const(streams)) {
        SCOPED_TRACE(name.toStdString());
        TMathEquation equation;
        // Each target holds y^2 first, so any partial load would change its stored bytes.
        Parsed(equation, QStringLiteral("y^2"));
        const QByteArray before = Stored(equation);
        try {
            Load(equation, bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EMathReadException& e) {
            EXPECT_TRUE(e.Code() == meInvalidHeader || e.Code() == meInvalidAtomClass) << e.Code();
        }
        EXPECT_EQ(Stored(equation), before);
    }
}

TEST(EqSyntaxNativeStream, FilesHoldTheStreamAsItIs)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.qemm"));
    TMathEquation source;
    Parsed(source, QStringLiteral("a_i"));
    // The file holds exactly the bytes StoreToStream writes.
    source.StoreToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Stored(source));

    TMathEquation target;
    target.LoadFromFile(path);
    EXPECT_EQ(target.Text(), QStringLiteral("a_i"));
    // Loading a missing file throws EQZException.
    EXPECT_THROW(target.LoadFromFile(path + QStringLiteral(".missing")), EQZException);
}
