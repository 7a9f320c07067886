/*
 * Tests TPIImage as a container of drawing objects and hotspots. The areas covered are saving and
 * loading its stream format, naming and numbering objects, hit testing, repainting its composite,
 * drawing hotspot frames, and exchanging text with XML files. Saved and Loaded pass a whole image
 * through a TMemoryStream, with flags that choose whether hotspots and objects are read. ReadAll
 * and WriteAll move XML through files in a temporary folder. Objects are handed to AddObject
 * straight after new and are never deleted by the tests themselves.
 */
#include "formats/PIImage.h"
#include "core/delphi/MemoryStream.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using delphi::TMemoryStream;

namespace {

QByteArray Saved(TPIImage& AImage)
{
    TMemoryStream stream;
    AImage.SaveToStream(stream);
    return stream.Memory();
}

std::unique_ptr<TPIImage> Loaded(const QByteArray& ABytes, bool AHotspots = true, bool AObjects = true)
{
    auto image = std::make_unique<TPIImage>(1, 1);
    TMemoryStream stream(ABytes);
    image->LoadFromStream(stream, AHotspots, AObjects);
    return image;
}

QByteArray ReadAll(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& AFileName, const QByteArray& ABytes)
{
    QFile file(AFileName);
    // An ASSERT inside a void helper only returns from that helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

} // namespace

TEST(PIImageTest, AnEmptyImageSavesItsRecordAndTwoZeroCounts)
{
    TPIImage image(4, 3);
    std::vector<std::pair<int, bool>> progress;
    // This records every progress call made during the save.
    image.OnPaintUpdate = [&](TPIImage*, quint16 APercent, bool AFinished) {
        progress.push_back({APercent, AFinished});
    };
    const QByteArray bytes = Saved(image);
    // The first byte is the format version. The TPF0 signature follows, then the class name with
    // its length byte 8.
    EXPECT_EQ(bytes.at(0), '\x01');
    EXPECT_EQ(bytes.mid(1, 13), QByteArray("TPF0\x08TPIImage\x00", 14).left(13));
    // The stream ends with ten zero bytes, which include the two zero counts named in the test.
    EXPECT_EQ(bytes.right(10), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10).right(10));
    // An empty image reports 0 % unfinished and then 100 % finished, with nothing in between.
    EXPECT_EQ(progress, (std::vector<std::pair<int, bool>>{{0, false}, {100, true}}));
    // HotspotsVisible is written after its 15-byte length prefix and is followed by the byte 9. An
    // empty Params list is left out entirely.
    EXPECT_TRUE(bytes.contains("\x0fHotspotsVisible\x09"));
    EXPECT_FALSE(bytes.contains("Params"));

    const auto copy = Loaded(bytes);
    EXPECT_EQ(QSize(copy->Width(), copy->Height()), QSize(4, 3));
    // A freshly loaded image reports no changes, and saving it again reproduces the input.
    EXPECT_FALSE(copy->Changed());
    EXPECT_EQ(Saved(*copy), bytes);
}

TEST(PIImageTest, TheVersionByteDecides)
{
    TPIImage image(2, 2);
    QByteArray bytes = Saved(image);
    // Only the first byte changes: 0 still loads, while 2 is refused with the message below.
    bytes[0] = 0;
    EXPECT_NO_THROW(Loaded(bytes));
    bytes[0] = 2;
    try {
        Loaded(bytes);
        FAIL() << "a newer version must be refused";
    } catch (const EQZException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid image file"));
    }
}

TEST(PIImageTest, LoadingNamesAndNumbersObjects)
{
    TPIImage image(100, 100);
    auto* first = new TPIShapeObject;
    auto* second = new TPIShapeObject;
    auto* hotspot = new TPIHotspot;
    image.AddObject("Shape1", first);
    image.AddObject("Shape1b", second);
    image.AddObject("Hotspot1", hotspot);
    // AddObject numbers objects from 1 in the order they are added, hotspots included.
    EXPECT_EQ(std::tuple(first->ObjectID, second->ObjectID, hotspot->ObjectID), std::tuple(1, 2, 3));
    first->ObjectID = 7;
    // ID 7 is expected to survive loading; 0 is expected to be replaced.
    second->ObjectID = 0;
    // The parameter is not a number, so GetIntParam falls back to its default, 100 below.
    image.Params.Add("Layout.Zoom=abc");
    image.SetIntParam("Layout", "Left", 12);

    // Objects are requested here but hotspots are not.
    const auto copy = Loaded(Saved(image), false, true);
    ASSERT_EQ(copy->ObjectCount(), 2);
    // The one hotspot still loads while objects are on; the last check shows that with both flags
    // off it does not.
    EXPECT_EQ(copy->HotspotCount(), 1) << "the hotspot part lies before the objects";
    EXPECT_EQ(copy->ObjectName(0), "Shape1");
    // Shape1b is renamed Shape2 on load, and DisplayName follows the new name.
    EXPECT_EQ(copy->ObjectName(1), "Shape2");
    EXPECT_EQ(copy->Object(1)->DisplayName(), "Shape2");
    EXPECT_EQ(copy->Object(0)->ObjectID, 7);
    // The fresh ID is at least 8, above the highest loaded ID of 7.
    EXPECT_GE(copy->Object(1)->ObjectID, 8) << "an id of 0 gets a fresh one";
    EXPECT_EQ(copy->GetIntParam("Layout", "Zoom", 100), 100);
    EXPECT_EQ(copy->GetIntParam("Layout", "Left", 0), 12);
    // Each loaded object points back at the image that holds it.
    EXPECT_EQ(copy->Object(0)->Picture, copy.get());

    EXPECT_EQ(Loaded(Saved(image), false, false)->HotspotCount(), 0);
}

TEST(PIImageTest, NewNamesCountOnFromTrailingDigits)
{
    TPIImage image(10, 10);
    image.AddObject("Text", new TPIText);
    image.AddObject("Picture1", new TPIBitmap);
    image.AddObject("Picture2", new TPIBitmap);
    // A free name is kept as proposed. Otherwise the number after the trailing digits, or 1, is
    // used, matched case-insensitively but keeping the proposal's case. For example, Picture1
    // clashes and Picture2 is the highest, so the result is Picture3, and picture2 likewise
    // becomes picture3.
    const struct
    {
        QByteArray proposed;
        QByteArray name;
    } cases[] = {{"Text", "Text1"}, {"Picture1", "Picture3"}, {"Shape7", "Shape7"}, {"picture2", "picture3"}};
    for (const auto& c : cases)
        EXPECT_EQ(image.NewName(c.proposed), c.name) << c.proposed.constData();
}

TEST(PIImageTest, HotspotsWinThePointWhileVisible)
{
    TPIImage image(100, 100);
    auto* text = new TPIText;
    text->SetBounds(10, 10, 50, 50);
    auto* hotspot = new TPIHotspot;
    hotspot->SetBounds(20, 20, 10, 10);
    image.AddObject("Text1", text);
    image.AddObject("Hotspot1", hotspot);
    // A visible hotspot is found before the text under it. Where only the text lies, the text is
    // found, and outside both, nothing.
    EXPECT_EQ(image.GetObjectAt(25, 25), hotspot);
    EXPECT_EQ(image.GetObjectAt(15, 15), text);
    EXPECT_EQ(image.GetObjectAt(5, 5), nullptr);
    // Hidden hotspots are passed over, and so are hidden objects.
    image.SetHotspotsVisible(false);
    EXPECT_EQ(image.GetObjectAt(25, 25), text);
    text->SetVisible(false);
    EXPECT_EQ(image.GetObjectAt(25, 25), nullptr);

    // DeleteObject removes the hotspot. The stack object belongs to no image, so it is ignored and
    // its own scope destroys it.
    image.DeleteObject(hotspot);
    EXPECT_EQ(image.HotspotCount(), 0);
    TPIText stranger;
    image.DeleteObject(&stranger);
    EXPECT_EQ(image.ObjectCount(), 1) << "an object of another image is left alone";
}

TEST(PIImageTest, RepaintFillsTheBackgroundUnlessLocked)
{
    TPIImage image(3, 2);
    // After EndUpdate, the setters below repaint PaintDIB at once.
    image.EndUpdate();
    // Colours keep red in the low byte, so 0x0000FF paints ARGB 0x00ff0000 with alpha 0. A
    // transparent background paints 0.
    image.SetBackgroundcolor(0x0000FF);
    EXPECT_EQ(image.PaintDIB.DIB().pixel(2, 1), 0x00ff0000u) << "red with alpha 0";
    image.SetTransparent(true);
    EXPECT_EQ(image.PaintDIB.DIB().pixel(2, 1), 0u);
    // Between BeginUpdate and EndUpdate the width change does not resize PaintDIB; the Repaint
    // after EndUpdate does.
    image.BeginUpdate();
    image.SetWidth(5);
    EXPECT_EQ(image.PaintDIB.Width(), 3);
    image.EndUpdate();
    image.Repaint();
    EXPECT_EQ(image.PaintDIB.Width(), 5);
}

TEST(PIImageTest, HotspotsAreDrawnDottedAtTheZoom)
{
    TPIImage image(100, 100);
    auto* hotspot = new TPIHotspot;
    hotspot->SetBounds(10, 10, 9, 5);
    image.AddObject("Hotspot1", hotspot);
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The zoom is in percent, so 250 scales every edge by 2.5.
    image.PaintHotspots(painter, 250);
    painter.end();
    // Edges 25, 25, 47.5 -> 48 (halves to even), 37.5 -> 38; right and bottom edges excluded.
    const auto blackIn = [&](int x0, int y0, int x1, int y1) {
        int black = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                black += canvas.pixel(x, y) == qRgb(0, 0, 0);
        return black;
    };
    // A dotted top edge colours some but not all of its 23 pixels.
    EXPECT_GT(blackIn(25, 25, 47, 25), 5);
    EXPECT_LT(blackIn(25, 25, 47, 25), 23) << "dotted";
    EXPECT_GT(blackIn(47, 25, 47, 37), 3);
    EXPECT_GT(blackIn(25, 37, 47, 37), 5);
    // Nothing is drawn beyond the frame on any side, and the inside stays white.
    EXPECT_EQ(blackIn(48, 0, 99, 99) + blackIn(0, 38, 99, 99) + blackIn(0, 0, 24, 99) + blackIn(0, 0, 99, 24),
              0);
    EXPECT_EQ(blackIn(26, 26, 46, 36), 0) << "clear brush";
}

TEST(PIImageTest, TextsGoOutAsXMLAndComeBack)
{
    QTemporaryDir folder;
    TPIImage image(200, 200);
    auto* text = new TPIText;
    text->SetLines({QStringLiteral("Erste Zeile"), QStringLiteral("<zwei> & \u00fc")});
    auto* emptyText = new TPIText;
    auto* button = new TPIButton;
    button->SetCaption(QStringLiteral("OK"));
    image.AddObject("Text1", text);
    image.AddObject("Text2", emptyText);
    image.AddObject("Button1", button);
    image.AddObject("Shape1", new TPIShapeObject);
    const QString exported = folder.filePath(QStringLiteral("texts.xml"));
    // The export holds two textobject entries, though the image has three text-bearing objects and
    // a shape.
    ASSERT_TRUE(image.SaveTextToXML(exported));
    const QByteArray xml = ReadAll(exported);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(xml.contains("<!--Framlet text objects - this file is mainted by Framlet!"));
    EXPECT_EQ(xml.count("<textobject"), 2) << xml.constData();

    // The translation changes both texts and adds entries for a shape and an unknown id; importing
    // it reports 3.
    QByteArray translated = xml;
    translated.replace("Erste Zeile", "First line").replace("OK", "Fine");
    translated.replace("</razovavi>",
                       "<textobject id=\"Shape1\">x</textobject><textobject id=\"Nope\">y</textobject>"
                       "</razovavi>");
    const QString imported = folder.filePath(QStringLiteral("translated.xml"));
    WriteAll(imported, translated);
    EXPECT_EQ(image.LoadTextFromXML(imported), 3);
    // Only the first line changes. The second line, with its XML-special characters and umlaut,
    // survives the round trip.
    EXPECT_EQ(text->Lines(), (QStringList{QStringLiteral("First line"), QStringLiteral("<zwei> & \u00fc")}));
    EXPECT_EQ(button->Caption(), QStringLiteral("Fine"));

    // A root element other than razovavi is refused with -1 and leaves the texts as they were.
    WriteAll(imported, "<other><textobject id=\"Text1\">x</textobject></other>");
    EXPECT_EQ(image.LoadTextFromXML(imported), -1);
    EXPECT_EQ(text->Lines().first(), QStringLiteral("First line"));
}

TEST(PIImageTest, TextImportRefusesDTDsEntitiesAndHugeFiles)
{
    QTemporaryDir folder;
    TPIImage image(10, 10);
    auto* text = new TPIText;
    image.AddObject("Text1", text);
    const QString path = folder.filePath(QStringLiteral("in.xml"));
    // Each of these must throw EQZException before any text changes: a DTD with an internal
    // entity, an external DTD, an undeclared entity, and a 17 MiB file.
    const QByteArray cases[] = {
        "<!DOCTYPE razovavi [<!ENTITY x \"boom\">]><razovavi><textobject "
        "id=\"Text1\">&x;</textobject></razovavi>",
        "<!DOCTYPE razovavi SYSTEM \"file:///etc/passwd\"><razovavi/>",
        "<razovavi><textobject id=\"Text1\">&undeclared;</textobject></razovavi>",
        "<razovavi>" + QByteArray(17 * 1024 * 1024, ' ') + "</razovavi>",
    };
    for (const QByteArray& xml : cases) {
        WriteAll(path, xml);
        EXPECT_THROW(image.LoadTextFromXML(path), EQZException) << xml.left(60).constData();
        EXPECT_TRUE(text->Lines().isEmpty());
    }
    // The five predefined XML entities still decode.
    WriteAll(path, "<razovavi><textobject id=\"Text1\">&lt;&amp;&gt;&quot;&apos;</textobject></razovavi>");
    EXPECT_EQ(image.LoadTextFromXML(path), 1);
    EXPECT_EQ(text->Lines(), QStringList{QStringLiteral("<&>\"'")});
}
