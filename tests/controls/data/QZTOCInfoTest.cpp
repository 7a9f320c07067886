/*
 * Tests of table-of-contents items over the master fixture project. A main entry is bound to the
 * project's first TOC, and children are read on demand by index. Drops must reorder both the tree
 * and the underlying topic-ref nodes. Title edits are refused through the store's message-box
 * notifications, and book entries have their own image indices. NodeCaptions reads the model nodes
 * directly, so each check can compare tree and model.
 */
#include "controls/data/QZTOCInfo.h"
#include "controls/data/QZDataInfoStore.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicRef.h"
#include "tests/controls/data/DataViewProjects.h"
#include "tests/support/TestDataInfo.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TQZDataInfo> MainEntry(TQZXmlDAL& AStore)
{
    auto entry = TQZProjectBaseInfo::CreateEx<TQZTOCInfo>(&AStore, dmData);
    entry->SetMainEntry(true);
    // The project must hold at least one TOC, because front() is taken unchecked.
    entry->SetTopicRef(AStore.Project().TOCList().front().get());
    return entry;
}

TQZTOCInfo* Entry(TQZDataInfo* AParent, int AIndex)
{
    AParent->ReadSubData(nullptr);
    auto* entry = dynamic_cast<TQZTOCInfo*>(AParent->GetSubData(AIndex));
    EXPECT_NE(entry, nullptr) << AIndex;
    if (entry)
        entry->ReadSubData(nullptr);
    return entry;
}

QStringList Captions(TQZDataInfo* AParent)
{
    QStringList captions;
    for (TQZDataInfo* child : AParent->DataList())
        captions << child->GetTreeText();
    return captions;
}

QStringList NodeCaptions(const TQZTopicRef* ANode)
{
    QStringList captions;
    for (int i = 0; i < ANode->Count(); ++i)
        captions << ANode->GetItem(i)->Caption().Value();
    return captions;
}

} // namespace

class QZTOCInfoTest : public DataViewProjects
{
protected:
    QZTOCInfoTest() : main(MainEntry(Master())) {}

    TTestHold main;
};

TEST_F(QZTOCInfoTest, ThreeEntriesDroppedBelowIndexFourLandAtFiveSixAndSeven)
{
    // The chapter is main's first child. Its entry at index 4 is the drop target.
    TQZTOCInfo* chapter = Entry(main.Info, 0);
    TQZTOCInfo* target = Entry(chapter, 4);
    TQZDataInfoStore store;
    for (int i = 1; i <= 3; ++i)
        store.AddDataInfo(Entry(main.Info, i));

    ASSERT_EQ(target->AcceptDrag(&store, {}, qzdmBelow), qzamMove);
    TQZDataInfo* selected = nullptr;
    // The three top-level entries at main indices 1 to 3 move below index 4 and land at 5, 6 and
    // 7, keeping their order. Main is left with Chapter and dv_other::, and selected is the first
    // dropped item.
    ASSERT_TRUE(target->DoDrag(&store, selected, {}, qzdmBelow));

    const QStringList expected{QStringLiteral("Alpha"),       QStringLiteral("Alpha two"),
                               QStringLiteral("Beta"),        QStringLiteral("Gamma"),
                               QStringLiteral("Alpha again"), QStringLiteral("Top beta"),
                               QStringLiteral("Top gamma"),   QStringLiteral("Top alpha two")};
    EXPECT_EQ(Captions(chapter), expected);
    EXPECT_EQ(NodeCaptions(chapter->TopicRef()), expected);
    EXPECT_EQ(Captions(main.Info), (QStringList{QStringLiteral("Chapter"), QStringLiteral("dv_other::")}));
    EXPECT_EQ(selected, store.ItemDataInfo(0));
}

TEST_F(QZTOCInfoTest, ATitleLikeTheMainTableOfContentsIsRefusedThroughTheStore)
{
    QStringList messages;
    const TQZNotificationEvent listen = [&](TQZDataAbstractionLayer*, TQZNotificationType AType,
                                            const TQZNotificationParams& AParams, TQZNotificationResult&) {
        if (AType == qzntMessageBox)
            messages << AParams.MessageText;
    };
    // The listener is keyed by the address of messages and removed with the same key and event.
    Master().RegisterNotification(&messages, listen, {qzntMessageBox});
    auto* toc = main.As<TQZTOCInfo>();

    // Both refused values leave the title empty, and each adds its own message in call order.
    // "Guide" is then accepted.
    toc->SetColumnValue(QStringLiteral(" table of contents "), 0);
    toc->SetColumnValue(QStringLiteral("  "), 0);
    EXPECT_EQ(toc->TopicRef()->Title(), QString());
    toc->SetColumnValue(QStringLiteral("Guide"), 0);
    EXPECT_EQ(toc->TopicRef()->Title(), QStringLiteral("Guide"));
    Master().UnRegisterNotification(&messages, listen);

    EXPECT_EQ(messages, (QStringList{QStringLiteral("TOC must be different to the title of the main TOC."),
                                     QStringLiteral("TOC must not be empty.")}));
}

TEST_F(QZTOCInfoTest, SpecialImageIndexPairsClosedAndOpenBooks)
{
    TQZTOCInfo* chapter = Entry(main.Info, 0);
    struct Case
    {
        TQZTOCInfo* entry;
        bool expanded;
        int expected;
    };
    // Each book entry pairs a closed index with an open index one higher (0/1 and 4/5). Entry 3 is
    // checked closed only.
    const Case cases[] = {
        {chapter, false, 0},
        {chapter, true, 1},
        {Entry(chapter, 2), false, 4},
        {Entry(chapter, 2), true, 5},
        {Entry(chapter, 3), false, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry->GetSpecialImageIndex(false, false, c.expanded), c.expected)
            << c.entry->GetTreeText().toStdString() << ' ' << c.expanded;
}

TEST_F(QZTOCInfoTest, AnEntryDroppedAboveItsOwnNextSiblingStaysWhereItIs)
{
    TQZTOCInfo* chapter = Entry(main.Info, 0);
    const QStringList before = Captions(chapter);
    TQZDataInfoStore store;
    store.AddDataInfo(Entry(chapter, 1));

    TQZDataInfo* selected = nullptr;
    // Dropping entry 1 above entry 2, its own next sibling, still reports success but leaves the
    // tree and the model order unchanged.
    EXPECT_TRUE(Entry(chapter, 2)->DoDrag(&store, selected, {}, qzdmAbove));
    EXPECT_EQ(Captions(chapter), before);
    EXPECT_EQ(NodeCaptions(chapter->TopicRef()), before);
}
