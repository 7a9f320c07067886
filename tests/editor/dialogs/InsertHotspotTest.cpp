/*
 * Tests of the hotspot editor, built on HotspotEditorFixture, which opens the form on a hotspot
 * list at a zoom and clicks its shapes. Each test checks both sides of the mapping: the stored
 * hotspot rectangle in picture pixels and the shape's geometry in screen pixels, which is zoom
 * times larger. Inserting, dragging, aligning, resizing and deleting are driven through the form's
 * buttons, sizer and keys, and OK is checked for its data validation and its clipping to the
 * picture, which is 200 pixels wide in the OK tests. Two plain tests call ClipHotspotsToPicture
 * and FirstInvalidHotspot directly on a list.
 */
#include "tests/editor/dialogs/HotspotEditorFixture.h"

#include "controls/TBRKSpinEdit.h"
#include "controls/TControlSizer.h"
#include "editor/dialogs/UInsertHotspotValidation.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using InsertHotspotTest = HotspotEditorFixture;

QPoint HotspotPictureOrigin(const TFrmInsertHotspot& AForm)
{
    // Gives the picture's corner relative to the shape layer, so expected shape positions can be
    // built from picture offsets times zoom.
    return AForm.Image->pos() - AForm.ShapeLayer->pos();
}

} // namespace

TEST_F(InsertHotspotTest, InsertsStepTenPixelsTimesZoomFromThePictureCorner)
{
    for (const int zoom : {1, 2, 3}) {
        SCOPED_TRACE(zoom);
        TFrmInsertHotspot& form = Open({}, zoom);
        // ClickBeside comes before each insert, so each new hotspot is placed from the picture
        // corner rather than beside the last one.
        for (int i = 0; i < 3; ++i) {
            ClickBeside();
            QTest::mouseClick(form.BtnTopicLink, Qt::LeftButton);
        }
        ASSERT_EQ(form.Hotspots().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // Each insert adds a 50 by 50 hotspot ten picture pixels further down and right; at
            // zoom 3 the third is stored as (20,20,50,50) and its shape sits 60 screen pixels in
            // with a size of 150 by 150.
            EXPECT_EQ(Pixels(*form.Hotspots()[size_t(i)]), QRect(10 * i, 10 * i, 50, 50));
            EXPECT_EQ(Shape(i).geometry(),
                      QRect(HotspotPictureOrigin(form) + QPoint(10, 10) * zoom * i, QSize(50, 50) * zoom));
            EXPECT_EQ(form.Hotspots()[size_t(i)]->HotspotType, htTopicLink);
        }
        EXPECT_EQ(form.lbSelected->text(), "Topic Link");
    }
}

TEST_F(InsertHotspotTest, AnInsertBesideASelectedHotspotTakesItsSizeAndShape)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(30, 20, 40, 25)));
    list.front()->HotspotStyle = hsEllipse;
    TFrmInsertHotspot& form = Open(list, 2);
    ClickShape(0);
    // Inserted beside the selected (30,20,40,25) ellipse, the new hotspot moves ten pixels right
    // and down to (40,30) and keeps the 40 by 25 size and the ellipse style, but takes the
    // button's link type.
    QTest::mouseClick(form.BtnInternetLink, Qt::LeftButton);
    ASSERT_EQ(form.Hotspots().size(), 2u);
    const TQZRVHotspot& added = *form.Hotspots()[1];
    EXPECT_EQ(Pixels(added), QRect(40, 30, 40, 25));
    EXPECT_EQ(added.HotspotStyle, hsEllipse);
    EXPECT_EQ(added.HotspotType, htInternetLink);
    EXPECT_TRUE(Shape(1).IsEllipse());
    EXPECT_EQ(form.lbSelected->text(), "Internet Link");
}

TEST_F(InsertHotspotTest, DraggingAShapeMovesItsHotspotInPicturePixels)
{
    struct Case
    {
        int Zoom;
        int ScreenPixels;
        int PicturePixels;
    };
    // Screen pixels dragged are divided by the zoom: 20 at zoom 2 and 30 at zoom 3 both move the
    // hotspot by 10, so its left and top go from 10 to 20.
    for (const Case& c : {Case{1, 7, 7}, Case{2, 20, 10}, Case{3, 30, 10}}) {
        SCOPED_TRACE(c.Zoom);
        TQZRVHotspotList list;
        list.push_back(Hotspot(QRect(10, 10, 40, 30)));
        TFrmInsertHotspot& form = Open(list, c.Zoom);
        ClickShape(0);
        TControlSizer& sizer = *form.ControlSizer;
        // A single sizer child means only the clicked shape is grabbed by the drag.
        ASSERT_EQ(sizer.ChildCount(), 1);
        // The drag starts at the shape's centre, mapped into the sizer's coordinates because the
        // sizer receives the mouse events.
        const QPoint start = sizer.mapFromGlobal(Shape(0).mapToGlobal(Shape(0).rect().center()));
        const QPoint end = start + QPoint(c.ScreenPixels, c.ScreenPixels);
        QTest::mousePress(&sizer, Qt::LeftButton, {}, start);
        QTest::mouseMove(&sizer, end);
        QTest::mouseRelease(&sizer, Qt::LeftButton, {}, end);
        const int moved = 10 + c.PicturePixels;
        EXPECT_EQ(Pixels(*form.Hotspots()[0]), QRect(moved, moved, 40, 30));
        EXPECT_EQ(form.edLeft->Value(), moved);
    }
}

TEST_F(InsertHotspotTest, AligningSeveralAtTwoHundredPercentKeepsPicturePixels)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(30, 10, 20, 20)));
    list.push_back(Hotspot(QRect(12, 50, 20, 20)));
    TFrmInsertHotspot& form = Open(list, 2);
    ClickShape(0);
    ClickShape(1, Qt::ShiftModifier);
    EXPECT_EQ(form.lbSelected->text(), "(2 of 2)");
    ASSERT_TRUE(form.BtnAlignV->isEnabled());
    // Vertical alignment gives both hotspots the left 12, and horizontal alignment then gives both
    // the top 10; sizes stay in picture pixels.
    QTest::mouseClick(form.BtnAlignV, Qt::LeftButton);
    EXPECT_EQ(Pixels(*form.Hotspots()[0]), QRect(12, 10, 20, 20));
    EXPECT_EQ(Pixels(*form.Hotspots()[1]), QRect(12, 50, 20, 20));
    QTest::mouseClick(form.BtnAlignH, Qt::LeftButton);
    EXPECT_EQ(Pixels(*form.Hotspots()[1]), QRect(12, 10, 20, 20));

    // Several selected: a new width grows each by the change, in picture pixels.
    form.edWidth->setFocus();
    form.edWidth->selectAll();
    QTest::keyClicks(form.edWidth, "25");
    QTest::keyClick(form.edWidth, Qt::Key_Return);
    EXPECT_EQ(Pixels(*form.Hotspots()[0]), QRect(12, 10, 25, 20));
    // The second hotspot is also 25 picture pixels wide, which shows as 50 screen pixels at zoom
    // 2.
    EXPECT_EQ(Shape(1).width(), 50);
}

TEST_F(InsertHotspotTest, DeleteRemovesTheSelectedHotspots)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(0, 0, 20, 20)));
    list.push_back(Hotspot(QRect(40, 40, 20, 20)));
    TFrmInsertHotspot& form = Open(list);
    ClickShape(1);
    // Delete goes to the sizer, which holds the selection; the remaining hotspot is untouched and
    // the label counts none selected of one.
    QTest::keyClick(form.ControlSizer, Qt::Key_Delete);
    ASSERT_EQ(form.Hotspots().size(), 1u);
    EXPECT_EQ(Pixels(*form.Hotspots()[0]), QRect(0, 0, 20, 20));
    EXPECT_EQ(form.lbSelected->text(), "(None of 1)");
}

TEST_F(InsertHotspotTest, ATopicHotspotOnTheCurrentTopicStoresNoTarget)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(0, 0, 20, 20), htTopicLink, {"T=other", "W=main"}));
    TQZObjectDialogContext context;
    context.TopicID = "intro";
    TFrmInsertHotspot& form = Open(list, 1, context);
    ClickShape(0);
    EXPECT_EQ(form.cbTopicID->currentText(), "other");
    // "INTRO" differs from the current topic "intro" only in case, yet the T line is dropped and
    // only the window line is kept.
    form.cbTopicID->setEditText("INTRO");
    EXPECT_EQ(form.Hotspots()[0]->Data.Text(), "W=main\r\n");
}

TEST_F(InsertHotspotTest, OkStopsAtTheFirstHotspotWithoutData)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(0, 0, 20, 20), htInternetLink));
    list.push_back(Hotspot(QRect(30, 0, 20, 20), htFileLink));
    TFrmInsertHotspot& form = Open(list);
    // Both hotspots lack data, but only the first is reported, by its zero-based index; the dialog
    // stays open with result 0 and that hotspot selected with its address field shown.
    QTest::mouseClick(form.BtnOK, Qt::LeftButton);
    EXPECT_EQ(Messages,
              QStringList{"Data of hotspot #0 is not valid! Please correct the data or delete the hotspot."});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.lbSelected->text(), "Internet Link");
    EXPECT_TRUE(form.EdInternetAddress->isVisible());
}

TEST_F(InsertHotspotTest, AReadOnlyEditorOffersNoOk)
{
    // The fourth argument to Open makes the editor read-only.
    EXPECT_FALSE(Open({}, 1, {}, true).BtnOK->isEnabled());
    EXPECT_TRUE(Open({}, 1, {}, false).BtnOK->isEnabled());
}

TEST_F(InsertHotspotTest, OkCutsHotspotsToThePictureWithAMessage)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(0, 0, 210, 20), htInternetLink, {"T=http://example.com"}));
    TFrmInsertHotspot& form = Open(list);
    QTest::mouseClick(form.BtnOK, Qt::LeftButton);
    // A hotspot 210 wide is cut to the 200 pixel picture width; OK still accepts and reports the
    // change.
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(Pixels(*form.Hotspots()[0]), QRect(0, 0, 200, 20));
    EXPECT_EQ(Messages,
              QStringList{"One or more hotspots were outside the boundaries of the image! The hotspots "
                          "were modified to fit on the image."});
}

TEST(HotspotValidation, ClipsEachHotspotIntoThePicture)
{
    struct Case
    {
        QRect Before;
        QRect After;
    };
    // The picture is 200 by 100. A hotspot that is too wide is cut to the width; one at negative
    // coordinates moves to 0; (190,90,20,20) moves back to (180,80) keeping its size;
    // (50,50,300,80) is cut to width 200 and moves to left 0 and top 20, since 20 + 80 = 100. The
    // result is true just where the rectangle changed.
    const Case cases[] = {
        {QRect(0, 0, 210, 20), QRect(0, 0, 200, 20)},     {QRect(-5, -8, 20, 20), QRect(0, 0, 20, 20)},
        {QRect(190, 90, 20, 20), QRect(180, 80, 20, 20)}, {QRect(50, 50, 300, 80), QRect(0, 20, 200, 80)},
        {QRect(10, 10, 20, 20), QRect(10, 10, 20, 20)},
    };
    for (const Case& c : cases) {
        TQZRVHotspotList list;
        list.push_back(std::make_unique<TQZRVHotspot>());
        TQZRVHotspot& hotspot = *list.front();
        hotspot.Left = c.Before.x();
        hotspot.Top = c.Before.y();
        hotspot.Width = c.Before.width();
        hotspot.Height = c.Before.height();
        EXPECT_EQ(ClipHotspotsToPicture(list, QSize(200, 100)), c.Before != c.After);
        EXPECT_EQ(QRect(hotspot.Left, hotspot.Top, hotspot.Width, hotspot.Height), c.After);
    }
}

TEST(HotspotValidation, NamesTheFirstHotspotWhoseLinkLacksData)
{
    struct Case
    {
        TQZHotspotType Type;
        QString Data;
        bool Valid;
    };
    // Only the second hotspot is filled in, and each expected result is -1 or 1, so the
    // default-constructed first one is never reported. Topic and figure links pass without data;
    // an internet link needs a T line, a file link with only P fails, and a script of blanks
    // fails.
    const Case cases[] = {
        {htTopicLink, "", true},        {htFigureLink, "", true},         {htInternetLink, "", false},
        {htInternetLink, "T=x", true},  {htFileLink, "P=-x", false},      {htFileLink, "T=a.pdf", true},
        {htHTMLScript, " \r\n", false}, {htWinhelpMacro, "Beep()", true},
    };
    for (const Case& c : cases) {
        TQZRVHotspotList list;
        list.push_back(std::make_unique<TQZRVHotspot>());
        list.push_back(std::make_unique<TQZRVHotspot>());
        list[1]->HotspotType = c.Type;
        list[1]->Data.SetText(c.Data);
        EXPECT_EQ(FirstInvalidHotspot(list), c.Valid ? -1 : 1) << c.Data.toStdString();
    }
}

TEST_F(InsertHotspotTest, AnInternetHotspotShowsItsAddressKindAndWindow)
{
    TQZRVHotspotList list;
    list.push_back(Hotspot(QRect(0, 0, 20, 20), htInternetLink, {"T=MAILTO:me@example.com", "W=_TOP"}));
    TFrmInsertHotspot& form = Open(list);
    ClickShape(0);
    // "MAILTO:" selects the e-mail kind and is stripped from the shown address; "_TOP" is shown as
    // "Top frame".
    EXPECT_TRUE(form.rbInternetEmail->isChecked());
    EXPECT_EQ(form.EdInternetAddress->text(), "me@example.com");
    EXPECT_EQ(form.cbInternetWindow->currentText(), "Top frame");
    // The click goes five pixels in at half height, on the radio button's indicator.
    QTest::mouseClick(form.rbInternetWeblink, Qt::LeftButton, {},
                      QPoint(5, form.rbInternetWeblink->height() / 2));
    form.EdInternetAddress->setText("https://example.com");
    form.cbInternetWindow->setCurrentIndex(2);
    // Window entry 2 is written as "_blank", and the web address is written without any prefix.
    EXPECT_EQ(form.Hotspots()[0]->Data.Text(), "T=https://example.com\r\nW=_blank\r\n");
    EXPECT_EQ(Shape(0).toolTip(), "Internet Link\r\n  Address: https://example.com");
}

TEST_F(InsertHotspotTest, AScriptHotspotShowsItsTrimmedScriptAndTakesTheChosenKind)
{
    TQZRVHotspotList list;
    // The script's leading blanks and its two empty lines are not kept: the editor shows the
    // trimmed text and the data keeps it with a single CRLF.
    list.push_back(Hotspot(QRect(0, 0, 20, 20), htHTMLScript, {"  alert(1);", "", ""}));
    TFrmInsertHotspot& form = Open(list);
    ClickShape(0);
    EXPECT_EQ(form.lbSelected->text(), "Script / Macro");
    EXPECT_EQ(form.MeScript->Text(), "alert(1);");
    ASSERT_TRUE(form.rbWinhelpMacro->isVisibleTo(&form));
    QTest::mouseClick(form.rbWinhelpMacro, Qt::LeftButton, {}, QPoint(5, form.rbWinhelpMacro->height() / 2));
    EXPECT_EQ(form.Hotspots()[0]->HotspotType, htWinhelpMacro);
    EXPECT_EQ(form.Hotspots()[0]->Data.Text(), "alert(1);\r\n");
}
