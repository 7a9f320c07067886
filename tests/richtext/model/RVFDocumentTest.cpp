/*
 * Checks the RVF round trip. SaveRVFToBytes writes a TCustomRVData under a TRVFOptions set,
 * LoadRVFFromBytes and InsertRVFFromBytes read the result back, and EncodeRVFString and
 * DecodeRVFString turn a single string into one token. Several tests save, load and save again and
 * then compare the bytes. The corrupt-input tests edit a good stream in place and expect ERVFError
 * with the target document left as it was.
 */
#include "RVSampleDocument.h"

#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVFStream.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

QByteArray SaveSample(TRVFOptions options)
{
    TRVDocument document;
    BuildSampleDocument(document);
    return SaveRVFToBytes(document.Data(), options);
}

// These are the default options without rvfoSaveBinary. The round trip runs with both sets, so
// every block must reload in either form.
TRVFOptions WithoutBinary()
{
    TRVFOptions options = DefaultRVFOptions();
    options.Exclude(rvfoSaveBinary);
    return options;
}

} // namespace

TEST(RVFDocumentTest, EveryItemKindRoundTripsByteForByte)
{
    for (const TRVFOptions options : {DefaultRVFOptions(), WithoutBinary()}) {
        const QByteArray first = SaveSample(options);
        TRVDocument loaded;
        LoadRVFFromBytes(loaded.Data(), first);
        // Saving what was just loaded must give the same bytes, so any field that is written but
        // read back differently fails here.
        EXPECT_EQ(SaveRVFToBytes(loaded.Data(), options), first);
    }
}

TEST(RVFDocumentTest, LoadedDocumentKeepsItemsTablesAndProperties)
{
    TRVDocument loaded;
    LoadRVFFromBytes(loaded.Data(), SaveSample(DefaultRVFOptions()));
    const TCustomRVData& data = loaded.Data();

    ASSERT_EQ(data.ItemCount(), 10);
    EXPECT_EQ(data.GetItemText(1), QStringLiteral("Grüße → ∑"));
    EXPECT_EQ(data.GetItemTag(1), QStringLiteral("TYPE=1\x1b"
                                                 "DATA=a b"));
    const auto& picture = dynamic_cast<const TRVGraphicItemInfo&>(data.GetItem(5));
    // The length 16 is passed because the literal holds zero bytes. Without it the array would end
    // at the first zero.
    EXPECT_EQ(picture.ImageData, QByteArray("\x89PNG\r\n\x1a\n\0\0binary", 16));
    const auto& object = dynamic_cast<const TTestObjectItem&>(data.GetItem(7));
    EXPECT_EQ(object.Caption, QStringLiteral("Custom object"));
    EXPECT_EQ(object.Payload.size(), 300);

    const auto& table = dynamic_cast<const TRVTableItemInfo&>(data.GetItem(8));
    EXPECT_EQ(table.BestWidth, -80);
    EXPECT_EQ(table.Cells(1, 1)->ColSpan, 2);
    EXPECT_EQ(table.Cells(1, 1)->Rotation, rvrot90);
    // Cell (1,1) spans two columns, and the test expects (2,2), which lies under the merge, to
    // hold no cell.
    EXPECT_EQ(table.Cells(2, 2), nullptr);
    const auto& nested = dynamic_cast<const TRVTableItemInfo&>(table.Cells(2, 0)->GetItem(1));
    EXPECT_EQ(nested.Cells(0, 1)->GetItemText(0), QStringLiteral("deep"));
    EXPECT_EQ(nested.Cells(0, 1)->GetParentData(), table.Cells(2, 0));

    ASSERT_TRUE(data.GetItem(9).Checkpoint);
    EXPECT_EQ(data.GetItem(9).Checkpoint->Name, QStringLiteral("end mark"));
    EXPECT_EQ(data.DocProperties(), QStringList{QStringLiteral("Title=Sample")});
    EXPECT_EQ(data.DocumentPixelsPerInch(), 144);
    EXPECT_TRUE(data.UseCustomPPI());
    EXPECT_EQ(loaded.Style().TextStyles()[1].FontName, QStringLiteral("Liberation Serif"));
}

TEST(RVFDocumentTest, OptionsLeaveOutBodiesStylesAndProperties)
{
    // A default-constructed TRVFOptions has no flags, so styles, document properties and binary
    // blocks are all left out. The 300-byte payload then appears as 600 hex digits.
    TRVFOptions options;
    const QByteArray bytes = SaveSample(options);
    EXPECT_FALSE(bytes.contains("TEXTSTYLES"));
    EXPECT_FALSE(bytes.contains("DOCPROPS"));
    EXPECT_FALSE(bytes.contains("binary"));
    // The custom item's block has no option of its own; it goes as hex.
    EXPECT_TRUE(bytes.contains(QByteArray(300, '\x7f').toHex()));

    TRVFOptions keepProperties = DefaultRVFOptions();
    // Loading without rvfoLoadDocProperties leaves the properties empty, and the test expects the
    // pixels per inch to read 96 instead of the saved 144.
    keepProperties.Exclude(rvfoLoadDocProperties);
    TRVDocument loaded;
    LoadRVFFromBytes(loaded.Data(), SaveSample(DefaultRVFOptions()), keepProperties);
    EXPECT_TRUE(loaded.Data().DocProperties().isEmpty());
    EXPECT_EQ(loaded.Data().DocumentPixelsPerInch(), 96);
}

TEST(RVFDocumentTest, ItemRangeCutsTheOuterTextItems)
{
    TRVDocument document;
    document.Data().AddNL(QStringLiteral("abcdef"), 0, 0);
    document.Data().AddNL(QStringLiteral("ghijkl"), 0, 0);
    document.Data().AddNL(QStringLiteral("mnopqr"), 0, 0);

    // The range starts at offset 4 in item 0 and ends at offset 2 in item 1. So "abcdef" loses its
    // first 4 characters, "ghijkl" keeps its first 2, and "mnopqr" lies outside the range.
    const QByteArray part = SaveRVFToBytes(document.Data(), DefaultRVFOptions(), TRVFRange{0, 4, 1, 2});
    TRVDocument loaded;
    LoadRVFFromBytes(loaded.Data(), part);

    ASSERT_EQ(loaded.Data().ItemCount(), 2);
    EXPECT_EQ(loaded.Data().GetItemText(0), QStringLiteral("ef"));
    EXPECT_EQ(loaded.Data().GetItemText(1), QStringLiteral("gh"));
}

TEST(RVFDocumentTest, InsertMergesEqualStylesAndAppendsNewOnes)
{
    TRVDocument source;
    TFontInfo red;
    red.Color = RGBColor(255, 0, 0);
    source.Style().TextStyles().Add().Assign(red);
    source.Data().AddNL(QStringLiteral("default"), 0, 0);
    source.Data().AddNL(QStringLiteral("red"), 1, 0);

    TRVDocument target;
    TFontInfo green;
    green.Color = RGBColor(0, 255, 0);
    target.Style().TextStyles().Add().Assign(green);
    target.Data().AddNL(QStringLiteral("target"), 1, 0);

    const int inserted =
        InsertRVFFromBytes(target.Data(), 0, SaveRVFToBytes(source.Data(), DefaultRVFOptions()));

    // The source styles are default and red; the target styles are default and green. The
    // "default" item matches target style 0 and keeps it. Red has no match, so it is appended as
    // style 2. The target's own item moves to index 2 and keeps style 1.
    EXPECT_EQ(inserted, 2);
    ASSERT_EQ(target.Style().TextStyles().Count(), 3);
    EXPECT_EQ(target.Data().GetItemStyle(0), 0);
    EXPECT_EQ(target.Data().GetItemStyle(1), 2);
    EXPECT_EQ(target.Style().TextStyles()[2].Color, RGBColor(255, 0, 0));
    EXPECT_EQ(target.Data().GetItemStyle(2), 1);
}

TEST(RVFDocumentTest, CorruptStreamsFailWithAnErrorAndLeaveTheDocument)
{
    const QByteArray good = SaveSample(DefaultRVFOptions());
    QByteArray oversized = good;
    // The four bytes just before the picture data are overwritten, so the declared block length is
    // far larger than the stream.
    const qsizetype block = oversized.indexOf("\x89PNG") - 4;
    oversized.replace(block, 4, QByteArray("\xff\xff\xff\x0f", 4));
    QByteArray unknownKind = good;
    // Gives an item a kind number that no registered class answers to.
    unknownKind.replace("\r\n-777 ", "\r\n-4242 ");
    QByteArray badMerge = good;
    badMerge.replace("\r\n1 2 2 ", "\r\n1 3 2 ");
    QByteArray badStyle = good;
    // Changes the number on the line before the "Plain" text from 0 to 9. The case expects this to
    // be read as a text style that the saved list lacks.
    badStyle.replace("\r\n0 1 0 0 0 0\r\nPlain", "\r\n9 1 0 0 0 0\r\nPlain");

    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no signature", QByteArray("hello\r\n")},
        {"truncated", good.left(good.size() / 2)},
        {"truncated in a block", good.left(good.indexOf("\x89PNG") + 3)},
        {"oversized binary length", oversized},
        {"unknown item number", unknownKind},
        {"merge out of the table", badMerge},
        {"missing text style", badStyle},
        {"trailing bytes", good + "1\r\n"},
    };
    for (const auto& entry : cases) {
        // Each edit must actually change the stream; a pattern that no longer matches would
        // quietly test the good bytes instead.
        ASSERT_NE(entry.bytes, good) << entry.name;
        TRVDocument document;
        document.Data().AddNL(QStringLiteral("kept"), 0, 0);
        // Every failure throws ERVFError and leaves the item already in the document untouched, so
        // a load is all or nothing.
        EXPECT_THROW(LoadRVFFromBytes(document.Data(), entry.bytes), ERVFError) << entry.name;
        ASSERT_EQ(document.Data().ItemCount(), 1) << entry.name;
        EXPECT_EQ(document.Data().GetItemText(0), QStringLiteral("kept")) << entry.name;
    }
}

TEST(RVFDocumentTest, StringEncodingKeepsOneTokenPerString)
{
    const QString text = QStringLiteral("a b%\r\n\x1b ü");
    const QByteArray token = EncodeRVFString(text);
    // Spaces and line breaks are encoded away, so one string stays one space-separated token.
    EXPECT_FALSE(token.contains(' '));
    EXPECT_FALSE(token.contains('\n'));
    EXPECT_EQ(DecodeRVFString(token), text);
    EXPECT_EQ(DecodeRVFString(EncodeRVFString(QString())), QString());
    // A token ending in a cut-off % escape throws instead of decoding.
    EXPECT_THROW(DecodeRVFString("ab%4"), ERVFError);
}

TEST(RVFDocumentTest, CustomItemFailureFailsOnlyTheStream)
{
    class TFailingItem : public TRVTextItemInfo
    {
    public:
        // A text item with its own kind number, -778, whose line reader always throws
        // EConvertError.
        TFailingItem() : TRVTextItemInfo(0) { StyleNo = -778; }
        QString ClassName() const override { return QStringLiteral("TFailingItem"); }
        void ReadRVFLine(const QByteArray&, TRVFLineContext&) override
        {
            throw EConvertError(QStringLiteral("bad"));
        }
    };
    RegisterItemClass(-778, [](TCustomRVData*) { return std::make_unique<TFailingItem>(); });
    TRVDocument document;
    document.Data().AddItem(std::make_unique<TFailingItem>());
    const QByteArray bytes = SaveRVFToBytes(document.Data(), DefaultRVFOptions());

    TRVDocument loaded;
    // The EConvertError thrown by the item's reader reaches the caller as ERVFError.
    EXPECT_THROW(LoadRVFFromBytes(loaded.Data(), bytes), ERVFError);
}
