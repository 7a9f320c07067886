/*
 * Checks TOxtParser, which turns XML bytes into a tree of TOxtNode objects, against the text dump,
 * navigation, attributes, entities, encodings and depth that callers depend on. Each test builds a
 * parser straight from a byte string and reads the result through GetFirst, GetNext, Item,
 * NodeByName and NodesByName. Values, attributes and levels are compared as plain strings and
 * integers, so any change to how text is trimmed, decoded or attached fails an expectation.
 */
#include "formats/OxtParser.h"

#include <gtest/gtest.h>

namespace {

// The expected dump fixes the AsText layout: one NODE line per element with its value, then its
// ATTR lines, indentation growing with depth, and CRLF line ends. The text " dropped" after the
// nested name element does not appear in display-name's value.
TEST(FormatsOxtParser, BuildsTheTreeTheCallersRelyOn)
{
    const TOxtParser parser("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<description xmlns=\"urn:d\">\n"
                            "  <version value=\"2.1\"/>\n"
                            "  <display-name><name lang=\"en\">Words</name> dropped</display-name>\n"
                            "</description>");

    // The declaration is the first node and description hangs under it, which is why description
    // is reached below as GetFirst()->Item(0) and has Level 1.
    EXPECT_EQ(parser.AsText().toStdString(), "NODE: ?xml VALUE:  \r\n"
                                             "ATTR: version=1.0\r\n"
                                             "ATTR: encoding=UTF-8\r\n"
                                             "ATTR: ?\r\n"
                                             "    NODE: description VALUE:    \r\n"
                                             "      ATTR: xmlns=urn:d\r\n"
                                             "        NODE: version VALUE: \r\n"
                                             "            ATTR: value=2.1\r\n"
                                             "        NODE: display-name VALUE: \r\n"
                                             "            NODE: name VALUE: Words\r\n"
                                             "                  ATTR: lang=en\r\n");
    const TOxtNode* description = parser.GetFirst()->Item(0);
    EXPECT_EQ(description->Level(), 1);
    EXPECT_EQ(description->Count(), 2);
    // Item(1) is display-name; ParentName gives the name of the node it hangs under.
    EXPECT_EQ(description->Item(1)->ParentName(), "description");
}

TEST(FormatsOxtParser, AnAttributeValueKeepsTheOtherQuoteCharacter)
{
    // Each value uses one quote kind and holds the other, plus a slash and angle brackets, none of
    // which may end the value or the tag early.
    const TOxtParser parser("<a x=\"it's\" y='say \"hi\"' z=\"a/b<c>\"/>");
    const TOxtNode* node = parser.GetFirst();

    EXPECT_EQ(node->Attrib("x"), "it's");
    EXPECT_EQ(node->Attrib("y"), "say \"hi\"");
    EXPECT_EQ(node->Attrib("z"), "a/b<c>");
    // An absent attribute reads as an empty string.
    EXPECT_EQ(node->Attrib("w"), "");
    // The self-closing tag gives a node with no children.
    EXPECT_EQ(node->Count(), 0);
}

TEST(FormatsOxtParser, SearchesByNameDepthFirst)
{
    // There are three name elements at different depths: under a, directly under r, and under b.
    const TOxtParser parser(
        "<r><a><name>grandchild</name></a><name>child</name><b><name>late</name></b></r>");
    const TOxtNode* root = parser.GetFirst();

    // NodeByName descends into a before it looks at later siblings, so the grandchild wins over
    // the direct child.
    EXPECT_EQ(root->NodeByName("name")->Value(), "grandchild");
    // Item(1) is itself a name node, but the search covers only its descendants, so it finds
    // nothing.
    EXPECT_EQ(root->Item(1)->NodeByName("name"), nullptr);
    EXPECT_EQ(root->NodeByName("missing"), nullptr);
    QList<TOxtNode*> found;
    // NodesByName appends matches in the same depth-first order: grandchild, child, late.
    root->NodesByName("name", found);
    QStringList values;
    for (const TOxtNode* node : found)
        values.append(node->Value());
    EXPECT_EQ(values, (QStringList{"grandchild", "child", "late"}));
}

TEST(FormatsOxtParser, ReplacesTheEntitiesOneAfterAnother)
{
    // Entities are replaced in a fixed sequence, case-insensitively, each pass working on the
    // result of the one before. "&amp;lt;" becomes "&lt;" in the amp pass and then "<" in the lt
    // pass. "&AMP;amp;" becomes "&amp;" because amp is not replaced a second time. Unknown
    // entities such as nbsp stay as written.
    const struct
    {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"&amp;lt;", "<"},         {"&AMP;amp;", "&amp;"}, {"a &Gt; b &lt; c", "a > b < c"},
        {"&quot;x&apos;", "\"x'"}, {"&nbsp;", "&nbsp;"},
    };
    for (const auto& test : cases) {
        // Wrapping each case in a v element makes it the first node, so its value is the decoded
        // text.
        const TOxtParser parser(QByteArray("<v>") + test.text + "</v>");
        EXPECT_EQ(parser.GetFirst()->Value(), QString::fromUtf8(test.decoded)) << test.text;
    }
}

TEST(FormatsOxtParser, HonoursADeclared8BitEncoding)
{
    // Each case declares an encoding, expects the codepage the parser reports, and feeds raw bytes
    // that must decode to one character. The UTF-8 and windows-1250 cases both report 1252 and
    // read their two bytes as UTF-8. ISO-8859-2, iso8859-15 and KOI8-R map single bytes through
    // their own codepages.
    const struct
    {
        const char* encoding;
        int codepage;
        const char* bytes;
        const char* decoded;
    } cases[] = {
        {"UTF-8", 1252, "\xC4\x85", "ą"},        {"ISO-8859-2", 28592, "\xB1", "ą"},
        {"iso8859-15", 28605, "\xA4", "€"},      {"KOI8-R", 20866, "\xC1", "а"},
        {"windows-1250", 1252, "\xC4\x85", "ą"},
    };
    for (const auto& test : cases) {
        const TOxtParser parser(QByteArray("<?xml version=\"1.0\" encoding=\"") + test.encoding + "\"?><v>" +
                                test.bytes + "</v>");
        EXPECT_EQ(parser.Codepage(), test.codepage) << test.encoding;
        // The declaration is the first node, so v is found by searching under it.
        EXPECT_EQ(parser.GetFirst()->NodeByName("v")->Value(), QString::fromUtf8(test.decoded))
            << test.encoding;
    }
}

TEST(FormatsOxtParser, DeepNestingIsAttachedAtTheLastLevel)
{
    // This nests far deeper than the parser does. The expectations show levels capped at 255, with
    // deeper elements attached at that last level rather than lost.
    const int depth = 100000;
    const TOxtParser parser(QByteArray("<a>").repeated(depth) + "<leaf/>" +
                            QByteArray("</a>").repeated(depth));

    int nodes = 0;
    int deepest = 0;
    // GetFirst and GetNext walk every node of the tree, so the count covers the 100000 a elements
    // plus the leaf.
    for (const TOxtNode* node = parser.GetFirst(); node; node = parser.GetNext(node)) {
        ++nodes;
        deepest = std::max(deepest, node->Level());
    }
    EXPECT_EQ(nodes, depth + 1);
    EXPECT_EQ(deepest, 255);
    // The leaf survives the cap and is still found by a name search from the top.
    EXPECT_NE(parser.GetFirst()->NodeByName("leaf"), nullptr);
}

} // namespace
