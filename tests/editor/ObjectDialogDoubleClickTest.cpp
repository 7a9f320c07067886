/*
 * Checks that double-clicking an object in the topic editor opens the program's real dialog
 * through TQZObjectDialogFactory, and that the dialog's change undoes in one step. SetUp swaps the
 * translation's intro for objects.xml before OpenSession, loads it on side 1 and shows the editor.
 * Each test scrolls to its item and finds a viewport point on it by hit-testing. It then runs the
 * double click under TModalDialogDriver, whose second lambda fills in and confirms the dialog
 * while it is modal.
 */
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "richtext/model/RVDataLayout.h"
#include "tests/editor/TopicSessionFixture.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/view/QZRichView.h"

#include <QCursor>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The translation's "intro" replaced by the topic with one object of every kind, open in
// the topic editor with the program's own object dialogs.
class ObjectDialogDoubleClickTest : public TopicSessionFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        const QString intro = Demo.Folder() + QStringLiteral("/manual_de/topics/intro.xml");
        // The old intro is removed first because QFile::copy does not overwrite an existing file.
        ASSERT_TRUE(QFile::remove(intro));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINGROVE_TEST_DATA "/editor/objects.xml"), intro));
        OpenSession();
        Editor->SetObjectDialogFactory(&Dialogs);
        Editor->LoadTopic(Intro->Handle(), 1);
        Editor->show();
        // Pending events run so that the shown editor is laid out before points are searched.
        QCoreApplication::processEvents();
    }

    TQZRichView& Text() { return *Side(1).TEXT; }
    // Searched afresh on each call rather than kept, and gives null when no barcode is left.
    TQZLink* Barcode()
    {
        rv::TCustomRVData& data = Text().Document().RVData();
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
            if (TQZLink::IsNonTextLink(item) && static_cast<TQZLink&>(item).ObjectType() == otBarcode)
                return &static_cast<TQZLink&>(item);
        }
        return nullptr;
    }
    // A point of the viewport on the item, found as the mouse would find it.
    std::optional<QPoint> PointOn(const rv::TCustomRVItemInfo& AItem)
    {
        const QSize size = Text().viewport()->size();
        // Scans a 3-pixel grid starting at (2, 2). The first point whose hit is this very item,
        // compared by address, wins. nullopt means the item is nowhere in the viewport.
        for (int y = 2; y < size.height(); y += 3) {
            for (int x = 2; x < size.width(); x += 3) {
                rv::TRVItemHit hit;
                if (Text().GetItemAt(QPoint(x, y), hit, true) && hit.Data &&
                    &hit.Data->GetItem(hit.ItemNo) == &AItem)
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    TQZObjectDialogFactory Dialogs;
};

} // namespace

TEST_F(ObjectDialogDoubleClickTest, DoubleClickingAQrCodeOpensItsDialogAndOneUndoRestoresTheOldCode)
{
    TQZLink* barcode = Barcode();
    ASSERT_NE(barcode, nullptr);
    ASSERT_EQ(barcode->DataValue(QStringLiteral("CODE")), QStringLiteral("code"));
    // Scrolling puts the item into the viewport where PointOn searches.
    Text().ScrollToItem(barcode, false);
    QCoreApplication::processEvents();
    const std::optional<QPoint> point = PointOn(*barcode);
    ASSERT_TRUE(point);

    TModalDialogDriver driver;
    // Run returns whether a modal dialog appeared while the first lambda ran.
    const bool opened = driver.Run(
        [&] {
            // The real cursor is placed on the same point as the click.
            QCursor::setPos(Text().viewport()->mapToGlobal(*point));
            QTest::mouseDClick(Text().viewport(), Qt::LeftButton, {}, *point);
        },
        [](TModalDialogDriver& ADriver) {
            EXPECT_EQ(ADriver.Caption(), QStringLiteral("Edit QR Code"));
            // An empty string is what the test expects from each successful driver step.
            EXPECT_EQ(ADriver.Set(QStringLiteral("MeData"), QStringLiteral("new\ncode")), QString());
            EXPECT_EQ(ADriver.Click(QStringLiteral("OK")), QString());
        });
    ASSERT_TRUE(opened);
    ASSERT_NE(Barcode(), nullptr);
    // The line break typed in the dialog is stored as a tab in the code value.
    EXPECT_EQ(Barcode()->DataValue(QStringLiteral("CODE")), QStringLiteral("new\tcode"));

    // One undo brings back "code", so the dialog's change was a single step.
    ASSERT_TRUE(Text().Undo());
    ASSERT_NE(Barcode(), nullptr);
    EXPECT_EQ(Barcode()->DataValue(QStringLiteral("CODE")), QStringLiteral("code"));
}

TEST_F(ObjectDialogDoubleClickTest, DoubleClickingATextLinkOpensTheLinkDialogAndOneUndoRestoresTheLink)
{
    // Like Barcode, the lambda searches afresh each time for the first link item of kind
    // otTopicLink.
    const auto topicLink = [this]() -> rv::TCustomRVItemInfo* {
        rv::TCustomRVData& data = Text().Document().RVData();
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
            if (IsLinkItem(item) && TQZLinkRef(item).ObjectType() == otTopicLink)
                return &item;
        }
        return nullptr;
    };
    ASSERT_NE(topicLink(), nullptr);
    Text().ScrollToItem(topicLink(), false);
    QCoreApplication::processEvents();
    const std::optional<QPoint> point = PointOn(*topicLink());
    ASSERT_TRUE(point);

    TModalDialogDriver driver;
    const bool opened = driver.Run(
        [&] {
            QCursor::setPos(Text().viewport()->mapToGlobal(*point));
            QTest::mouseDClick(Text().viewport(), Qt::LeftButton, {}, *point);
        },
        [](TModalDialogDriver& ADriver) {
            EXPECT_EQ(ADriver.Caption(), QStringLiteral("Edit Hyperlink"));
            EXPECT_EQ(ADriver.Set(QStringLiteral("EdTitle"), QStringLiteral("Install it")), QString());
            EXPECT_EQ(ADriver.Click(QStringLiteral("OK")), QString());
        });
    ASSERT_TRUE(opened);
    ASSERT_NE(topicLink(), nullptr);
    EXPECT_EQ(TQZLinkRef(*topicLink()).Title(), QStringLiteral("Install it"));
    // Only the title was set in the dialog, so the target value must read "install".
    EXPECT_EQ(TQZLinkRef(*topicLink()).DataValue(QStringLiteral("T")), QStringLiteral("install"));

    ASSERT_TRUE(Text().Undo());
    ASSERT_NE(topicLink(), nullptr);
    // After the undo the link has an empty title again.
    EXPECT_EQ(TQZLinkRef(*topicLink()).Title(), QString());
}
