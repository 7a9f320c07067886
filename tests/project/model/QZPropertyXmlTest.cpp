/*
 * Checks that a tree of property items written to XML reads back the same, and how the reader
 * treats text, CDATA and reread mode. Write opens a config element on a new exporter, lets the
 * root item fill in its groups and values, and closes the element. Read runs a small custom XML
 * reader whose tag, text and CDATA callbacks all go to one property element reader, and it calls
 * Begin before parsing and End after it. Items read back carry readSource, which is a different
 * source object from the one used for writing.
 */
#include "project/model/QZPropertyItem.h"
#include "project/model/QZPropertyReader.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <gtest/gtest.h>

namespace {

// Hands the configuration elements of a document to the element reader, as the project reader does.
class ConfigReader : public TQZCustomXMLReader
{
public:
    // The owner picks which element names are read: the default qzpoConfig reads config-group and
    // config-value, while qzpoTask reads the task-config names.
    explicit ConfigReader(TQZPropertyOwner owner = qzpoConfig) : Elements(owner) {}
    TQZPropertyElementReader Elements;

protected:
    // The reader itself is passed along so the element reader can work on it. Tags, text and CDATA
    // all reach the same element reader in document order, which is how two CDATA sections inside
    // one value end up joined.
    void HandleTag(xml::Tokenizer& parser) override { Elements.HandleTag(*this, parser); }
    void HandleText(xml::Tokenizer& parser) override { Elements.HandleText(parser.text()); }
    void HandleCData(xml::Tokenizer& parser) override { Elements.HandleCData(parser.text()); }
};

class QZPropertyXmlTest : public testing::Test
{
protected:
    QString Write(TQZPropertyItem& root)
    {
        // Each call installs a new exporter, so the output starts with its own XML declaration and
        // holds only the tree being written.
        source.SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
        source.XMLWriter()->AddHtmlTag(xe::Config, {});
        root.FillXmlNode(&source);
        source.XMLWriter()->CloseHtmlTag(xe::Config);
        return source.XMLWriter()->DataStrW();
    }

    void Read(TQZPropertyItem& root, const QString& xml, TQZXmlProjectLoadMode mode = qzlmDefault,
              TQZPropertyOwner owner = qzpoConfig)
    {
        ConfigReader reader(owner);
        reader.SetXMLSource(&readSource);
        reader.Elements.Begin(&root, mode);
        // ASSERT_TRUE inside a helper only leaves the helper, so a parse failure fails the test
        // and returns before End is called.
        ASSERT_TRUE(reader.ParseString(xml));
        reader.Elements.End();
    }

    // The two sources have different names so a test can tell whether an item came from the write
    // side or the read side.
    TQZXMLSource source{"project.xml", "project.xml", ""};
    TQZXMLSource readSource{"other.xml", "other.xml", ""};
};

} // namespace

TEST_F(QZPropertyXmlTest, WritesGroupsAndValuesWithOptionalAttributes)
{
    TQZPropertyItem root;
    // A dotted path makes a group called project with a value called title under it, which the
    // writer nests as config-group and config-value; the quotes, ampersand and angle brackets in
    // the value come out as entities.
    root.Add("project.title")->SetValue("A <b> & \"c\"");
    TQZPropertyItem* language = root.Add("project.lang");
    language->SetValue("de");
    language->SetTranslate(true);
    // translate and lang appear as attributes only because they were set here; title, which sets
    // neither, is written with the name attribute alone.
    language->SetLanguage("en");
    // An empty value reads back as a missing one and is left out.
    root.Add("project.empty");

    const QString written = Write(root);
    EXPECT_EQ(written.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<config>\r\n"
              "  <config-group name=\"project\">\r\n"
              "    <config-value name=\"title\">A &lt;b&gt; &amp; &quot;c&quot;</config-value>\r\n"
              "    <config-value name=\"lang\" translate=\"true\" lang=\"en\">de</config-value>\r\n"
              "  </config-group>\r\n"
              "</config>");

    TQZPropertyItem copy;
    Read(copy, written);
    // Reading the output back restores the lang attribute as well as the value.
    EXPECT_EQ(copy.FindItemByPath("project.lang")->GetLanguage(), "en");
}

TEST_F(QZPropertyXmlTest, TaskTreesWriteTheirOwnElements)
{
    TQZPropertyItem root;
    // With the task owner set on the root, its children are written with the task-config element
    // names and are read back as task-owned.
    root.SetPropertyOwner(qzpoTask);
    root.Add("g.v")->SetValue("1");
    const QString xml = Write(root);
    EXPECT_TRUE(xml.contains("<task-config-group name=\"g\">")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<task-config-value name=\"v\">1</task-config-value>")) << xml.toStdString();

    TQZPropertyItem copy;
    copy.SetPropertyOwner(qzpoTask);
    Read(copy, xml, qzlmDefault, qzpoTask);
    EXPECT_EQ(copy.FindItemByPath("g.v")->GetValue(), "1");
    EXPECT_EQ(copy.FindItemByPath("g.v")->PropertyOwner(), qzpoTask);
}

TEST_F(QZPropertyXmlTest, CDataValuesKeepTheirClosingSequence)
{
    TQZPropertyItem root;
    TQZPropertyItem* item = root.Add("g.code");
    item->SetValue("if (a[b[0]]>1) x;");
    item->SetIsCDATA(true);
    const QString xml = Write(root);
    // Inside the CDATA section the '>' that follows ']]' is written as &gt;, so the section does
    // not close early; reading turns it back into '>' and keeps the CDATA flag.
    EXPECT_TRUE(xml.contains("<![CDATA[if (a[b[0]]&gt;1) x;]]>")) << xml.toStdString();

    TQZPropertyItem copy;
    Read(copy, xml);
    EXPECT_EQ(copy.FindItemByPath("g.code")->GetValue(), "if (a[b[0]]>1) x;");
    EXPECT_TRUE(copy.FindItemByPath("g.code")->GetIsCDATA());
}

TEST_F(QZPropertyXmlTest, ValuesWithLineBreaksAndTabsComeBackWhole)
{
    TQZPropertyItem root;
    const QString text = "line one\r\nline two\r\nline three\tend";
    root.Add("g.multi")->SetValue(text);
    root.Add("g.plain")->SetValue("  spaced  ");

    TQZPropertyItem copy;
    // Reading removes line breaks from plain text (see the next test), so getting the CRLFs and
    // the tab back here shows the writer stores such values in a form that keeps them. Surrounding
    // spaces also survive, and the plain value is not marked as CDATA.
    Read(copy, Write(root));
    EXPECT_EQ(copy.FindItemByPath("g.multi")->GetValue(), text);
    EXPECT_EQ(copy.FindItemByPath("g.plain")->GetValue(), "  spaced  ");
    EXPECT_FALSE(copy.FindItemByPath("g.plain")->GetIsCDATA());
}

TEST_F(QZPropertyXmlTest, ReadingStripsBreaksFromTextButNotFromCData)
{
    TQZPropertyItem root;
    // translate="TRUE" is accepted in capitals. The group name a.b makes nested groups a and b.
    // The split value is joined from "x]]" and ">y" into "x]]>y". An empty element still creates
    // its item.
    Read(root, "<config><config-group name=\"a.b\">"
               "<config-value name=\"text\" translate=\"TRUE\">two\nwords</config-value>"
               "<config-value name=\"data\"><![CDATA[two\nlines]]></config-value>"
               "<config-value name=\"split\"><![CDATA[x]]]]><![CDATA[>y]]></config-value>"
               "<config-value name=\"dotted.name\">1</config-value>"
               "<config-value name=\"empty\"/>"
               "</config-group></config>");
    TQZPropertyItem* text = root.FindItemByPath("a.b.text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "twowords");
    EXPECT_TRUE(text->GetTranslate());
    EXPECT_EQ(text->XMLSource(), &readSource);
    // An item that has just been read is neither changed nor tied to the writer's source.
    EXPECT_FALSE(text->Changed());
    EXPECT_EQ(root.FindItemByPath("a.b.data")->GetValue(), "two\nlines");
    EXPECT_EQ(root.FindItemByPath("a.b.split")->GetValue(), "x]]>y");
    // A dotted value name stays one child named dotted.name, so it can't be found by path; it has
    // to be looked up directly.
    EXPECT_EQ(root.FindItemByPath("a.b")->FindDirectChild("dotted.name")->GetValue(), "1");
    EXPECT_NE(root.FindItemByPath("a.b.empty"), nullptr);
    EXPECT_EQ(root.FindItemByPath("a")->GetDataClass(), qzdkCollection);
}

TEST_F(QZPropertyXmlTest, ReadValuesKeepTheFileValueOverTheDefaultAndMarkOverloads)
{
    TQZPropertyItem root;
    TQZPropertyItem* known = root.Add("project.title");
    Read(root, "<config><config-group name=\"project\">"
               "<config-value name=\"imageshortcuts_includebaggage\">0</config-value>"
               "<config-value name=\"title\">T</config-value>"
               "</config-group></config>");
    EXPECT_EQ(root.FindItemByPath("project.imageshortcuts_includebaggage")->GetValue(), "0");
    // An item that existed before the read takes the file value and is marked overloaded; an item
    // the read creates is not.
    EXPECT_TRUE(known->Overloaded());
    EXPECT_FALSE(root.FindItemByPath("project.imageshortcuts_includebaggage")->Overloaded());
}

TEST_F(QZPropertyXmlTest, RereadKeepsChangedGroupsAndDropsWhatTheFileLost)
{
    TQZPropertyItem root;
    const QString file = "<config>"
                         "<config-group name=\"local\"><config-value name=\"v\">file</config-value>"
                         "<config-group name=\"inner\"><config-value name=\"w\">file</config-value>"
                         "</config-group></config-group>"
                         "<config-group name=\"other\"><config-value name=\"x\">file</config-value>"
                         "</config-group>"
                         "<config-value name=\"top\">file</config-value>"
                         "</config>";
    Read(root, file);
    root.Add("gone")->SetValue("memory only");
    // Starts from a state with nothing marked changed; the marks set below are then what reread
    // has to respect.
    root.SetChangedFlag(false, true);
    root.FindItemByPath("local.inner.w")->SetValue("mine");
    // Marking the group local as changed keeps its whole subtree on reread, including inner.w,
    // which was changed one level down.
    root.FindItemByPath("local")->SetChanged(true);
    root.FindItemByPath("local.v")->SetValue("mine too");
    root.FindItemByPath("other.x")->SetValue("stale");
    // other.x gets a new value, but its changed mark is cleared again, so reread puts the file
    // value back.
    root.FindItemByPath("other.x")->SetChangedFlag(false, false);

    Read(root, file, qzlmReread);

    EXPECT_EQ(root.FindItemByPath("local.v")->GetValue(), "mine too");
    EXPECT_EQ(root.FindItemByPath("local.inner.w")->GetValue(), "mine");
    EXPECT_EQ(root.FindItemByPath("other.x")->GetValue(), "file");
    EXPECT_EQ(root.FindItemByPath("top")->GetValue(), "file");
    // gone exists only in memory and is unchanged, so reread drops it because the file does not
    // have it.
    EXPECT_EQ(root.FindItemByPath("gone"), nullptr);
}
