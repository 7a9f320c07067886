/*
 * Tests the print layout objects: their placement in layout and device units, label justification
 * and word wrapping, picture and shape geometry, PDF merging, and the class registry with its
 * stored properties. Drawing runs a callback on a recording paint device and returns the recorded
 * lines, so tests can check the TEXT, IMAGE and ELLIPSE commands that painting produced. The test
 * that turns the GDI+ switch on turns it off again at the end, so later tests start from the
 * default.
 */
#include "gfx/RecordingPaintDevice.h"
#include "topic/QZMergePDF.h"
#include "topic/QZPrintClasses.h"
#include "topic/QZPrintImage.h"
#include "topic/QZPrintLabel.h"
#include "topic/QZPrintShape.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Remembers where it was asked to draw.
class TRecordedObject : public TQZPrintObject
{
public:
    QString ClassName() const override { return QStringLiteral("TRecordedObject"); }
    int PaintToCanvas(QPainter&, const QRect& aRect, bool, bool) override
    {
        // Keeps the device rectangle so the test can check the conversion from layout units.
        Drawn = aRect;
        return 0;
    }
    QRect Drawn;
};

QStringList Drawing(const std::function<void(QPainter&)>& draw, int ppi = 96)
{
    // The painter is closed at the end of the inner block, before Lines() is read, so every
    // command has been recorded.
    TRecordingPaintDevice device(QSize(2000, 2000), ppi);
    {
        QPainter painter(&device);
        draw(painter);
    }
    return device.Lines();
}

TEST(QZPrintObjectsTest, LayoutUnitsPlaceObjectsOnTheLayoutAndTheDevice)
{
    TRecordedObject object;
    // The tw values count 14400 per inch, as the numbers show: left 14400 is 96 layout pixels and
    // 600 device pixels at 600 ppi; height 1440 is 9.6 layout pixels, rounded to 10, and 60 device
    // pixels.
    object.SettwLeft(14400);
    object.SettwWidth(7200);
    object.SettwHeight(1440);
    EXPECT_EQ(object.BoundsRect(), QRect(96, 0, 48, 10));
    Drawing([&](QPainter& painter) { object.Print(painter, 0, 0); }, 600);
    EXPECT_EQ(object.Drawn.left(), 600);
    EXPECT_EQ(object.Drawn.right() + 1, 900);
    EXPECT_EQ(object.Drawn.height(), 60);

    // A width of 0 still gives a rectangle one pixel wide, and top 20 becomes 20 × 150 = 3000 in
    // tw units.
    object.SetBounds(10, 20, 0, 30);
    EXPECT_EQ(object.BoundsRect().width(), 1);
    EXPECT_EQ(object.twTop(), 3000);
}

TEST(QZPrintObjectsTest, AJustifiedLabelFillsTheGapWithItsLeader)
{
    TQZPrintLabel label;
    // With JustifyText the dot leader is drawn as a separate run widened to fill the 400 pixel
    // line, so there are two TEXT commands: the words at x 0, then at least ten dots before the
    // page number.
    label.Caption = QStringLiteral("Chapter 1 ..... 7");
    label.JustifyText = true;
    const QStringList texts = Drawing([&](QPainter& painter) {
                                  label.PaintToCanvas(painter, QRect(0, 0, 400, 30), true, false);
                              }).filter(QStringLiteral("TEXT"));
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("TEXT 0 "))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"Chapter 1 \"")));
    EXPECT_TRUE(texts[1].contains(QRegularExpression(QStringLiteral("\"\\.{10,} 7\""))));
}

TEST(QZPrintObjectsTest, WrappingBreaksLongWordsAndEndsForCharactersOfNoWidth)
{
    // Measuring by character count makes the width limit of 4 mean four characters.
    const auto characters = [](const QString& text) {
        return int(text.size());
    };
    // A word longer than the width is cut into four-character pieces; short words stay whole.
    EXPECT_EQ(TQZPrintLabel::WrapText(QStringLiteral("ab cdefghij k"), 4, characters),
              (QStringList{QStringLiteral("ab"), QStringLiteral("cdef"), QStringLiteral("ghij"),
                           QStringLiteral("k")}));
    // A CR LF pair ends a line and leaves no empty line in between.
    EXPECT_EQ(TQZPrintLabel::WrapText(QStringLiteral("one\r\ntwo"), 10, characters),
              (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    const auto nothingFits = [](const QString& text) {
        return text.isEmpty() ? 0 : 100;
    };
    // When not even one character fits, the word is kept whole on one line rather than being
    // dropped or split forever.
    EXPECT_EQ(TQZPrintLabel::WrapText(QStringLiteral("word"), 4, nothingFits),
              QStringList{QStringLiteral("word")});
    const auto noWidth = [](const QString&) {
        return 0;
    };
    // With zero width everything fits, so the text stays on one line.
    EXPECT_EQ(TQZPrintLabel::WrapText(QStringLiteral("a b"), 4, noWidth), QStringList{QStringLiteral("a b")});
}

TEST(QZPrintObjectsTest, PicturesArePlacedByTheirDrawMode)
{
    // A 200 by 100 picture in a 100 by 100 box: the ratio modes scale by 0.5 to 100 by 50, either
    // centred at y 25 or kept at the top; fill scales by 1 to cover the box and centres the
    // overflow at x -50; draw-centre keeps the actual size, which here gives the same rectangle;
    // stretch takes the box.
    const QRect target(0, 0, 100, 100);
    const QSize picture(200, 100);
    EXPECT_EQ(TQZPrintImage::PlacePicture(dmStretchRatioCenter, picture, target), QRect(0, 25, 100, 50));
    EXPECT_EQ(TQZPrintImage::PlacePicture(dmStretchRatio, picture, target), QRect(0, 0, 100, 50));
    EXPECT_EQ(TQZPrintImage::PlacePicture(dmFill, picture, target), QRect(-50, 0, 200, 100));
    EXPECT_EQ(TQZPrintImage::PlacePicture(dmDrawCenter, picture, target), QRect(-50, 0, 200, 100));
    EXPECT_EQ(TQZPrintImage::PlacePicture(dmStretch, picture, target), target);
}

TEST(QZPrintObjectsTest, ACircleIsCentredInItsBox)
{
    TQZPrintShape shape;
    shape.Shape = stCircle;
    // In a 100 by 50 box the circle's diameter is the shorter side, 50, so its left edge is (100 -
    // 50) / 2 = 25.
    const QStringList lines =
        Drawing([&](QPainter& painter) { shape.PaintToCanvas(painter, QRect(0, 0, 100, 50), true, false); });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ELLIPSE 25 0 5"))) << lines[0].toStdString();
}

TEST(QZPrintObjectsTest, MergedPDFsListTheirPagesAndPreviewOnlyPagesThatExist)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("letter.pdf"));
    {
        // Two newPage calls after the first page give a three-page Letter file.
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        writer.newPage();
        writer.newPage();
    }
    TQZMergePDF merge;
    // Without a source, and with a missing file, the page list falls back to page 1.
    EXPECT_EQ(merge.Pages(), QList<qint32>{1});
    merge.SetSource(folder.filePath(QStringLiteral("missing.pdf")));
    EXPECT_FALSE(merge.PDF());
    EXPECT_EQ(merge.Pages(), QList<qint32>{1});
    merge.SetSource(file);
    EXPECT_EQ(merge.Pages(), (QList<qint32>{1, 2, 3}));
    // The range is not clipped to the file's three pages, so pages 4 and 5 are listed too.
    merge.SetPageRange(QStringLiteral("1,3-5"));
    EXPECT_EQ(merge.Pages(), (QList<qint32>{1, 3, 4, 5}));

    const auto paint = [&] {
        return Drawing(
            [&](QPainter& painter) { merge.PaintToCanvas(painter, QRect(0, 0, 816, 1056), true, false); });
    };
    // With the GDI+ switch off the placeholder paints nothing.
    EXPECT_TRUE(paint().isEmpty());
    SetQZPrintUseGDIPlus(true);
    const QString text = paint().filter(QStringLiteral("TEXT")).join('\n');
    // The caption counts the four listed pages and reports the Letter size as 8.50 by 11.00
    // inches.
    EXPECT_TRUE(text.contains(QStringLiteral("Merge 4 pages of PDF file: ")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("This page will be printed at its actual size of 8.50 x 11.00 inch.")));
    EXPECT_FALSE(paint().filter(QStringLiteral("IMAGE")).isEmpty());
    // Page 5 does not exist in the file, so no preview image is drawn.
    merge.SetPageRange(QStringLiteral("5"));
    EXPECT_TRUE(paint().filter(QStringLiteral("IMAGE")).isEmpty());
    SetQZPrintUseGDIPlus(false);
}

TEST(QZPrintObjectsTest, TheRegistryKnowsTheClassesAndTheirDefaults)
{
    // Each registered class must create an object that reports its own class name.
    for (const char* name : {"TQZPrintLabel", "TQZPrintShape", "TQZPrintImage", "TQZPrintTopic",
                             "TQZPrintSnippet", "TQZMergePDF"}) {
        const TQZPrintClass* printClass = FindQZPrintClass(QString::fromLatin1(name));
        ASSERT_TRUE(printClass) << name;
        EXPECT_EQ(printClass->Create(nullptr)->ClassName(), QString::fromLatin1(name));
    }
    TQZPrintLabel label;
    label.SetBounds(0, 0, 100, 24);
    // After SetBounds(0, 0, 100, 24) only two of the label's properties are stored, with twWidth
    // first.
    std::vector<std::pair<QString, QVariant>> stored = StoredQZPrintProperties(label);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].first, QStringLiteral("twWidth"));
    label.Caption = QStringLiteral("Title");
    // The lookup by class name ignores case.
    const TQZPrintClass* printClass = FindQZPrintClass(QStringLiteral("tqzprintlabel"));
    auto copy = printClass->Create(nullptr);
    // Copies the stored values onto a fresh label through the registry's published setters,
    // matching them by name.
    for (const auto& [name, value] : StoredQZPrintProperties(label))
        for (const TQZPublishedProperty& property : printClass->Properties)
            if (property.Name == name)
                property.Set(*copy, value);
    EXPECT_EQ(static_cast<TQZPrintLabel&>(*copy).Caption, QStringLiteral("Title"));
}

} // namespace
