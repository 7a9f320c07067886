/*
 * Tests items that are not plain text. A control item gets its widget from a factory registered by
 * class name, and the widget is kept on the item's rectangle through layout, deletion and undo. A
 * picture's resize handle is dragged with the mouse. Nested BeginUpdate/EndUpdate holds back
 * layout and SelectionChanged. Picture builds the PNG bytes a picture item takes as image data.
 */
#include "EditorTestFixture.h"

#include "richtext/model/RVRectItem.h"
#include "richtext/view/ControlWidgetHost.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

using namespace rv;

namespace {

// Encodes a solid image of the given size as PNG, so a picture item has real data whose natural
// size the layout reads (40 x 30 below).
QByteArray Picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(EditorTest, AControlItemShowsItsWidgetAndTheWidgetMovesWithItsLine)
{
    // The factory gets the item and the parent to build into; the label shows the item's
    // ControlState bytes, so the test can tell the widget belongs to this item.
    RegisterControlWidgetFactory(QStringLiteral("TestLabel"), [](TCustomRVItemInfo& item, QWidget* parent) {
        auto* label = new QLabel(parent);
        label->setText(QString::fromUtf8(static_cast<TRVControlItemInfo&>(item).ControlState));
        return label;
    });
    Load({QStringLiteral("before ")});
    auto control = std::make_unique<TRVControlItemInfo>();
    control->ControlClass = QStringLiteral("TestLabel");
    control->ControlState = "hosted";
    control->Width = 60;
    control->Height = 20;
    // rvioSameAsPrev keeps the control on the line of "before " instead of a new paragraph, so
    // text inserted before it moves it right.
    control->ItemOptions.Include(rvioSameAsPrev);
    // The reference is taken before the unique_ptr moves into the document, which then owns the
    // item; ControlWidget is looked up by this item.
    const TRVControlItemInfo& item = *control;
    View.RVData().AddItem(std::move(control));
    View.Format();

    auto* label = qobject_cast<QLabel*>(View.ControlWidget(item));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("hosted"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->geometry(), View.GetItemClientRect(View.RVData(), 1));
    const int left = label->x();

    // Offset 1 of item 0 is the start of the line, so the inserted text lies before the control.
    View.SetSelectionBounds(0, 1, 0, 1);
    ASSERT_TRUE(View.InsertText(QStringLiteral("more text ")));
    EXPECT_GT(label->x(), left);
    EXPECT_EQ(label->geometry(), View.GetItemClientRect(View.RVData(), 1));

    // Deleting the item drops the widget; undo brings a new one for the same item.
    View.SetSelectionBounds(1, 0, 1, 1);
    ASSERT_TRUE(View.DeleteSelection());
    EXPECT_EQ(View.ControlWidget(item), nullptr);
    ASSERT_TRUE(View.Undo());
    ASSERT_NE(View.ControlWidget(item), nullptr);
    EXPECT_TRUE(View.ControlWidget(item)->isVisible());
}

TEST_F(EditorTest, DraggingAResizeHandleResizesThePictureInOneStep)
{
    Load({QStringLiteral("picture: ")});
    auto picture = std::make_unique<TRVGraphicItemInfo>();
    picture->ImageData = Picture(QSize(40, 30));
    picture->ItemOptions.Include(rvioSameAsPrev);
    TRVGraphicItemInfo& item = *picture;
    View.RVData().AddItem(std::move(picture));
    View.Format();
    View.SetSelectionBounds(1, 0, 1, 1);
    const QRect before = View.GetItemClientRect(View.RVData(), 1);
    ASSERT_EQ(before.size(), QSize(40, 30));
    // QRect's right() is left + width - 1, so adding the full size lands one pixel past the
    // bottom-right corner, where the handle is grabbed.
    const QPoint corner = before.topLeft() + QPoint(before.width(), before.height());

    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(View.viewport(), corner + QPoint(20, 10));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, corner + QPoint(20, 10));

    // A drag of 20 x 10 on a 40 x 30 picture gives 60 x 40.
    EXPECT_EQ(item.ImageWidth, 60);
    EXPECT_EQ(item.ImageHeight, 40);
    EXPECT_EQ(View.GetItemClientRect(View.RVData(), 1).size(), QSize(60, 40));
    // Press, move and release make one undo step, not one per move.
    EXPECT_EQ(View.Model().UndoCount(), 1);
    ASSERT_TRUE(View.Undo());
    // After undo ImageWidth is 0 and the item lays out at the image's own 40 x 30 again.
    EXPECT_EQ(item.ImageWidth, 0);
    EXPECT_EQ(View.GetItemClientRect(View.RVData(), 1).size(), QSize(40, 30));
}

TEST_F(EditorTest, LayoutAndRepaintWaitForTheLastEndUpdate)
{
    Load({QStringLiteral("abc")});
    QSignalSpy selections(&View, &EditorControl::SelectionChanged);
    // The calls nest: the first EndUpdate only undoes the inner BeginUpdate, so layout stays dirty
    // and SelectionChanged is held.
    View.BeginUpdate();
    View.BeginUpdate();
    ASSERT_TRUE(View.InsertText(QStringLiteral("x")));
    ASSERT_TRUE(View.InsertText(QStringLiteral("y")));
    View.EndUpdate();
    EXPECT_EQ(selections.count(), 0);
    EXPECT_TRUE(View.RVData().LayoutDirty());

    View.EndUpdate();
    // The outer EndUpdate lays out once and sends one SelectionChanged for both inserts.
    EXPECT_EQ(selections.count(), 1);
    EXPECT_FALSE(View.RVData().LayoutDirty());
    // The caret follows each insert, so "y" lands after "x".
    EXPECT_EQ(Text(), QStringLiteral("xyabc"));
}

} // namespace
