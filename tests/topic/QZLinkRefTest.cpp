/*
 * Checks TQZLinkRef, which reads and writes link properties on different items. On a text item it
 * uses NAME=value pairs packed into the Tag, on a link object the object's own fields, and on a
 * table the table's Tag. The cases show that a changed pair moves to the front, an empty value
 * removes its pair, DATA takes the rest of the tag as its own pairs, and a "|" inside a value is
 * dropped.
 */
#include "topic/QZLinkRef.h"
#include "richtext/model/RVTable.h"
#include "tests/topic/TopicTestDocument.h"

#include <gtest/gtest.h>

using namespace topictest;

namespace {

TEST(QZLinkRefTest, TextHyperlinksKeepTheirPropertiesInThePackedTag)
{
    // Before and After are tags: a set pair moves to the front, clearing the title removes its
    // pair, and a changed data value moves to the front of the DATA pairs with a trailing
    // separator.
    const struct
    {
        const char* Before;
        std::function<void(TQZLinkRef&)> Change;
        const char* After;
    } cases[] = {
        {"", [](TQZLinkRef& link) { link.SetTitle(QStringLiteral("x")); }, "TITLE=x"},
        {"TYPE=1|DATA=T=a", [](TQZLinkRef& link) { link.SetTitle(QStringLiteral("t")); },
         "TITLE=t|TYPE=1|DATA=T=a"},
        {"TITLE=t|TYPE=1|DATA=T=a", [](TQZLinkRef& link) { link.SetObjectType(otFileLink); },
         "TYPE=2|TITLE=t|DATA=T=a"},
        {"TYPE=2|TITLE=t|DATA=T=a", [](TQZLinkRef& link) { link.SetTitle(QString()); }, "TYPE=2|DATA=T=a"},
        {"VALID=1", [](TQZLinkRef& link) { link.SetIsValidLink(false); }, "VALID=0"},
        {"TYPE=1", [](TQZLinkRef& link) { link.SetDataValue(QStringLiteral("T"), QStringLiteral("a")); },
         "TYPE=1|DATA=T=a"},
        {"DATA=T=a|A=b",
         [](TQZLinkRef& link) { link.SetDataValue(QStringLiteral("A"), QStringLiteral("c")); },
         "DATA=A=c|T=a|"},
        // A title cannot smuggle in a pair of its own.
        {"TYPE=2", [](TQZLinkRef& link) { link.SetTitle(Tag("t|TYPE=4")); }, "TITLE=tTYPE=4|TYPE=2"},
        {"TYPE=2", [](TQZLinkRef& link) { link.SetID(Tag("i|DATA=T=x")); }, "ID=iDATA=T=x|TYPE=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before);
        rv::TRVTextItemInfo item(0, QStringLiteral("link"));
        item.Tag = Tag(c.Before);
        // The link writes through to item.Tag, which is compared afterwards.
        TQZLinkRef link(item);
        c.Change(link);
        EXPECT_EQ(item.Tag, Tag(c.After));
    }
}

TEST(QZLinkRefTest, MissingPairsReadAsTheirDefaults)
{
    // With no pairs the defaults are a topic link shown as text, valid, with empty ID and data,
    // and the item's own style 3.
    rv::TRVTextItemInfo item(3, QStringLiteral("link"));
    TQZLinkRef link(item);
    EXPECT_EQ(link.ObjectType(), otTopicLink);
    EXPECT_EQ(link.ObjectDisplay(), odText);
    EXPECT_TRUE(link.IsValidLink());
    EXPECT_EQ(link.ID(), "");
    EXPECT_EQ(link.DataValue(QStringLiteral("T")), "");
    EXPECT_EQ(link.TextStyleNo(), 3);

    // TYPE=x does not parse and gives the default, although a TYPE=7 follows DATA.
    item.Tag = Tag("TYPE=x|VALID=0|DATA=HIDDEN_TEXT=x|TYPE=7");
    EXPECT_EQ(link.ObjectType(), otTopicLink);
    EXPECT_FALSE(link.IsValidLink());
    // A pair that is missing is found on a later DATA line.
    item.Tag = Tag("VALID=0|DATA=HIDDEN_TEXT=x|TYPE=7");
    EXPECT_EQ(link.ObjectType(), otVideo);
}

TEST(QZLinkRefTest, ObjectItemsUseTheirFieldsAndTablesTheirTag)
{
    rv::TCustomRVData data;
    // The object keeps A=top as a data pair.
    auto object = Object(data, otAnchor, odCustomDraw, QStringLiteral("A=top"));
    TQZLinkRef link(*object);
    link.SetID(QStringLiteral("top"));
    // "a" replaces "A" because keys ignore case, and the object's Tag stays empty.
    link.SetDataValue(QStringLiteral("a"), QStringLiteral("start"));
    EXPECT_EQ(object->Tag, "");
    EXPECT_EQ(object->ID(), "top");
    EXPECT_EQ(link.DataString(), "a=start\r\n");
    // An empty value removes the pair.
    link.SetDataValue(QStringLiteral("A"), QString());
    EXPECT_EQ(object->Data.Count(), 0);

    rv::TRVTableItemInfo table(1, 1, &data);
    TQZLinkRef tableLink(table);
    tableLink.SetID(QStringLiteral("t1"));
    // A table keeps StyleNo rvsTable, and only the link object counts as a link item.
    tableLink.SetTextStyleNo(4);
    EXPECT_EQ(table.Tag, "ID=t1");
    EXPECT_EQ(table.StyleNo, rv::rvsTable);
    EXPECT_FALSE(IsLinkItem(table));
    EXPECT_TRUE(IsLinkItem(*object));
}

} // namespace
