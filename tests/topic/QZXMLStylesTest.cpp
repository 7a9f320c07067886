/*
 * Checks how TQZXML turns style attributes read from topic XML into the text, paragraph and list
 * styles of a TQZTopicDocument, and tests TQZStyleKeyTable, the lookup that decides when two sets
 * of attributes share a style. ReadRunStyles wraps a body fragment in a version 2 topic, reads it
 * through ReadTopic into the given document and returns the StyleNo of each item. Tests compare
 * those indices with each other and look up names, flags and levels in the document's TRVStyle.
 * The two key-table tests build keys from owners and pieces and check that each key finds only its
 * own value.
 */
#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "project/styles/QZStyleClassCollection.h"
#include "richtext/model/RVItem.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZStyleKeyTable.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <gtest/gtest.h>

namespace {

// The text styles of the text items of a topic's body, in order.
std::vector<int> ReadRunStyles(const QByteArray& Body, TQZTopicDocument& Text)
{
    TQZXML converter;
    TQZXmlTopicRecord record;
    record.TEXT = &Text;
    delphi::TMemoryStream stream;
    // The fragment goes inside a minimal version 2 topic, and the stream is rewound so that
    // ReadTopic starts at its first byte.
    stream.WriteBuffer("<topic version=\"2\"><body>" + Body + "</body></topic>");
    stream.SetPosition(0);
    // This is EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value; a failed read shows up as a failure plus a short or empty vector.
    EXPECT_TRUE(converter.ReadTopic(&stream, QString(), record));
    std::vector<int> styles;
    for (int i = 0; i < Text.RVData().ItemCount(); ++i)
        styles.push_back(Text.RVData().GetItem(i).StyleNo);
    return styles;
}

TEST(TopicXMLStyleMapping, RepeatedAttributesMapByTheirContext)
{
    TQZTopicDocument text;
    const std::vector<int> styles = ReadRunStyles(
        // A run without a class takes its paragraph's class.
        "<para styleclass=\"Heading1\"><text style=\"font-weight:bold;\">0</text></para>"
        "<para styleclass=\"Normal\"><text style=\"font-weight:bold;\">1</text></para>"
        // A run's own class wins over its paragraph's.
        "<para styleclass=\"Heading1\"><text styleclass=\"Normal\" "
        "style=\"font-weight:bold;\">2</text></para>"
        // Names in any letter case, beside other attributes.
        "<para styleclass=\"Normal\"><text STYLE=\"font-weight:bold;\">3</text></para>"
        "<para styleclass=\"Normal\"><text style=\"font-weight:bold;\" translate=\"false\">4</text></para>"
        "<para styleclass=\"Normal\"><text style=\"font-weight:bold;\" translate=\"false\">5</text></para>"
        "<para styleclass=\"Normal\"><text style=\"font-weight:bold;\">6</text></para>",
        text);
    // Seven text elements give seven text items, one per run.
    ASSERT_EQ(styles.size(), 7u);
    const rv::TFontInfos& fonts = text.RVData().GetRVStyle()->TextStyles();
    // Run 0 has no class of its own, so its style is named after its paragraph's Heading1.
    EXPECT_EQ(fonts[styles[0]].StyleName, "Heading1");
    EXPECT_EQ(fonts[styles[1]].StyleName, "Normal");
    EXPECT_TRUE(fonts[styles[1]].Style.Contains(rv::fsBold));
    // The same bold attribute under two paragraph classes gives two styles.
    EXPECT_NE(styles[0], styles[1]);
    EXPECT_EQ(styles[2], styles[1]);
    // An uppercase STYLE attribute name must map like the lowercase one.
    EXPECT_EQ(styles[3], styles[1]);
    // translate="false" adds modify protection, so runs 4 and 5 get a style apart from run 1 and
    // share it with each other.
    EXPECT_NE(styles[4], styles[1]);
    EXPECT_TRUE(fonts[styles[4]].Protection.Contains(rv::rvprModifyProtect));
    EXPECT_EQ(styles[5], styles[4]);
    // After the protected runs, run 6 goes back to run 1's style.
    EXPECT_EQ(styles[6], styles[1]);
}

TEST(TopicXMLStyleMapping, ParagraphsOfTheSameClassShareTheirStyle)
{
    TQZTopicDocument text;
    ReadRunStyles("<para styleclass=\"Normal\">a</para>"
                  "<para styleclass=\"Heading1\">b</para>"
                  "<para  styleclass=\"Normal\" >c</para>"
                  "<para styleclass=\"Normal\" style=\"text-align:center;\">d</para>"
                  "<para styleclass=\"Normal\" style=\"text-align:center;\">e</para>",
                  text);
    const rv::TCustomRVData& data = text.RVData();
    ASSERT_EQ(data.ItemCount(), 5);
    EXPECT_NE(data.GetItem(0).ParaNo, data.GetItem(1).ParaNo);
    // Item 2's paragraph has extra blanks around its attribute, yet it shares item 0's paragraph
    // style.
    EXPECT_EQ(data.GetItem(2).ParaNo, data.GetItem(0).ParaNo);
    // An inline text-align splits off a paragraph style from plain Normal, and the two centred
    // paragraphs then share that style.
    EXPECT_NE(data.GetItem(3).ParaNo, data.GetItem(0).ParaNo);
    EXPECT_EQ(data.GetItem(4).ParaNo, data.GetItem(3).ParaNo);
}

TEST(TopicXMLStyleMapping, NeighboursOfAnotherClassOrContextGetTheirOwnStyle)
{
    TQZTopicDocument text;
    // Each run differs from the one before only in its class, where it comes from, or its
    // paragraph's class.
    ReadRunStyles("<para styleclass=\"Heading1\"><text>0</text></para>"
                  "<para styleclass=\"Normal\"><text>1</text></para>"
                  "<para styleclass=\"Normal\"><text styleclass=\"Heading1\">2</text></para>"
                  "<para styleclass=\"Heading1\"><text styleclass=\"Normal\">3</text></para>"
                  "<para><text styleclass=\"Normal\">4</text></para>"
                  "<para styleclass=\"Normal\"><text>5</text></para>",
                  text);
    const rv::TCustomRVData& data = text.RVData();
    const rv::TRVStyle& sheet = *data.GetRVStyle();
    // For each item, the expected StyleName of its text style and of its paragraph style; an empty
    // Para is what a paragraph without styleclass is expected to get.
    const struct
    {
        const char* Run;
        const char* Para;
    } expected[] = {{"Heading1", "Heading1"}, {"Normal", "Normal"}, {"Heading1", "Normal"},
                    {"Normal", "Heading1"},   {"Normal", ""},       {"Normal", "Normal"}};
    ASSERT_EQ(data.ItemCount(), int(std::size(expected)));
    for (int i = 0; i < data.ItemCount(); ++i) {
        const rv::TCustomRVItemInfo& item = data.GetItem(i);
        EXPECT_EQ(sheet.TextStyles()[item.StyleNo].StyleName, expected[i].Run) << i;
        // Run 4 has the same run class as its neighbours, but its paragraph lacks a class, and
        // this must show in the paragraph style.
        EXPECT_EQ(sheet.ParaStyles()[item.ParaNo].StyleName, expected[i].Para) << i;
    }
}

TEST(TopicXMLStyleMapping, NewAttributeTextFindsTheEqualStyleAmongThoseOfItsKey)
{
    TQZTopicDocument text;
    // The background colour is no part of a style's key, so the two colours share one; the
    // later runs are written otherwise and are matched by their contents.
    const std::vector<int> styles =
        ReadRunStyles("<para styleclass=\"Normal\"><text style=\"background-color:#FF0000;\">0</text>"
                      "<text style=\"background-color:#00FF00;\">1</text>"
                      "<text style=\"background-color: #00FF00\">2</text>"
                      "<text style=\"background-color: #FF0000\">3</text>"
                      "<text style=\"background-color:#0000FF;\">4</text></para>",
                      text);
    ASSERT_EQ(styles.size(), 5u);
    // Run 1 differs from run 0 only in colour, so it must get a second style even though the key
    // is the same.
    EXPECT_NE(styles[1], styles[0]);
    // Run 2 is written with a space and no semicolon, unlike run 1, but its contents are equal, so
    // it is matched to run 1's style.
    EXPECT_EQ(styles[2], styles[1]);
    // Run 3 likewise finds run 0's style among those stored under the same key.
    EXPECT_EQ(styles[3], styles[0]);
    // A third colour adds a third style.
    EXPECT_NE(styles[4], styles[0]);
    EXPECT_NE(styles[4], styles[1]);
}

TEST(TopicXMLStyleMapping, RepeatedListAttributesKeepTheirLevelAndFont)
{
    TQZTopicDocument text;
    // The same attributes on two levels, and in a list of another font.
    ReadRunStyles("<para styleclass=\"Normal\"><text style=\"font-family:Symbol;\">s</text></para>"
                  "<list id=\"1\" listtype=\"decimal\" formatstring=\"a%1b\" startfrom=\"3\">"
                  "<li>x</li><list id=\"1\" level=\"1\" listtype=\"decimal\" formatstring=\"a%1b\" "
                  "startfrom=\"3\"><li>y</li></list></list>"
                  "<list id=\"2\" listtype=\"decimal\" formatstring=\"a%1b\" startfrom=\"3\" "
                  "style=\"font-family:Symbol;\"><li>z</li></list>",
                  text);
    const rv::TRVListInfos& lists = text.RVData().GetRVStyle()->ListStyles();
    // The outer list and the nested level-1 list share id 1 and make one list style with two
    // levels; id 2 makes the second list style.
    ASSERT_EQ(lists.Count(), 2);
    ASSERT_EQ(lists[0].Levels.size(), 2u);
    // Level 0 is expected to hold "a" and not the written "a%1b", while level 1 keeps both the
    // format and StartFrom 3.
    EXPECT_EQ(lists[0].Levels[0].FormatString, "a");
    EXPECT_EQ(lists[0].Levels[1].FormatString, "a%1b");
    EXPECT_EQ(lists[0].Levels[1].StartFrom, 3);
    ASSERT_EQ(lists[1].Levels.size(), 1u);
    EXPECT_EQ(lists[1].Levels[0].FormatString, "a");
    EXPECT_EQ(lists[1].Levels[0].StartFrom, 3);
    // The Symbol font of list 2 must give its level a charset other than that of list 1's level.
    EXPECT_NE(lists[1].Levels[0].Font.Charset, lists[0].Levels[0].Font.Charset);
}

// The editor applies the project's styles to what it read; saving without an edit gives the list
// levels back as they were read.
TEST(TopicXMLStyleMapping, AListLevelKeepsItsCharsetWhenTheProjectStylesAreApplied)
{
    TQZStyleClassCollection classes;
    // The default style classes are built once and turned into templates; UpdateStyles applies
    // these templates, and the same classes fill each converter's NamedStyles.
    classes.CreateDefaultStyles(nullptr, nullptr);
    classes.RebuildStyleTemplates();
    delphi::TStringList templates;
    classes.FillStyleListW(templates, false);
    // There are two runs: a list without format-charset, and a list that names RUSSIAN_CHARSET.
    for (const QByteArray& charset : {QByteArray(), QByteArray(" format-charset=\"RUSSIAN_CHARSET\"")}) {
        SCOPED_TRACE(charset.constData());
        TQZTopicDocument text;
        TQZXmlTopicRecord record;
        record.TEXT = &text;
        TQZXML converter;
        classes.FillStyleListW(converter.NamedStyles, false);
        delphi::TMemoryStream stream;
        stream.WriteBuffer("<topic version=\"2\"><body><list id=\"0\" type=\"ol\" listtype=\"decimal\" "
                           "formatstring=\"&#37;&#49;&#46;\"" +
                           charset +
                           " styleclass=\"Normal\"><li styleclass=\"Normal\">x</li></list></body></topic>");
        stream.SetPosition(0);
        ASSERT_TRUE(converter.ReadTopic(&stream, QString(), record));
        // UpdateStyles applies the project templates for screen use between reading and writing,
        // which is the step the editor takes.
        text.UpdateStyles(&templates, smScreen);
        delphi::TMemoryStream written;
        converter.OpenUTF8(written);
        ASSERT_TRUE(converter.WriteTopic(record, QString()));
        ASSERT_TRUE(converter.CloseUTF8());
        written.SetPosition(0);
        const QByteArray bytes = written.ReadAll();
        // format-charset must be written only when the source had it: zero times for the plain
        // list, and once with its value for the other.
        EXPECT_EQ(bytes.count("format-charset"), charset.isEmpty() ? 0 : 1) << bytes.constData();
        EXPECT_EQ(bytes.contains("RUSSIAN_CHARSET"), !charset.isEmpty());
    }
}

TEST(StyleKeyTable, KeysDifferByTheirOwnerEveryPieceAndItsKind)
{
    // A key holds its pieces where they lie.
    std::vector<QByteArray> classes;
    // There are 301 class names, so key(300, …) can be built, although only numbers below 300 are
    // added.
    for (int number = 0; number <= 300; ++number)
        classes.push_back("class " + QByteArray::number(number));
    // Each key is a class name followed by one of four endings: the bytes "ab", the same letters
    // as UTF-16 text, a missing marker, or an empty byte piece. All four must be told apart.
    const auto key = [&](int Number, int Kind) {
        TQZStyleKeyTable::TKey result;
        result.AddBytes(classes[size_t(Number)]);
        switch (Kind) {
        case 0:
            result.AddBytes("ab");
            break;
        case 1:
            result.AddText(u"ab");
            break;
        case 2:
            result.AddMissing();
            break;
        default:
            result.AddBytes(QByteArrayView());
        }
        return result;
    };
    TQZStyleKeyTable table;
    EXPECT_EQ(table.Find(key(0, 0)), -1);
    // Enough keys for the table to grow a few times.
    for (int number = 0; number < 300; ++number) {
        for (int kind = 0; kind < 4; ++kind)
            table.Add(key(number, kind), number * 4 + kind);
    }
    for (int number = 0; number < 300; ++number) {
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(table.Find(key(number, kind)), number * 4 + kind) << number << ' ' << kind;
    }
    EXPECT_EQ(table.Find(key(300, 0)), -1);
    // The same pieces of another owner.
    const int sheets[2] = {};
    TQZStyleKeyTable::TKey first(&sheets[0]);
    TQZStyleKeyTable::TKey second(&sheets[1]);
    first.AddBytes("x");
    second.AddBytes("x");
    table.Add(first, 1);
    // Before second is added, the equal bytes of first must not be returned for it.
    EXPECT_EQ(table.Find(second), -1);
    table.Add(second, 2);
    EXPECT_EQ(table.Find(first), 1);
    EXPECT_EQ(table.Find(second), 2);
    table.Clear();
    // After Clear, keys added earlier are no longer found.
    EXPECT_EQ(table.Find(key(0, 0)), -1);
}

TEST(StyleKeyTable, AKeyAfterAnyOtherIsFoundAsItselfOnly)
{
    // The key after the last one found is tried first: keys that differ in one thing, in every
    // order, then keys that are not in the table.
    const int sheets[2] = {};
    // One key recipe: an owner, a byte or text piece, and where a missing marker goes, with -1 for
    // none, 0 before the piece and 1 after it.
    struct TCase
    {
        const int* Owner;
        QByteArrayView Bytes;
        bool Text = false;
        int MissingAt = -1;
    };
    // The first ten cases differ pairwise in owner, kind, marker, a letter, a colour digit, letter
    // case, an extra property or a size.
    const std::vector<TCase> cases = {
        {&sheets[0], "x"},
        {&sheets[1], "x"},
        {&sheets[0], "x", true},
        {&sheets[0], "x", false, 0},
        {&sheets[0], "y"},
        {&sheets[0], "font-size:10pt; color:#100001;"},
        {&sheets[0], "font-size:10pt; color:#100002;"},
        {&sheets[0], "Font-size:10pt; color:#100001;"},
        {&sheets[0], "font-family:Arial; font-size:10pt; color:#100001;"},
        {&sheets[0], "font-family:Arial; font-size:11pt; color:#100001;"},
        // Not added.
        {&sheets[0], "x", false, 1},
        {&sheets[0], "font-size:10pt; color:#100003;"},
    };
    constexpr int kAdded = 10;
    const auto key = [&](const TCase& Case) {
        TQZStyleKeyTable::TKey result(Case.Owner);
        if (Case.MissingAt == 0)
            result.AddMissing();
        if (Case.Text)
            result.AddText(u"x");
        else
            result.AddBytes(Case.Bytes);
        if (Case.MissingAt == 1)
            result.AddMissing();
        return result;
    };
    TQZStyleKeyTable table;
    for (int number = 0; number < kAdded; ++number)
        table.Add(key(cases[size_t(number)]), 10 + number);
    for (int last = 0; last < int(cases.size()); ++last) {
        for (int number = 0; number < int(cases.size()); ++number) {
            // This Find primes the table with case last, so every key is looked up right after
            // every other, 12 × 12 pairs in all.
            table.Find(key(cases[size_t(last)]));
            EXPECT_EQ(table.Find(key(cases[size_t(number)])), number < kAdded ? 10 + number : -1)
                << last << ' ' << number;
        }
    }
}

} // namespace
