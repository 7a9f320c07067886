/*
 * Tests that DeleteUnusedStyles drops text and paragraph styles no item uses, counting items
 * inside table cells too. It then renumbers the kept styles, the items that use them and each
 * NextStyleNo link to match.
 */
#include "richtext/model/RVDeleteUnusedStyles.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVTable.h"

#include <gtest/gtest.h>

using namespace rv;

TEST(RVDeleteUnusedStylesTest, UnusedStylesGoAndItemsAndReferencesFollow)
{
    TRVDocument document;
    for (const char* name : {"unused", "in a cell", "next"}) {
        document.Style().TextStyles().Add().FontName = QString::fromUtf8(name);
        document.Style().ParaStyles().Add();
    }
    document.Style().TextStyles()[2].NextStyleNo = 3;
    document.Style().TextStyles()[3].NextStyleNo = 1;
    TCustomRVData& data = document.Data();
    data.AddNL(QStringLiteral("top"), 3, 2);
    auto table = std::make_unique<TRVTableItemInfo>(1, 1, &data);
    table->Cells(0, 0)->AddNL(QStringLiteral("cell"), 2, 0);
    data.AddItem(std::move(table));

    // Text style 1 is used nowhere and goes, so 2 becomes 1 and 3 becomes 2. The link to the
    // deleted style 1 becomes -1, and paragraph style 2 becomes 1.
    DeleteUnusedStyles(data, true, true, true);

    ASSERT_EQ(document.Style().TextStyles().Count(), 3);
    EXPECT_EQ(document.Style().TextStyles()[1].FontName, QStringLiteral("in a cell"));
    EXPECT_EQ(document.Style().TextStyles()[1].NextStyleNo, 2);
    EXPECT_EQ(document.Style().TextStyles()[2].NextStyleNo, -1);
    EXPECT_EQ(document.Style().ParaStyles().Count(), 2);
    EXPECT_EQ(data.GetItemStyle(0), 2);
    EXPECT_EQ(data.GetItemPara(0), 1);
    const auto& kept = dynamic_cast<const TRVTableItemInfo&>(data.GetItem(1));
    EXPECT_EQ(kept.Cells(0, 0)->GetItemStyle(1), 1);
}
