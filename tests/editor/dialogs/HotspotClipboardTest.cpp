/*
 * Checks copying, cutting and pasting hotspots in the hotspot editor through the clipboard's
 * private format. That format's payload is a run of length-prefixed UTF-16LE records, each holding
 * tab-separated KEY=value fields. HotspotClipboardRecord builds such records, so tests can compare
 * what Ctrl+C wrote or feed crafted data to Ctrl+V, and PutHotspotsOnClipboard places raw bytes
 * under that format. Every test opens the editor through the fixture, selects with clicks and
 * drives the clipboard with key presses sent to the form.
 */
#include "tests/editor/dialogs/HotspotEditorFixture.h"

#include "controls/QZHotspotClipboard.h"
#include "controls/TControlSizer.h"
#include "editor/dialogs/UInsertHotspotView.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QtEndian>

namespace {

using HotspotClipboardTest = HotspotEditorFixture;

const QString kHotspotFormat = QStringLiteral("Quorvex5_HotspotClipboardData");

// One record as the clipboard carries it: the byte length, little-endian, then UTF-16LE.
QByteArray HotspotClipboardRecord(const QString& AText)
{
    // Four zero bytes reserve room for the prefix, which the next line overwrites.
    QByteArray record(4, '\0');
    // The prefix counts bytes, not characters: each QChar takes two, so "ab" gives 4, and the
    // whole record is 4 + 4 = 8 bytes.
    qToLittleEndian<qint32>(qint32(AText.size() * 2), record.data());
    for (const QChar c : AText) {
        // Low byte first, then high byte, which is the little-endian order of the record's text.
        record.append(char(c.unicode() & 0xFF));
        record.append(char(c.unicode() >> 8));
    }
    return record;
}

// The two hotspots of the picture in the objects topic.
TQZRVHotspotList TwoClipboardHotspots()
{
    // The first hotspot is a topic link with a title and two data lines; the second is an ellipse
    // internet link with no title, so the copied records differ in which fields they hold.
    TQZRVHotspotList list;
    list.push_back(HotspotEditorFixture::Hotspot(QRect(10, 10, 100, 50), htTopicLink, {"T=target", "A=t1"}));
    list.back()->Title = "First";
    list.push_back(
        HotspotEditorFixture::Hotspot(QRect(200, 100, 120, 80), htInternetLink, {"T=http://example.com"}));
    list.back()->HotspotStyle = hsEllipse;
    return list;
}

void PutHotspotsOnClipboard(const QByteArray& AData)
{
    // The clipboard takes ownership of the QMimeData given to setMimeData, so it is created with
    // new and not deleted here.
    auto* data = new QMimeData;
    data->setData(kHotspotFormat, AData);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST_F(HotspotClipboardTest, CopyWritesTheSelectedHotspotsInSelectionOrder)
{
    PictureSize = QSize(640, 400);
    TFrmInsertHotspot& form = Open(TwoClipboardHotspots());
    ClickShape(0);
    // Shift-click adds the second shape, so both are selected, the first one chosen first.
    ClickShape(1, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    // Fields follow in the order L, T, W, H in pixels, then TYPE, STYLE, TITLE and one DATA per
    // data line; the second record has no TITLE because its title is empty, and its STYLE is 1 for
    // the ellipse.
    const QByteArray expected =
        HotspotClipboardRecord(
            "L=10\tT=10\tW=100\tH=50\tTYPE=0\tSTYLE=0\tTITLE=First\tDATA=T=target\tDATA=A=t1") +
        HotspotClipboardRecord("L=200\tT=100\tW=120\tH=80\tTYPE=1\tSTYLE=1\tDATA=T=http://example.com");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(kHotspotFormat), expected);
    // The fixture written from the byte layout by a script holds the same bytes.
    QFile written(LINGROVE_TEST_DATA "/editor/dialogs/objects/two_hotspots.bin");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
}

TEST_F(HotspotClipboardTest, PastedHotspotsLieTwentyPixelsRightAndDown)
{
    PictureSize = QSize(640, 400);
    TFrmInsertHotspot& form = Open(TwoClipboardHotspots());
    ClickShape(0);
    ClickShape(1, Qt::ShiftModifier);
    // Cut removes both hotspots from the form while leaving them on the clipboard.
    QTest::keyClick(&form, Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(form.Hotspots().empty());
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    // The second paste is not moved any further: the loop expects every copy, from either paste,
    // at the original position plus (20, 20) pixels.
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form.Hotspots().size(), 4u);
    const TQZRVHotspotList originals = TwoClipboardHotspots();
    // Indices 0 and 2 come from the first original and 1 and 3 from the second, since each paste
    // appends both records in order.
    for (size_t i = 0; i < 4; ++i) {
        const TQZRVHotspot& pasted = *form.Hotspots()[i];
        const TQZRVHotspot& original = *originals[i % 2];
        EXPECT_EQ(Pixels(pasted), Pixels(original).translated(20, 20));
        EXPECT_EQ(pasted.HotspotType, original.HotspotType);
        EXPECT_EQ(pasted.HotspotStyle, original.HotspotStyle);
        EXPECT_EQ(pasted.Title, original.Title);
        EXPECT_EQ(pasted.Data.Text(), original.Data.Text());
        EXPECT_EQ(Shape(int(i)).IsEllipse(), original.HotspotStyle == hsEllipse);
    }
    // After both pastes the sizer is expected to hold exactly one child.
    EXPECT_EQ(form.ControlSizer->ChildCount(), 1);
}

TEST_F(HotspotClipboardTest, PasteTakesAThousandRecordsAndOneMebibyteAtMost)
{
    struct Case
    {
        QByteArray Data;
        size_t Pasted;
    };
    // A record with only geometry and type fields, enough for one hotspot.
    const QByteArray small = HotspotClipboardRecord("L=1\tT=1\tW=5\tH=5\tTYPE=0\tSTYLE=0\t");
    // Each large record holds 307207 characters, so 614414 bytes of text plus the 4-byte prefix;
    // one fits under 1 MiB (1048576 bytes), but two together come to 1228836 bytes, past that
    // limit, and this case expects a single hotspot.
    const QByteArray large = HotspotClipboardRecord("TITLE=" + QString(300 * 1024, u'x') + "\t");
    // 1001 small records exceed the thousand-record limit by one, and exactly 1000 are expected to
    // be pasted.
    const Case cases[] = {
        {small.repeated(1001), 1000},
        {large + large + small, 1},
        {HotspotClipboardRecord(QString()) + small, 1},
    };
    for (const Case& c : cases) {
        // A fresh editor with no hotspots for each case, so every count starts at zero.
        TFrmInsertHotspot& form = Open({});
        PutHotspotsOnClipboard(c.Data);
        // Clicking the margin keeps focus away from any text field, so Ctrl+V goes to the hotspot
        // paste.
        ClickBeside();
        QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.Hotspots().size(), c.Pasted);
    }
}

TEST_F(HotspotClipboardTest, AFocusedFieldPastesText)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(0, 0, 20, 20), htInternetLink, {"T=http://a"}));
    TFrmInsertHotspot& form = Open(list);
    ClickShape(0);
    // With the title field focused, Ctrl+V pastes plain text even though the clipboard also
    // carries hotspot records.
    form.EdTitle->setFocus();
    auto* both = new QMimeData;
    both->setText("Tip");
    both->setData(kHotspotFormat, HotspotClipboardRecord("L=1\tT=1\tW=5\tH=5\tTYPE=0\tSTYLE=0\t"));
    QGuiApplication::clipboard()->setMimeData(both);
    QTest::keyClick(form.EdTitle, Qt::Key_V, Qt::ControlModifier);
    // No hotspot is added, and the pasted text becomes the selected hotspot's title at once.
    EXPECT_EQ(form.Hotspots().size(), 1u);
    EXPECT_EQ(form.Hotspots()[0]->Title, "Tip");
}
