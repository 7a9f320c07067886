/*
 * Checks how TQZLink writes itself as RVF item lines and reads them back. LinesOf saves one item's
 * lines, and Read feeds lines to ReadRVFLine with a running line number. Tests compare exact lines
 * and round-trip each case through a second object. A sample file holding every kind must reload
 * and save byte for byte, and the embedded picture block is checked when valid and when corrupted.
 */
#include "gfx/TBitmapGraphic.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVFStream.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZTopicDocument.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <set>

using namespace topictest;

namespace {

QByteArrayList LinesOf(const TQZLink& link)
{
    // Saved against an empty TCustomRVData, so only the item's own fields decide the lines.
    rv::TRVFItemLines out;
    link.SaveRVF(out, rv::TCustomRVData());
    return QByteArrayList(out.Lines.begin(), out.Lines.end());
}

void Read(TQZLink& link, const QByteArrayList& lines)
{
    // LineCount is the total, and LineNo advances after each line, as the reader expects.
    rv::TRVFLineContext context;
    context.LineCount = int(lines.size());
    for (const QByteArray& line : lines) {
        link.ReadRVFLine(line, context);
        ++context.LineNo;
    }
}

QByteArray Fixture()
{
    // EXPECT rather than ASSERT, so a missing file reports and yields empty bytes.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/topic/rvf/objects.rvf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(QZLinkRVFTest, ANewObjectWritesItsTextStyleAndKindOnly)
{
    TQZTopicDocument document;
    document.RVData().AddItem(std::make_unique<TQZLink>(&document.RVData(), 0, QString()));
    const QByteArray stream = rv::SaveRVFToBytes(document.RVData(), {});
    // A new object writes only its header line, its text style and its kind.
    EXPECT_TRUE(stream.contains("\r\n-690104 2 0 0 0 0\r\nSTYLE=0\r\nTYPE=0\r\n")) << stream.toStdString();
}

TEST(QZLinkRVFTest, LinesFollowTheFieldsThatAreSet)
{
    rv::TCustomRVData data;
    // DATA is written as four hex digits per character: T=Ab becomes 0054 003D 0041 0062. Padding
    // goes top, right, bottom, left, so QMargins(1, 2, 3, 4) (left 1, top 2, right 3, bottom 4)
    // becomes 2,3,4,1.
    const struct
    {
        const char* Name;
        std::function<void(TQZLink&)> Set;
        QByteArrayList Lines;
    } cases[] = {
        {"DATA as hex",
         [](TQZLink& link) { link.Data.Add(QStringLiteral("T=Ab")); },
         {"STYLE=0", "TYPE=0", "DATA=0054003D00410062"}},
        {"padding top, right, bottom, left",
         [](TQZLink& link) { link.SetPadding(QMargins(1, 2, 3, 4)); },
         {"STYLE=0", "TYPE=0", "PADDING=2,3,4,1"}},
        {"own picture entries stay out",
         [](TQZLink& link) {
             link.SetObjectDisplay(odPicture);
             // The *DEFAULT entry is not written, PIC is, and the default zoom 100 is written as
             // PICZOOM=10000.
             link.SetPictureFile(QStringLiteral("*DEFAULT"), QStringLiteral("x"));
             link.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("a.png"));
         },
         {"STYLE=0", "TYPE=0", "DISPLAY=3", "PIC=a.png", "PICZOOM=10000"}},
        {"custom drawing at zoom 100",
         [](TQZLink& link) {
             // Custom drawing writes WIDTH and HEIGHT instead of a picture zoom.
             link.SetObjectType(otComment);
             link.SetObjectDisplay(odCustomDraw);
         },
         {"STYLE=0", "TYPE=13", "DISPLAY=4", "WIDTH=0", "HEIGHT=0"}},
        {"texts as UTF-8 that never breaks a line",
         [](TQZLink& link) {
             // The ID is written as UTF-8 with space, CR and LF percent-escaped, so it stays on
             // one line; the title is written as hex.
             link.SetID(QStringLiteral("\u03a9 a\r\nb"));
             link.SetTitle(QStringLiteral("\u2713"));
             link.DataExtD = 0.5;
         },
         {"STYLE=0", "TYPE=0", "ID=\xce\xa9%20a%0D%0Ab", "TITLE=2713", "DATAEXTD=0.5"}},
        {"equation borders",
         [](TQZLink& link) {
             // For an equation, spacing and background color are written.
             link.SetObjectType(otMathObject);
             link.Spacing = 2;
             link.BackgroundColor = 0xFF;
         },
         {"STYLE=0", "TYPE=24", "SPACING=2", "BACKGROUNDCOLOR=255"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TQZLink link(&data);
        c.Set(link);
        const QByteArrayList lines = LinesOf(link);
        EXPECT_EQ(lines, c.Lines);
        // The lines read back must save again unchanged.
        TQZLink read(&data);
        Read(read, lines);
        EXPECT_EQ(LinesOf(read), c.Lines);
    }
}

TEST(QZLinkRVFTest, ReadingTakesEveryLineAndOnlyTheBorderKeysIgnoreCase)
{
    rv::TCustomRVData data;
    TQZLink link(&data);
    // STYLE=3 is taken and the later lowercase style=5 ignored, while spacing=4 is taken. A line
    // without "=" is skipped, PADDING=7,x sets only the top, and TYPE=x and PICZOOM=oops keep
    // their defaults.
    Read(link, {"STYLE=3", "spacing=4", "style=5", "no separator", "PADDING=7,x", "DATA=0054003D0041",
                "TYPE=x", "PICZOOM=oops"});
    EXPECT_EQ(link.TextStyleNo(), 3);
    EXPECT_EQ(link.Spacing, 4);
    EXPECT_EQ(link.Padding(), QMargins(0, 7, 0, 0));
    // Looking up a data key ignores case.
    EXPECT_EQ(link.DataValue(QStringLiteral("t")), "A");
    EXPECT_EQ(link.ObjectType(), otTopicLink);
    EXPECT_EQ(link.PictureZoom, 100);
}

TEST(QZLinkRVFTest, TheSampleOfEveryKindReadsBackByteForByte)
{
    const QByteArray fixture = Fixture();
    TQZTopicDocument document;
    rv::LoadRVFFromBytes(document.RVData(), fixture);
    // Saving with the document's RVF options must give the sample's exact bytes.
    EXPECT_EQ(rv::SaveRVFToBytes(document.RVData(), document.RVFOptions), fixture);
    std::set<int> kinds;
    for (rv::TCustomRVItemInfo* item : document.GetFullItemList(QStringLiteral("TQZLink")))
        kinds.insert(static_cast<TQZLink*>(item)->ObjectType());
    // The sample holds otMathObject + 1 distinct kinds.
    EXPECT_EQ(kinds.size(), std::size_t(otMathObject + 1));
}

TEST(QZLinkRVFTest, APictureBlockThatIsNoPictureLeavesNoPicture)
{
    TQZTopicDocument document;
    rv::TCustomRVData& data = document.RVData();
    auto picture = Object(data, otPicture, odPicture);
    picture->SavePicture = true;
    // PREVIEW has an empty file name, so only the saved block can give the picture its 2x2 image.
    picture->SetPictureFile(QStringLiteral("PREVIEW"), QString());
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    picture->CurrentPicture()->SetGraphic(std::make_unique<TBitmapGraphic>(image));
    data.AddItem(std::move(picture));
    // An object that needs no picture list still carries a block.
    auto link = Object(data, otTopicLink);
    link->SavePicture = true;
    data.AddItem(std::move(link));
    QByteArray stream = rv::SaveRVFToBytes(data, document.RVFOptions);
    // The PNG signature shows the image was embedded.
    ASSERT_TRUE(stream.contains("\x89PNG"));

    TQZTopicDocument good;
    rv::LoadRVFFromBytes(good.RVData(), stream);
    const auto* readPicture = static_cast<const TQZLink*>(&good.RVData().GetItem(0));
    ASSERT_NE(readPicture->CurrentPicture(), nullptr);
    EXPECT_EQ(readPicture->CurrentPicture()->Width(), 2);
    // Reading back, the topic link gets no picture list.
    EXPECT_EQ(static_cast<const TQZLink*>(&good.RVData().GetItem(1))->Pictures, nullptr);

    // With a broken signature the picture still exists but is empty, and loading goes on.
    stream.replace("\x89PNG", "\x89XYZ");
    TQZTopicDocument broken;
    rv::LoadRVFFromBytes(broken.RVData(), stream);
    const auto* brokenPicture = static_cast<const TQZLink*>(&broken.RVData().GetItem(0));
    ASSERT_NE(brokenPicture->CurrentPicture(), nullptr);
    EXPECT_TRUE(brokenPicture->CurrentPicture()->Empty());
}

} // namespace
