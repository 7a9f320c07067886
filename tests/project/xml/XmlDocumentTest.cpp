/*
 * Tests xml::Document, which loads XML into a tree of elements and saves it back as read. That
 * includes comments, processing instructions, CDATA, white space between elements and the declared
 * character set. The tests also cover editing elements and attributes, moving the root and child
 * nodes, indented saving, entity handling and a nesting cap checked while loading.
 */
#include "project/xml/XmlDocument.h"

#include <gtest/gtest.h>

using xml::Document;
using xml::Element;

namespace {

// Holds a declaration, a comment, mixed content with spaces at both ends, CDATA and a processing
// instruction. A save equal to this input shows that each kind is kept.
const QByteArray kProject = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!-- excerpt -->\n"
                            "<helpproject version=\"2\">\n"
                            "  <topics>\n"
                            "    <topic id=\"intro\">  <b>Hello</b> &amp; <i>welcome</i>  </topic>\n"
                            "    <topic id=\"code\"><![CDATA[if (a < b)]]></topic>\n"
                            "  </topics>\n"
                            "  <?build all?>\n"
                            "</helpproject>\n";

} // namespace

TEST(XmlDocument, WhiteSpaceAndMarkupAreWrittenBackAsRead)
{
    Document document;
    ASSERT_TRUE(document.load(kProject));
    EXPECT_EQ(document.save(), kProject);

    Element* topics = document.root()->findElement(QStringLiteral("topics"));
    ASSERT_NE(topics, nullptr);
    const QList<Element*> list = topics->elements(QStringLiteral("topic"));
    ASSERT_EQ(list.size(), 2);
    // The white-space-only text between the elements is kept as nodes of its own.
    EXPECT_EQ(topics->childCount(), 5);
    EXPECT_TRUE(topics->child(0)->isBlank());
    // text() joins only the element's own text nodes, with entities decoded: two spaces, then " &
    // ", then two spaces, while Hello and welcome are left out.
    EXPECT_EQ(list[0]->text(), QStringLiteral("   &   "));
    // CDATA counts as text and is returned without its markers.
    EXPECT_EQ(list[1]->text(), QStringLiteral("if (a < b)"));
    EXPECT_EQ(list[0]->attribute(QStringLiteral("id")), QStringLiteral("intro"));
}

// Attribute values are escaped on save, and removing an absent attribute or a non-child answers
// false. Removing the last topic leaves the white space around it in place.
TEST(XmlDocument, ElementsAndAttributesAreFoundAddedAndRemoved)
{
    Document document;
    ASSERT_TRUE(document.load(kProject));
    Element* root = document.root();
    root->setAttribute(QStringLiteral("version"), QStringLiteral("3 \"beta\""));
    root->setAttribute(QStringLiteral("lang"), QStringLiteral("de"));
    EXPECT_TRUE(root->removeAttribute(QStringLiteral("lang")));
    EXPECT_FALSE(root->removeAttribute(QStringLiteral("lang")));
    Element* topics = root->findElement(QStringLiteral("topics"));
    EXPECT_TRUE(topics->removeElement(topics->elements().last()));
    EXPECT_FALSE(topics->removeElement(root));
    // The new element goes after the last existing node, with its text escaped and no indentation
    // added.
    topics->addTextElement(QStringLiteral("topic"), QStringLiteral("<new>"))
        ->setAttribute(QStringLiteral("id"), QStringLiteral("n"));
    EXPECT_EQ(root->findElement(QStringLiteral("missing")), nullptr);

    EXPECT_EQ(document.save(),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!-- excerpt -->\n"
                         "<helpproject version=\"3 &quot;beta&quot;\">\n"
                         "  <topics>\n"
                         "    <topic id=\"intro\">  <b>Hello</b> &amp; <i>welcome</i>  </topic>\n"
                         "    \n"
                         "  <topic id=\"n\">&lt;new&gt;</topic></topics>\n"
                         "  <?build all?>\n"
                         "</helpproject>\n"));
}

// takeRoot leaves the document with no root. A root saved alone has no prolog and no final
// newline.
TEST(XmlDocument, ARootMovesBetweenDocumentsAndNodesMoveWithinAnElement)
{
    Document document;
    ASSERT_TRUE(document.load(kProject));
    Document alone;
    alone.setRoot(document.takeRoot());
    EXPECT_EQ(document.root(), nullptr);
    Element* topic = alone.root()->findElement(QStringLiteral("topics"))->elements().first();
    // The last node is the two spaces after </i>, so the topic now starts with four spaces and
    // ends right after </i>.
    topic->insertNode(0, topic->takeNode(topic->childCount() - 1));
    EXPECT_EQ(alone.save(),
              QByteArray("<helpproject version=\"2\">\n"
                         "  <topics>\n"
                         "    <topic id=\"intro\">    <b>Hello</b> &amp; <i>welcome</i></topic>\n"
                         "    <topic id=\"code\"><![CDATA[if (a < b)]]></topic>\n"
                         "  </topics>\n"
                         "  <?build all?>\n"
                         "</helpproject>"));

    // Back in its place, between the markup that stood around it.
    document.setRoot(alone.takeRoot());
    // Back in the first document, the root is saved between the declaration, comment and final
    // newline it had there.
    EXPECT_EQ(document.save(),
              QByteArray(kProject).replace("\">  <b>", "\">    <b>").replace("</i>  <", "</i><"));
}

// Indented saving puts structure-only elements on their own CRLF lines, two spaces per level.
// Blank-only and mixed-content elements are kept as they are, and saving the reloaded output gives
// the same bytes.
TEST(XmlDocument, IndentedSaveIndentsStructureAndKeepsMixedContent)
{
    Document document;
    ASSERT_TRUE(
        document.load("<?xml version=\"1.0\"?><a><b>  </b><c x=\"1\"/><d>one <e>two</e></d><f><g/></f></a>"));
    EXPECT_EQ(document.save(true), QByteArray("<?xml version=\"1.0\"?>\r\n"
                                              "<a>\r\n"
                                              "  <b>  </b>\r\n"
                                              "  <c x=\"1\"/>\r\n"
                                              "  <d>one <e>two</e></d>\r\n"
                                              "  <f>\r\n"
                                              "    <g/>\r\n"
                                              "  </f>\r\n"
                                              "</a>\r\n"));
    Document reread;
    ASSERT_TRUE(reread.load(document.save(true)));
    EXPECT_EQ(reread.save(true), document.save(true));
}

// A windows-1252 document decodes to Unicode and saves in its own bytes, and a byte order mark
// survives. An internal DTD entity stays literal while character references are expanded, and the
// stray </b> does not fail the load.
TEST(XmlDocument, CharacterSetsStayAndNothingButThePredefinedEntitiesIsExpanded)
{
    Document latin;
    const QByteArray windows1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><t>Gr\xfc\xdf\x80</t>";
    ASSERT_TRUE(latin.load(windows1252));
    EXPECT_EQ(latin.root()->text(), QStringLiteral("Grüß€"));
    EXPECT_EQ(latin.save(), windows1252);

    Document marked;
    const QByteArray withMark = "\xef\xbb\xbf<t>\xc3\xa9</t>";
    ASSERT_TRUE(marked.load(withMark));
    EXPECT_EQ(marked.save(), withMark);

    Document hostile;
    ASSERT_TRUE(hostile.load("<!DOCTYPE t [<!ENTITY e \"boom\">]><t>&e;&#65;</b></t>"));
    EXPECT_EQ(hostile.root()->text(), QStringLiteral("&e;A"));

    Document empty;
    // A document with no element fails to load but keeps what it read, so createRoot appends after
    // it without a declaration. A fresh document gets the UTF-8 declaration, and an element with
    // empty text is written empty.
    EXPECT_FALSE(empty.load("  <!-- nothing -->"));
    EXPECT_EQ(empty.root(), nullptr);
    empty.createRoot(QStringLiteral("new"));
    EXPECT_EQ(empty.save(), QByteArray("  <!-- nothing --><new/>"));
    Document fresh;
    fresh.createRoot(QStringLiteral("new"))->addTextElement(QStringLiteral("x"), QString());
    EXPECT_EQ(fresh.save(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><new><x/></new>"));
}

// Nesting is bounded on reading; what is read is written back, indented too, without
// the writer recursing.
TEST(XmlDocument, ElementsNestAtMostToTheCapAndDeeperDocumentsAreNotRead)
{
    // Builds depth nested a elements around the text x.
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
    };
    Document document;
    // Exactly kMaxDepth levels load and save unchanged, and the indented save nests every level.
    ASSERT_TRUE(document.load(nested(Document::kMaxDepth)));
    EXPECT_EQ(document.save(), nested(Document::kMaxDepth));
    const QByteArray indented = document.save(true);
    EXPECT_TRUE(indented.startsWith("<a>\r\n  <a>\r\n    <a>")) << indented.left(40).toStdString();
    EXPECT_TRUE(indented.contains("<a>x</a>"));
    EXPECT_TRUE(indented.endsWith("  </a>\r\n</a>\r\n"));

    // An end tag closes every element left open inside its own.
    EXPECT_TRUE(document.load("<r>" + QByteArray("<a><b><c></a>").repeated(2000) + "</r>"));
    // Each </a> also closes the open b and c, so the depth stays small over 2000 repeats and no
    // error is set.
    EXPECT_TRUE(document.errorString().isEmpty());

    // One level past the cap fails, and so does a deep tree after a complete first root. Both
    // leave no root and give the same message.
    for (const QByteArray& input : {nested(Document::kMaxDepth + 1), QByteArray("<a/>") + nested(20000)}) {
        EXPECT_FALSE(document.load(input));
        EXPECT_EQ(document.root(), nullptr);
        EXPECT_EQ(document.errorString(),
                  QStringLiteral("The XML document nests elements deeper than 1000 levels."));
    }
}
