/*
 * Tests several small controls: the open dialog's default extension and its details columns, the
 * ellipsis edit's path hint and button margin, and the control sizer's dragging, nudging,
 * selection and restacking. It also covers the ActiveX host's class-id lookup and type names, and
 * FormLoaded's walk over a widget tree. The sizer tests share a fixture with the sizer attached to
 * a 60 × 30 control at 50, 40 in a shown 300 × 200 workspace.
 */
#include "controls/FormLoaded.h"
#include "controls/TActiveXHost.h"
#include "controls/TControlSizer.h"
#include "controls/TElipsisEdit.h"
#include "controls/TQZOpenDialog.h"
#include "controls/TTypeLibViewer.h"
#include "controls/TVideoPlaceholderPlayer.h"
#include "core/delphi/Exceptions.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(TQZOpenDialog, DefaultExtensionComesFromTheSelectedPattern)
{
    const QString filter = QStringLiteral("Pictures|*.png;*.jpg|All|*.*");
    // The index counts description and pattern pairs from 1. Index 1 takes "*.png;*.jpg" and
    // yields its first extension, index 2 takes "*.*", whose wildcard gives no extension, and
    // index 3 is past the last pair.
    EXPECT_EQ(DefaultExtFromFilter(filter, 1), QStringLiteral("png"));
    EXPECT_EQ(DefaultExtFromFilter(filter, 2), QString());
    EXPECT_EQ(DefaultExtFromFilter(filter, 3), QString());
}

TEST(TQZOpenDialog, DetailsShowSizeTypeAndDateWholeAndTheNameTakesTheRest)
{
    TQZOpenDialog open(nullptr);
    open.InitialDir = QDir::tempPath();
    open.SetOnShow([](TQZOpenDialog* ADialog) {
        QFileDialog* dialog = ADialog->DialogHandle();
        const auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        const QHeaderView* header = details->header();
        EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
        // The reject is queued with zero delay, so it runs in the dialog's own event loop and
        // Execute returns false instead of waiting for a user.
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    EXPECT_FALSE(open.Execute());
}

TEST(TElipsisEdit, TypedPathsBecomeTheHintAndTheButtonTakesItsMargin)
{
    TElipsisEdit edit;
    edit.setText(QStringLiteral("C:\\Docs\\a.txt"));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("C:\\Docs\\a.txt"));
    edit.setText(QStringLiteral("abc"));
    EXPECT_TRUE(edit.toolTip().isEmpty());
    // The right margin equals the edit's height while the button shows, and drops to 0 once it is
    // hidden.
    EXPECT_EQ(edit.textMargins().right(), edit.height());
    edit.SetButtonVisible(false);
    EXPECT_EQ(edit.textMargins().right(), 0);

    TElipsisEdit hinted;
    hinted.setToolTip(QStringLiteral("Choose a file"));
    hinted.setText(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(hinted.toolTip(), QStringLiteral("Choose a file"));
}

class ControlSizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        workspace.resize(300, 200);
        control = new QWidget(&workspace);
        control->setGeometry(50, 40, 60, 30);
        sizer.SetWorkspace(&workspace);
        workspace.show();
        sizer.Attach(control);
    }

    // The workspace is declared before the sizer, so the sizer is destroyed first and leaves the
    // workspace's children. In the other order, the workspace would delete an object that is a
    // member of the fixture.
    QWidget workspace;
    QWidget* control = nullptr;
    TControlSizer sizer;
};

TEST_F(ControlSizerTest, DraggingTheBottomRightHandleGrowsByOneLessThanTheDrag)
{
    const QPoint corner(sizer.width() - 3, sizer.height() - 3);
    QTest::mouseMove(&sizer, corner);
    ASSERT_EQ(sizer.DragStyle(), dsSizeBottomRight);
    QTest::mousePress(&sizer, Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(&sizer, corner + QPoint(10, 10));
    QTest::mouseRelease(&sizer, Qt::LeftButton, Qt::NoModifier, corner + QPoint(10, 10));
    // A 10 × 10 drag grows 60 × 30 to 69 × 39, while the top-left stays at 50, 40.
    EXPECT_EQ(control->geometry(), QRect(50, 40, 69, 39));
}

TEST_F(ControlSizerTest, ArrowKeysNudgeAndShiftResizes)
{
    QTest::keyClick(&sizer, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(control->geometry(), QRect(50, 40, 61, 30));
    QTest::keyClick(&sizer, Qt::Key_Left);
    EXPECT_EQ(control->geometry(), QRect(49, 40, 61, 30));
    bool vetoed = false;
    // The handler vetoes through its last argument, so the Down key must reach it yet leave the
    // geometry as it was.
    sizer.SetOnChanging([&](TControlSizer*, const QRect&, QRect&, bool& allow) {
        allow = false;
        vetoed = true;
    });
    QTest::keyClick(&sizer, Qt::Key_Down);
    EXPECT_TRUE(vetoed);
    EXPECT_EQ(control->geometry(), QRect(49, 40, 61, 30));
}

TEST_F(ControlSizerTest, ClicksInTheWorkspaceSelect)
{
    auto* other = new QWidget(&workspace);
    other->setGeometry(200, 100, 20, 20);
    other->show();
    // Shift-click on the other control adds it, Shift-click on bare workspace changes nothing, and
    // Shift-click on it again removes it. A plain click on bare workspace then detaches and hides
    // the sizer.
    QTest::mouseClick(&workspace, Qt::LeftButton, Qt::ShiftModifier, QPoint(210, 110));
    EXPECT_EQ(sizer.ChildCount(), 2);
    QTest::mouseClick(&workspace, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(sizer.ChildCount(), 2);
    QTest::mouseClick(&workspace, Qt::LeftButton, Qt::ShiftModifier, QPoint(210, 110));
    EXPECT_EQ(sizer.ChildCount(), 1);
    QTest::mouseClick(&workspace, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(sizer.Attached());
    EXPECT_FALSE(sizer.isVisible());
}

TEST_F(ControlSizerTest, BringToFrontAndSendToBackRestackTheAttachedControlsBelowTheSizer)
{
    auto* other = new QWidget(&workspace);
    other->setGeometry(70, 50, 60, 30);
    other->show();
    // Direct children come in the workspace's child order, where raising moves a widget to the
    // end, so the last entry is the topmost.
    const auto stack = [&] {
        return workspace.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    };
    sizer.BringToFront();
    EXPECT_EQ(stack(), (QList<QWidget*>{other, control, &sizer}));
    sizer.SendToBack();
    EXPECT_EQ(stack(), (QList<QWidget*>{control, other, &sizer}));
    // The control on top of the overlap is the one a click selects.
    QTest::mouseClick(&workspace, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
    ASSERT_EQ(sizer.GetChildControl(0), other);

    sizer.SetLocked(true);
    sizer.SendToBack();
    EXPECT_EQ(stack(), (QList<QWidget*>{control, other, &sizer}));
    sizer.SetLocked(false);
    // After Detach the sizer is no longer a direct child of the workspace, and SendToBack with
    // nothing attached moves nothing.
    sizer.Detach();
    sizer.SendToBack();
    EXPECT_EQ(stack(), (QList<QWidget*>{control, other}));
}

TEST(TActiveXHost, VideoPlayersAreMadeByClassIdOnly)
{
    // A class id the host has no control for throws instead of yielding an empty host.
    EXPECT_THROW(
        TActiveXHost(nullptr, QUuid::fromString(QLatin1String("{00000000-1111-2222-3333-444444444444}"))),
        EQZException);
    TActiveXHost host(nullptr, QUuid::fromString(QLatin1String("{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}")));
    EXPECT_TRUE(host.Methods().contains(QStringLiteral("DoPlay")));
    EXPECT_TRUE(host.Methods().contains(QStringLiteral("GetClipWidth")));
    EXPECT_TRUE(host.Events().contains(QStringLiteral("PlayStateChange")));
    EXPECT_TRUE(host.Properties().contains(QStringLiteral("Source")));
    const TFunction* clipWidth = host.FindFunction(QStringLiteral("GetClipWidth"));
    ASSERT_NE(clipWidth, nullptr);
    EXPECT_EQ(clipWidth->ReturnType().TypeAsString(), QStringLiteral("Integer"));
    EXPECT_EQ(TParameter(30, QString()).TypeAsString(), QStringLiteral("Unknown (30)"));
    EXPECT_THROW(host.InvokeMethod(QStringLiteral("NoSuchMethod")), EQZException);
}

TEST(TActiveXHost, PlaceholderAnswersTheClipSizeFromTheVideoHeader)
{
    // A Flash header whose frame rectangle is 11000 × 8000 twips.
    const QString movie = QStringLiteral(LINGROVE_TEST_DATA "/controls/clip550x400.swf");
    TActiveXHost host(nullptr, QUuid::fromString(QLatin1String("{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}")));
    host.SetPropertyValue(QStringLiteral("Source"), movie);
    EXPECT_EQ(host.GetPropertyValue(QStringLiteral("Source")).toString(), movie);
    host.InvokeMethod(QStringLiteral("SetCenter"), {1});
    host.InvokeMethod(QStringLiteral("DoPlay"));
    EXPECT_TRUE(static_cast<TVideoPlaceholderPlayer*>(host.Control())->Playing());
    // 11000 × 8000 twips at 20 twips per pixel gives the 550 × 400 checked here.
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipWidth")).toInt(), 550);
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipHeight")).toInt(), 400);
    host.SetPropertyValue(QStringLiteral("Source"),
                          QStringLiteral(LINGROVE_TEST_DATA "/controls/no-such.swf"));
    EXPECT_EQ(host.InvokeMethod(QStringLiteral("GetClipWidth")).toInt(), 0);
}

namespace {

class LoadedProbe : public QWidget, public IQZLoaded
{
public:
    using QWidget::QWidget;
    void Loaded() override { ++loadedCalls; }
    int loadedCalls = 0;
};

} // namespace

TEST(FormLoaded, EveryControlThatAsksIsToldOnce)
{
    LoadedProbe form;
    auto* child = new LoadedProbe(&form);
    // A plain widget without IQZLoaded sits in the tree to show that only the asking controls are
    // called.
    new QWidget(&form);
    FormLoaded(&form);
    EXPECT_EQ(form.loadedCalls, 1);
    EXPECT_EQ(child->loadedCalls, 1);
}
