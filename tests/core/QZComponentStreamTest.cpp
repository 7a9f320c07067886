/*
 * Tests the component value stream. TValueWriter encodes integers, strings, identifiers, sets,
 * binary data, raw numeric forms, lists and collections into a memory stream, and TValueReader
 * decodes them. WriteComponentRecord, TComponentRecordReader and TPIReader write and read whole
 * component records through a component's property table. The Written and Record helpers run a
 * writer over a fresh TMemoryStream and return its bytes, so each test can check raw encodings.
 * TSampleComponent supplies the property table for the record tests, with nested Font and Lines
 * objects and a Visible entry that has no accessors. Round trips are checked by re-encoding what
 * was read and comparing the bytes.
 */
#include "core/QZComponentStream.h"
#include "core/QZStreamClasses.h"
#include "core/QZStreamFont.h"
#include "core/QZUTF7.h"
#include "core/delphi/MemoryStream.h"

#include <gtest/gtest.h>

using delphi::TMemoryStream;

namespace {

// Runs AWrite against a writer over a fresh stream and returns every byte written, so byte 0 is
// the type byte of the first value.
QByteArray Written(const std::function<void(TValueWriter&)>& AWrite)
{
    TMemoryStream stream;
    TValueWriter writer(stream);
    AWrite(writer);
    return stream.Memory();
}

class TSampleComponent : public TStreamComponent
{
public:
    TSampleComponent()
    {
        Lines.OnChange = [this] {
            ++LinesChanges;
        };
    }
    QByteArray StreamClassName() const override { return "TSample"; }
    const TStreamProperties& StreamProperties() const override
    {
        using Kind = TStreamPropertyKind;
        // A function-local static, built on the first call and shared by every TSampleComponent;
        // the accessors take the component as an argument, so no instance is captured. The
        // trailing 0 on Count is its default, which lets a record leave Count out when it is 0.
        // Visible has no getter or setter, yet HasStreamProperty still finds it. The Font and
        // Lines getters cast away const because the property hands out a mutable pointer to the
        // nested object.
        static const TStreamProperties properties = {
            StreamProperty<TSampleComponent, qint32>(
                "Color", Kind::Color, [](const TSampleComponent& c) { return c.Color; },
                [](TSampleComponent& c, qint32 v) { c.Color = v; }),
            StreamProperty<TSampleComponent, int>(
                "Count", Kind::Integer, [](const TSampleComponent& c) { return c.Count; },
                [](TSampleComponent& c, int v) { c.Count = v; }, 0),
            StreamProperty<TSampleComponent, QByteArray>(
                "Caption", Kind::AnsiString, [](const TSampleComponent& c) { return c.Caption; },
                [](TSampleComponent& c, QByteArray v) { c.Caption = v; }),
            StreamObjectProperty<TSampleComponent>(
                "Font", [](const TSampleComponent& c) { return const_cast<TStreamFont*>(&c.Font); }),
            StreamObjectProperty<TSampleComponent>(
                "Lines", [](const TSampleComponent& c) { return const_cast<TStreamWideStrings*>(&c.Lines); }),
            StreamReadOnlyProperty("Visible"),
        };
        return properties;
    }

    qint32 Color = 0;
    int Count = 0;
    QByteArray Caption;
    TStreamFont Font;
    TStreamWideStrings Lines;
    int LinesChanges = 0;
};

// Writes AComponent as a whole record into a fresh stream; used both to inspect the encoding and
// to check that a copy read back re-encodes to the same bytes.
QByteArray Record(const TSampleComponent& AComponent)
{
    TMemoryStream stream;
    WriteComponentRecord(stream, AComponent);
    return stream.Memory();
}

} // namespace

TEST(ComponentStreamTest, IntegersTakeTheSmallestForm)
{
    // Each case gives a value, its expected type byte and its total size, which is one type byte
    // plus a 1, 2, 4 or 8 byte payload. For example, 128 does not fit a signed byte, so it takes
    // vaInt16 and 3 bytes.
    const struct
    {
        qint64 value;
        quint8 type;
        int size;
    } cases[] = {{127, vaInt8, 2},
                 {-128, vaInt8, 2},
                 {128, vaInt16, 3},
                 {-129, vaInt16, 3},
                 {40000, vaInt32, 5},
                 {-40000, vaInt32, 5},
                 {qint64(1) << 40, vaInt64, 9}};
    for (const auto& c : cases) {
        const QByteArray bytes = Written([&](TValueWriter& w) { w.WriteInteger(c.value); });
        EXPECT_EQ(quint8(bytes.at(0)), c.type) << c.value;
        EXPECT_EQ(bytes.size(), c.size) << c.value;
    }
}

TEST(ComponentStreamTest, StringsChooseTheirFormFromTheText)
{
    // Expected forms: short ASCII text takes vaString and 300 characters take vaLString. Accented
    // Latin text takes vaUTF8String, while CJK text and the empty string take vaWString.
    const struct
    {
        QString text;
        quint8 type;
    } cases[] = {{QStringLiteral("abc"), vaString},
                 {QString(300, QLatin1Char('x')), vaLString},
                 {QStringLiteral("caf\u00e9"), vaUTF8String},
                 {QStringLiteral("\u4e2d\u6587"), vaWString},
                 {QString(), vaWString}};
    for (const auto& c : cases) {
        const QByteArray bytes = Written([&](TValueWriter& w) { w.WriteString(c.text); });
        EXPECT_EQ(quint8(bytes.at(0)), c.type) << c.text.toStdString();
        // Reading the bytes back checks the decoding as well as the chosen type byte.
        TMemoryStream stream(bytes);
        EXPECT_EQ(TValueReader(stream).ReadString(), c.text);
    }
}

TEST(ComponentStreamTest, EveryValueFormRoundTripsByteExactly)
{
    // Writes one value of each form. That includes forms written as a bare type byte followed by
    // raw payload bytes (Extended, Single, Currency, Date) and a collection holding nested lists,
    // so ReadValue and WriteValue must handle each of them.
    const QByteArray bytes = Written([](TValueWriter& w) {
        w.WriteListBegin();
        w.WriteInteger(-5);
        w.WriteInteger(1000);
        w.WriteInteger(-100000);
        w.WriteInteger(qint64(1) << 50);
        w.WriteString(QStringLiteral("plain"));
        w.WriteString(QString(260, QLatin1Char('y')));
        w.WriteString(QStringLiteral("\u00e9t\u00e9"));
        w.WriteString(QStringLiteral("\u8a9e\U0001F600"));
        w.WriteListEnd();
        w.WriteIdent("pssEllipse");
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteBinary(QByteArray("\x00\x01\x02", 3));
        w.WriteSet({"fsBold", "fsStrikeOut"});
        w.WriteSet({});
        w.WriteDouble(-2.75);
        w.WriteValueType(vaNil);
        w.WriteValueType(vaExtended);
        // DoubleToExtended gives the 10-byte payload that follows the vaExtended type byte.
        w.WriteBytes(DoubleToExtended(1.5).constData(), 10);
        w.WriteValueType(vaSingle);
        const float single = 0.25f;
        w.WriteBytes(&single, 4);
        for (TValueType type : {vaCurrency, vaDate}) {
            w.WriteValueType(type);
            const qint64 raw = 123456789;
            w.WriteBytes(&raw, 8);
        }
        // A collection is its type byte, an integer (3 here), then items that are each a list of
        // name and value pairs, closed by a final list end.
        w.WriteValueType(vaCollection);
        w.WriteInteger(3);
        w.WriteListBegin();
        w.WriteRawStr("Caption");
        w.WriteString(QStringLiteral("item"));
        w.WriteListEnd();
        w.WriteListBegin();
        w.WriteListEnd();
        w.WriteListEnd();
    });
    TMemoryStream input(bytes);
    TValueReader reader(input);
    TMemoryStream output;
    TValueWriter writer(output);
    // Copies one value at a time until the input is used up; comparing hex strings makes any
    // mismatch print as readable bytes.
    while (reader.BytesLeft() > 0)
        writer.WriteValue(reader.ReadValue());
    EXPECT_EQ(output.Memory().toHex(), bytes.toHex());
}

TEST(ComponentStreamTest, LengthsPastTheEndAreRefused)
{
    // Each input declares more data than it holds or lacks its terminator, and the reader must
    // throw EReadError instead of reading past the end.
    const QByteArray cases[] = {
        QByteArray("\x0c\x64\x00\x00\x00"
                   "abc",
                   8),                                 // long string of 100 bytes, 3 there
        QByteArray("\x12\xff\xff\xff\x7f\x41\x00", 7), // wide string of 0x7FFFFFFF units
        QByteArray("\x0a\x05\x00\x00\x80\x00", 6),     // binary with a negative length
        QByteArray("\x06\x09short", 7),                // short string of 9 bytes, 5 there
        QByteArray("\x01\x02\x05", 3),                 // list without its end
    };
    for (const QByteArray& bytes : cases) {
        TMemoryStream stream(bytes);
        EXPECT_THROW(TValueReader(stream).ReadValue(), EReadError) << bytes.toHex().toStdString();
    }
}

TEST(ComponentStreamTest, RecordsNameColoursAndCharsetsAndRoundTrip)
{
    // A colour is expected either as an identifier naming it or as a plain integer, depending on
    // the value.
    const struct
    {
        qint32 color;
        QByteArray stored;
    } cases[] = {{0xFFFFFF, QByteArray("\x05"
                                       "Color\x07\x07"
                                       "clWhite",
                                       15)},
                 {0x123456, QByteArray("\x05"
                                       "Color\x04\x56\x34\x12\x00",
                                       11)},
                 {qint32(0xFF00000F), QByteArray("\x05"
                                                 "Color\x07\x09"
                                                 "clBtnFace",
                                                 17)}};
    for (const auto& c : cases) {
        TSampleComponent sample;
        sample.Color = c.color;
        // The caption holds bytes outside ASCII, so the check covers the AnsiString property
        // keeping them unchanged.
        sample.Caption = "Gr\xfc\xdf";
        sample.Font.Style = fsBold | fsUnderline;
        sample.Lines.Lines = {QStringLiteral("one"), QStringLiteral("\u4e8c")};
        const QByteArray record = Record(sample);
        EXPECT_TRUE(record.contains(c.stored)) << record.toHex().toStdString();
        // The font is written as dotted sub-properties, and the charset appears as an identifier
        // even though the test never sets it.
        EXPECT_TRUE(record.contains("\x0c"
                                    "Font.Charset\x07\x0f"
                                    "DEFAULT_CHARSET"));
        // Count equals its declared default of 0, so no entry is written for it.
        EXPECT_FALSE(record.contains("Count")) << "a default is left out";

        TMemoryStream stream(record);
        TSampleComponent copy;
        // A reader built with false is the one that throws on the hand-built record in the next
        // test.
        TComponentRecordReader(stream, false).ReadRecordInto(copy);
        EXPECT_EQ(copy.Color, c.color);
        EXPECT_EQ(copy.Caption, sample.Caption);
        EXPECT_TRUE(copy.Font == sample.Font);
        EXPECT_EQ(copy.Lines.Lines, sample.Lines.Lines);
        // Re-encoding the copy must give the same bytes, so nothing was lost or reordered.
        EXPECT_EQ(Record(copy), record);
    }
}

TEST(ComponentStreamTest, TheLenientReaderSkipsWhatTheStrictOneRefuses)
{
    // Builds a record by hand: the signature, the class name, an empty name, then an unknown
    // property, the accessor-less Visible, two Lines lists (plain, then UTF-7), and Count, closed
    // by two list ends.
    TMemoryStream built;
    TValueWriter w(built);
    w.WriteSignature();
    w.WriteRawStr("TSample");
    w.WriteRawStr("");
    w.WriteRawStr("Unknown");
    w.WriteString(QStringLiteral("skipped"));
    w.WriteRawStr("Visible");
    w.WriteBoolean(false);
    w.WriteRawStr("Lines.WideStrings");
    w.WriteListBegin();
    w.WriteString(QStringLiteral("first"));
    w.WriteListEnd();
    w.WriteRawStr("Lines.WideStrings_UTF7");
    w.WriteListBegin();
    w.WriteString(QStringLiteral("Hi +Jjo--+-1"));
    w.WriteListEnd();
    w.WriteRawStr("Count");
    w.WriteInteger(7);
    w.WriteListEnd();
    w.WriteListEnd();

    TMemoryStream strict(built.Memory());
    TSampleComponent refused;
    // The reader built with false cannot assign at least one of the entries and throws EReadError.
    EXPECT_THROW(TComponentRecordReader(strict, false).ReadRecordInto(refused), EReadError);

    // TPIReader creates the component from its stored class name, so "TSample" must be registered
    // before the read.
    RegisterStreamClass("TSample", [] { return std::make_unique<TSampleComponent>(); });
    TMemoryStream lenient(built.Memory());
    const std::unique_ptr<TStreamComponent> read = TPIReader(lenient).ReadRecord();
    const auto& sample = dynamic_cast<const TSampleComponent&>(*read);
    // Only the UTF-7 line remains, so the later Lines entry replaces the earlier plain one.
    EXPECT_EQ(sample.Lines.Lines, QStringList{QStringLiteral("Hi \u263a-+1")});
    EXPECT_EQ(sample.Count, 7);
    // The read must consume both closing list ends and leave the stream at its end.
    EXPECT_EQ(lenient.Position(), lenient.Size());

    // Cutting the last 6 bytes leaves a partial record, which even this reader must refuse.
    TMemoryStream truncated(built.Memory().left(built.Memory().size() - 6));
    EXPECT_THROW(TPIReader(truncated).ReadRecord(), EReadError);
}

TEST(ComponentStreamTest, HasPropertyKnowsPublishedNamesOnly)
{
    TSampleComponent sample;
    // Lookup of "count" succeeds, so names match without regard to case. Visible counts even
    // without accessors, while the nested Lines object does not publish WideStrings.
    EXPECT_TRUE(HasStreamProperty(sample, "count"));
    EXPECT_TRUE(HasStreamProperty(sample, "Visible"));
    EXPECT_FALSE(HasStreamProperty(sample, "Missing"));
    EXPECT_FALSE(HasStreamProperty(sample.Lines, "WideStrings"));
}

TEST(ComponentStreamTest, UTF7DecodesBase64RunsAndPlusSigns)
{
    // A base64 run starts at '+' and ends at a character outside base64; a '-' that ends the run
    // is dropped, and "+-" gives a plus.
    EXPECT_EQ(DecodeUTF7("A+ImIDkQ."), QStringLiteral("A\u2262\u0391."));
    EXPECT_EQ(DecodeUTF7("1 +- 1"), QStringLiteral("1 + 1"));
    EXPECT_EQ(DecodeUTF7("+ZeVnLIqe-"), QStringLiteral("\u65e5\u672c\u8a9e"));
}
