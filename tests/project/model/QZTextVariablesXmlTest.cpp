/*
 * Checks how variable collections go to and from XML. Write bounds a collection with a parent
 * element and writes through a fresh TQZXmlExporter on one source. Read parses with a small reader
 * that forwards tags, text and CDATA to a TQZVariableElementReader filling the bound collection.
 * Reading always binds a second source, so the tests can see items and collection take the
 * reader's source. The owner and load mode given to the reader decide which elements are taken and
 * whether local changes survive a reread.
 */
#include "project/model/QZTextVariables.h"
#include "project/model/QZTextVariablesReader.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Hands the variable elements of a document to the element reader, as the project reader does.
class VariablesReader : public TQZCustomXMLReader
{
public:
    // The element reader is public so a test can bind its target collection before parsing.
    VariablesReader(TQZVariableOwner owner, TQZXmlProjectLoadMode mode) : Elements(owner, mode) {}
    TQZVariableElementReader Elements;

protected:
    // Tags pass the outer reader as well as the tokenizer; text and CDATA pass only the tokenizer.
    void HandleTag(xml::Tokenizer& parser) override { Elements.HandleTag(*this, parser); }
    void HandleText(xml::Tokenizer& parser) override { Elements.HandleText(parser); }
    void HandleCData(xml::Tokenizer& parser) override { Elements.HandleCData(parser); }
};

// Loads a fixture from the test data folder as UTF-8 text. A failed open is reported as a test
// failure and yields empty text.
QString fixture(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/model/vars/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

class QZTextVariablesXmlTest : public testing::Test
{
protected:
    // Opens the parent element, lets the collection write itself, closes the parent and returns
    // the whole document. A new exporter is set on each call, so output from an earlier call is
    // not carried over.
    QString Write(TQZVariableCollection& variables, quint32 parent = xe::Config)
    {
        source.SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
        source.XMLWriter()->AddHtmlTag(parent, {});
        variables.FillXmlNode(&source);
        source.XMLWriter()->CloseHtmlTag(parent);
        return source.XMLWriter()->DataStrW();
    }

    // The ASSERT inside this void helper ends only the helper on failure, not the calling test.
    void Read(TQZVariableCollection& variables, const QString& xml, TQZXmlProjectLoadMode mode = qzlmDefault,
              TQZVariableOwner owner = qzvoConfig)
    {
        VariablesReader reader(owner, mode);
        reader.SetXMLSource(&readSource);
        reader.Elements.SetVariables(&variables);
        ASSERT_TRUE(reader.ParseString(xml));
    }

    TQZXMLSource source{"project.xml", "project.xml", ""};
    TQZXMLSource readSource{"other.xml", "other.xml", ""};
};

} // namespace

TEST_F(QZTextVariablesXmlTest, WritesAttributesInOrderAndLeavesEmptyOnesOut)
{
    TQZVariableCollection variables;
    TQZVariableItem* company = variables.Add("Company");
    company->SetValue("Acme & <Sons>");
    company->SetVarType("text");
    company->SetLang("en");
    company->SetCategory("legal");
    TQZVariableItem* version = variables.Add("Version");
    version->SetValue("1.2");
    version->SetTranslate(false);
    variables.Add("Blank")->SetTranslate(false);

    // Attributes come in the order id, type, translate, lang, category. Translate appears only for
    // the item where it is true, and empty attributes are left out. Text is escaped, lines end
    // with CRLF, and each nesting level indents by two spaces.
    EXPECT_EQ(Write(variables).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<config>\r\n"
              "  <variables>\r\n"
              "    <variable id=\"Company\" type=\"text\" translate=\"true\" lang=\"en\" "
              "category=\"legal\">Acme &amp; &lt;Sons&gt;</variable>\r\n"
              "    <variable id=\"Version\">1.2</variable>\r\n"
              "    <variable id=\"Blank\"></variable>\r\n"
              "  </variables>\r\n"
              "</config>");
}

TEST_F(QZTextVariablesXmlTest, ReadsTheFixtureWithFlagsTextAndCData)
{
    TQZVariableCollection variables;
    // "Stale" is not in the fixture and is expected to be gone after the default read, since only
    // the six file items remain.
    variables.Add("Stale");
    variables.ClearChangedFlags();
    Read(variables, fixture("variables.xml"));

    const struct
    {
        const char* name;
        const char* value;
        bool translate;
        bool cdata;
    } cases[] = {
        {"Company", "Acme & Sons", true, false},
        {"Version", "1.2", false, false},
        {"Notice", "Line one\nLine two ]]> end", false, true},
        {"Address", "Main Street 1Springfield", false, false}, // cut before the second line break
        {"Encoded", "a\nb", false, false},                     // decoded after the breaks were taken out
        {"Blank", "", false, false},
    };
    // Every item read from the file is expected unchanged afterwards, even though reading set its
    // fields.
    ASSERT_EQ(variables.Count(), int(std::size(cases)));
    for (int i = 0; i < variables.Count(); ++i) {
        const TQZVariableItem* item = variables.GetItem(i);
        EXPECT_EQ(item->Name(), cases[i].name);
        EXPECT_EQ(item->Value(), QString::fromUtf8(cases[i].value)) << cases[i].name;
        EXPECT_EQ(item->Translate(), cases[i].translate) << cases[i].name;
        EXPECT_EQ(item->IsCDATA(), cases[i].cdata) << cases[i].name;
        EXPECT_EQ(item->XMLSource(), &readSource);
        EXPECT_FALSE(item->Changed()) << cases[i].name;
    }
    const TQZVariableItem* company = variables.FindItem("company");
    EXPECT_EQ(company->Lang(), "en");
    EXPECT_EQ(company->Category(), "legal");
    EXPECT_EQ(company->VarType(), "text");
    EXPECT_EQ(variables.XMLSource(), &readSource);
    EXPECT_FALSE(variables.Changed());
}

TEST_F(QZTextVariablesXmlTest, NamesRepeatedInAnyCaseReadIntoOneVariable)
{
    TQZVariableCollection variables;
    // The later "NAME" and "name" elements update the first item and keep its "Name" spelling. The
    // last one sits outside the variables element and is still read, so the value ends as "three".
    Read(variables,
         "<config><variables><variable id=\"Name\">one</variable><variable id=\"other\">x</variable>"
         "<variable id=\"NAME\">two</variable></variables><variable id=\"name\">three</variable>"
         "</config>");
    ASSERT_EQ(variables.Count(), 2);
    EXPECT_EQ(variables.GetItem(0)->Name(), "Name");
    EXPECT_EQ(variables.GetItem(0)->Value(), "three");
    EXPECT_EQ(variables.GetItem(1)->Value(), "x");
}

TEST_F(QZTextVariablesXmlTest, ValuesSurviveAWriteAndRead)
{
    const struct
    {
        const char* value;
        bool cdata;
    } cases[] = {
        {"plain & <escaped> \"text\"", false},
        {"", false},
        {"  spaced  ", false},
        {"if (a[b[0]]>1) x; ]]> ]]&gt", true},
        {"", true},
        {"line one\r\nline two\r\nline three\tend", false},
        {"code with ]]> and\nbreak", false},
    };
    TQZVariableCollection variables;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Names v0 to v6 give each case its own variable for the round trip.
        TQZVariableItem* item = variables.Add(QStringLiteral("v%1").arg(i));
        item->SetValue(QString::fromUtf8(cases[i].value));
        item->SetIsCDATA(cases[i].cdata);
    }
    const QString xml = Write(variables);

    TQZVariableCollection copy;
    Read(copy, xml);
    ASSERT_EQ(copy.Count(), int(std::size(cases))) << xml.toStdString();
    for (int i = 0; i < copy.Count(); ++i)
        EXPECT_EQ(copy.GetItem(i)->Value(), variables.GetItem(i)->Value()) << xml.toStdString();
    // Index 3 was marked CDATA and reads back so; index 5, a multi-line value written without the
    // mark, is also expected back as CDATA; index 0 stays plain.
    EXPECT_TRUE(copy.GetItem(3)->IsCDATA());
    EXPECT_TRUE(copy.GetItem(5)->IsCDATA());
    EXPECT_FALSE(copy.GetItem(0)->IsCDATA());
    // Inside the CDATA section each "]]>" of the value is written as "]]&gt;", so the section
    // cannot close early. The value's own "]]&gt" text is left as it was.
    EXPECT_TRUE(xml.contains("<![CDATA[if (a[b[0]]&gt;1) x; ]]&gt; ]]&gt]]>")) << xml.toStdString();
}

TEST_F(QZTextVariablesXmlTest, TaskVariablesUseTheirOwnElements)
{
    TQZVariableCollection variables(qzvoTask);
    variables.Add("v")->SetValue("1");
    // A task collection writes task-variables and task-variable elements; read by a config-owned
    // collection, those elements are ignored and the count is 0.
    const QString xml = Write(variables, xe::ExportTask);
    EXPECT_TRUE(
        xml.contains("<task-variables>\r\n    <task-variable id=\"v\" translate=\"true\">1</task-variable>"))
        << xml.toStdString();

    TQZVariableCollection copy;
    Read(copy, xml, qzlmDefault, qzvoTask);
    EXPECT_EQ(copy.VariableOwner(), qzvoTask);
    EXPECT_EQ(copy.ValueOf("v"), "1");

    TQZVariableCollection project;
    Read(project, xml);
    EXPECT_EQ(project.Count(), 0);

    // A re-read action starts with fresh variables; the project's local changes do not hold them back.
    project.Add("changed locally");
    TQZVariableCollection reread(qzvoTask);
    Read(reread, xml, qzlmReread, qzvoTask);
    EXPECT_EQ(reread.ValueOf("v"), "1");
}

TEST_F(QZTextVariablesXmlTest, AnIncludedCollectionIsWrittenIntoItsOwnFile)
{
    // The included source gets its own writer. The main document receives only an xi:include
    // naming the file and no variables element.
    TQZXMLSource* included = source.NewXMLSource("variables.xml");
    TQZVariableCollection variables;
    variables.SetXMLSource(included);
    variables.Add("v")->SetValue("1");

    const QString main = Write(variables);
    EXPECT_TRUE(main.contains("<xi:include parse=\"xml\" href=\"variables.xml\"/>")) << main.toStdString();
    EXPECT_FALSE(main.contains("<variables")) << main.toStdString();
    EXPECT_TRUE(
        included->XMLWriter()->DataStrW().contains("<variable id=\"v\" translate=\"true\">1</variable>"));
}

TEST_F(QZTextVariablesXmlTest, RereadKeepsLocallyChangedVariables)
{
    const QString file = "<config><variables><variable id=\"v\">file</variable></variables></config>";
    TQZVariableCollection variables;
    Read(variables, file);
    // A local edit and a local add leave the collection changed, and the reread keeps both. Once
    // the change flags are cleared, the reread restores "file" and drops "added", and an empty
    // variables element then clears the collection.
    variables.FindItem("v")->SetValue("local");
    variables.Add("added");
    ASSERT_TRUE(variables.Changed());

    Read(variables, file, qzlmReread);
    EXPECT_EQ(variables.ValueOf("v"), "local");
    EXPECT_EQ(variables.Count(), 2);

    variables.ClearChangedFlags();
    Read(variables, file, qzlmReread);
    EXPECT_EQ(variables.ValueOf("v"), "file");
    EXPECT_EQ(variables.Count(), 1);

    Read(variables, "<config><variables/></config>", qzlmReread);
    EXPECT_EQ(variables.Count(), 0);
}
