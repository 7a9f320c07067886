#include "EditorTestFixture.h"

#include "richtext/view/RVClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

using namespace rv;

namespace {

TEST_F(EditorTest, CopyAndPasteCarryStylesThroughOurClipboardType)
{
    TFontInfo bold;
    bold.Style.Include(fsBold);
    const int boldStyle = View.Style().AddNewTextStyle(bold);
    Load({QStringLiteral("plain |strong| tail")});
    View.RVData().GetItem(1).StyleNo = boldStyle;
    View.SetSelectionBounds(0, 3, 1, 7);

    QTest::keyClick(&View, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat(RVClipboardMimeType));
    EXPECT_EQ(mime->text(), QStringLiteral("ain strong"));

    // Another editor with styles of its own takes the bold run with a bold style.
    EditorControl other;
    other.resize(300, 200);
    other.RVData().AddNL(QStringLiteral("x"), 0, 0);
    other.Format();
    other.SetSelectionBounds(0, 2, 0, 2);
    QSignalSpy inserted(&other, &EditorControl::ItemAction);
    ASSERT_TRUE(other.Paste());
    EXPECT_EQ(rvtest::Describe(other.RVData()), QStringLiteral("x|ain |strong"));
    EXPECT_TRUE(other.Style().TextStyles()[other.RVData().GetItemStyle(2)].Style.Contains(fsBold));
    EXPECT_EQ(inserted.count(), 2);
}

TEST_F(EditorTest, CutAndPlainTextPaste)
{
    Load({QStringLiteral("cut me out")});
    View.SetSelectionBounds(0, 5, 0, 7);
    QTest::keyClick(&View, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("cut  out"));

    QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo"));
    QTest::keyClick(&View, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("cut one/two out"));
}

} // namespace
