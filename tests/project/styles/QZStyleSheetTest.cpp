/*
 * Tests reading and writing a style sheet document whose XML reader fills three collections: text
 * classes, table classes and image classes. BuildXML writes them back as a main document plus any
 * included style files. The StyleSheet fixture wraps a fragment in a styleclasses element and
 * parses it through the document's main XML source, optionally as a repository. Set finds one
 * style set of a class by media and type. WrittenMain returns the first written document. File
 * tests compare output byte for byte with golden fixtures and with a second read of the written
 * files.
 */
#include "core/delphi/Exceptions.h"
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleSheetDocument.h"
#include "project/styles/QZStyleSheetXMLReader.h"
#include "project/styles/QZStyleTemplateList.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a golden file from the test data folder. A failed open is reported with the file name, and
// the empty bytes then fail the comparison as well.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/styles/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class StyleSheet : public ::testing::Test
{
protected:
    TQZStyleSheetDocument Sheet;

    // Each call parses into the same Sheet collections. Classes read earlier stay, and a later
    // call updates them, as the repository-mode test relies on.
    void Read(const QString& classes, bool isRepository = false)
    {
        TQZStyleSheetXMLReader reader(Sheet.Styles(), Sheet.TableStyles(), Sheet.ImageStyles());
        reader.SetXMLSource(Sheet.Environment().MainXMLSource());
        reader.Handler().SetIsRepository(isRepository);
        // The reader expects a styleclasses root. A stray close tag inside the fragment therefore
        // fails the read, as the structural-error test shows.
        reader.ParseString(QStringLiteral("<styleclasses>") + classes + QStringLiteral("</styleclasses>"));
    }

    TQZStyleSetItem* Set(const QString& className, const QString& media, TQZStyleSetCSSType type)
    {
        TQZStyleClassItem* item = Sheet.Styles().FindItem(className);
        return item ? item->FindStyleSet(media, type, false) : nullptr;
    }

    QString WrittenMain()
    {
        Sheet.BuildXML();
        // The first entry of Documents is the main file; any further entries are included style
        // files.
        return QString::fromUtf8(Sheet.Documents().first().second);
    }
};

} // namespace

TEST_F(StyleSheet, ProjectWithIncludedStyleFileIsWrittenBackInItsLayout)
{
    Sheet.ReadFile(QStringLiteral(LINGROVE_TEST_DATA "/project/styles/sheet/project.xml"));
    Sheet.BuildXML();
    const QList<std::pair<QString, QByteArray>> documents = Sheet.Documents();
    // The project includes one extra style file, so two documents come out, the included one named
    // by its relative path.
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents[0].second, Fixture("sheet-golden-project.xml"));
    EXPECT_EQ(documents[1].first, QStringLiteral("Styles/extra.xml"));
    EXPECT_EQ(documents[1].second, Fixture("sheet-golden-extra.xml"));
    // Overloaded is the flag a later element naming an existing class sets, as
    // SecondElementReusesTheClass shows.
    EXPECT_TRUE(Sheet.Styles().FindItem(QStringLiteral("heading1"))->Overloaded());
}

TEST_F(StyleSheet, WrittenStyleSheetReadsBackUnchanged)
{
    Sheet.ReadFile(QStringLiteral(LINGROVE_TEST_DATA "/project/styles/sheet/project.xml"));
    Sheet.BuildXML();
    const QList<std::pair<QString, QByteArray>> written = Sheet.Documents();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath(QStringLiteral("Styles"));
    for (const auto& [name, bytes] : written) {
        // The main document is saved as project.xml and included ones under their relative names
        // inside the Styles folder made above. This lets the second read find them where the
        // project refers to them.
        QFile file(folder.filePath(name == written.first().first ? QStringLiteral("project.xml") : name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TQZStyleSheetDocument again;
    again.ReadFile(folder.filePath(QStringLiteral("project.xml")));
    again.BuildXML();
    const QList<std::pair<QString, QByteArray>> rewritten = again.Documents();
    // Documents are compared by position, so their order must also survive the round trip.
    ASSERT_EQ(rewritten.size(), written.size());
    for (qsizetype index = 0; index < written.size(); ++index)
        EXPECT_EQ(rewritten[index].second, written[index].second) << written[index].first.toStdString();
}

TEST_F(StyleSheet, UntypedSetServesParagraphAndText)
{
    // The untyped ALL set, trimmed of its spaces, is found as both the screen para and the screen
    // text set. Together with the print para set, the class holds three sets.
    Read(QStringLiteral(
        "<styleclass name=\"Normal\"><style-set media=\"ALL\"> color:#ff0000; </style-set>"
        "<style-set media=\"print\" type=\"para\">text-align:center;</style-set></styleclass>"));
    ASSERT_NE(Set(QStringLiteral("Normal"), QStringLiteral("screen"), cstPara), nullptr);
    EXPECT_EQ(Set(QStringLiteral("Normal"), QStringLiteral("screen"), cstPara)->Style(),
              QStringLiteral("color:#ff0000;"));
    EXPECT_EQ(Set(QStringLiteral("Normal"), QStringLiteral("screen"), cstText)->Style(),
              QStringLiteral("color:#ff0000;"));
    EXPECT_NE(Set(QStringLiteral("Normal"), QStringLiteral("print"), cstPara), nullptr);
    EXPECT_EQ(Sheet.Styles().FindItem(QStringLiteral("Normal"))->GetStyleSetCount(), 3);
}

TEST_F(StyleSheet, SecondElementReusesTheClass)
{
    // The second element matches "Normal" regardless of case and reuses the class. The name keeps
    // its first spelling, the class is marked Overloaded and the shortcut stays 7. The first
    // element's nextclass and style sets are gone.
    Read(QStringLiteral("<styleclass name=\"Normal\" shortcut=\"7\" nextclass=\"Body\">"
                        "<style-set media=\"screen\" type=\"para\">a:1</style-set></styleclass>"
                        "<styleclass name=\"NORMAL\" shortcut=\"seven\"/>"));
    ASSERT_EQ(Sheet.Styles().Count(), 1);
    TQZStyleClassItem* item = Sheet.Styles().FindItem(QStringLiteral("normal"));
    EXPECT_EQ(item->Name(), QStringLiteral("Normal"));
    EXPECT_TRUE(item->Overloaded());
    EXPECT_EQ(item->ShortCut(), 7);
    EXPECT_TRUE(item->NextClass().isEmpty());
    EXPECT_EQ(item->GetStyleSetCount(), 0);
}

TEST_F(StyleSheet, TableAndPictureClassesLiveApart)
{
    // A table class and an image class named Default sit in their own collections beside the text
    // class of that name. The table class Ignored is not added, so one table class remains.
    Read(QStringLiteral(
        "<styleclass name=\"Default\"/>"
        "<tablestyleclass name=\"Default\" mode=\"2\"><style-set media=\"screen\" type=\"para\">"
        "width:50%</style-set></tablestyleclass>"
        "<imagestyleclass name=\"Default\"><style-set>border-style:solid</style-set>"
        "</imagestyleclass><tablestyleclass name=\"Ignored\"/>"));
    EXPECT_EQ(Sheet.Styles().Count(), 1);
    ASSERT_EQ(Sheet.TableStyles().Count(), 1);
    TQZStyleClassItem* table = Sheet.TableStyles().GetItem(0);
    EXPECT_TRUE(table->IsTableStyle());
    EXPECT_EQ(table->RepositoryMode(), qzscmOverwritten);
    // Inside a table class, the set declared with type para is found under cstTable.
    EXPECT_NE(table->FindStyleSet(QStringLiteral("screen"), cstTable, false), nullptr);
    TQZStyleClassItem* picture = Sheet.ImageStyles().FindItem(QStringLiteral("default"));
    ASSERT_NE(picture, nullptr);
    // The untyped image set is found as the screen image set, and the image class lookup ignores
    // case.
    EXPECT_NE(picture->FindStyleSet(QStringLiteral("screen"), cstImage, false), nullptr);
}

TEST_F(StyleSheet, RepositoryModes)
{
    // Mode 1 reads as Repository and 2 as Overwritten; a mode that is no number reads as Normal.
    const QString classes =
        QStringLiteral("<styleclass name=\"A\" mode=\"1\"/><styleclass name=\"B\" mode=\"2\"/>"
                       "<styleclass name=\"C\" mode=\"x\"/>");
    Read(classes);
    EXPECT_EQ(Sheet.Styles().FindItem(QStringLiteral("A"))->RepositoryMode(), qzscmRepository);
    EXPECT_EQ(Sheet.Styles().FindItem(QStringLiteral("B"))->RepositoryMode(), qzscmOverwritten);
    EXPECT_EQ(Sheet.Styles().FindItem(QStringLiteral("C"))->RepositoryMode(), qzscmNormal);
    // Read with the repository flag set, mode 1 becomes Normal instead.
    Read(classes, true);
    EXPECT_EQ(Sheet.Styles().FindItem(QStringLiteral("A"))->RepositoryMode(), qzscmNormal);
}

TEST_F(StyleSheet, StructuralErrorsFailTheRead)
{
    // A style-set outside any styleclass is a structural error raised as EQZAssertion.
    EXPECT_THROW(Read(QStringLiteral("<style-set media=\"screen\">a:1</style-set>")), EQZAssertion);
    try {
        // An extra close tag fails with a message naming the element and the reader.
        Read(QStringLiteral("<styleclass name=\"A\"/></styleclass>"));
        FAIL() << "no assertion";
    } catch (const EQZAssertion& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("too many close tags on styleclass (QZXmlProjectReader)"));
    }
}

TEST_F(StyleSheet, WritingOutsideTheStyleClassesElementFails)
{
    Read(QStringLiteral("<styleclass name=\"A\"/>"));
    TQZXMLSource* main = Sheet.Environment().MainXMLSource();
    main->SetXMLWriter(std::make_unique<TQZXmlExporter>(QByteArrayLiteral("UTF-8")));
    // With a Config element open, writing the classes is refused by EQZException, because they may
    // only be written inside styleclasses.
    main->XMLWriter()->AddHtmlTagOpen(xe::Config, {}, QString());
    EXPECT_THROW(Sheet.Styles().FillXmlNode(main), EQZException);
}

TEST_F(StyleSheet, WritesEveryAttributeOfAClass)
{
    // The ampersand and quotes in the name test attribute escaping; "a<b" tests text escaping.
    TQZStyleClassItem* item = Sheet.Styles().Add(QStringLiteral("Quote & \"Cite\""));
    item->SetParentClass(QStringLiteral("Normal"));
    item->SetNextClass(QStringLiteral("Body"));
    item->SetShortCut(65);
    item->SetRepositoryMode(qzscmOverwritten);
    item->AddStyleSet(QStringLiteral("print"), QStringLiteral("a<b"), cstText);
    // Attributes come as name, parentclass, nextclass, shortcut, mode. Nested lines follow a CRLF
    // with eight spaces of indent.
    EXPECT_TRUE(WrittenMain().contains(QStringLiteral(
        "<styleclass name=\"Quote &amp; &quot;Cite&quot;\" parentclass=\"Normal\" nextclass=\"Body\" "
        "shortcut=\"65\" mode=\"2\">\r\n        <style-set media=\"print\" "
        "type=\"text\">a&lt;b</style-set>")));
}

TEST_F(StyleSheet, ReadOnlyClassesAndCollectionsRefuseChanges)
{
    TQZStyleClassItem* item = Sheet.Styles().Add(QStringLiteral("Normal"));
    // A read-only class refuses new style sets, a switch to table style and value changes, each
    // with EQZAssertion. The message names the class.
    item->SetReadOnly(true);
    try {
        item->AddStyleSet(QStringLiteral("screen"), QStringLiteral("a:1"), cstPara);
        FAIL() << "no assertion";
    } catch (const EQZAssertion& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The Style \"Normal\" is marked as ReadOnly. (QZStyles)"));
    }
    EXPECT_THROW(item->SetIsTableStyle(true), EQZAssertion);
    EXPECT_THROW(item->SetValue(QStringLiteral("x")), EQZAssertion);

    // A read-only collection still returns the existing class when Add names it in another case.
    // It refuses new names, removal and insertion.
    Sheet.Styles().SetReadOnly(true);
    EXPECT_NE(Sheet.Styles().Add(QStringLiteral("normal")), nullptr);
    EXPECT_THROW(Sheet.Styles().Add(QStringLiteral("Other")), EQZAssertion);
    EXPECT_THROW(Sheet.Styles().RemoveItem(QStringLiteral("Normal")), EQZAssertion);
    EXPECT_THROW(Sheet.Styles().Insert(0), EQZAssertion);
}

TEST_F(StyleSheet, ParentCycleEndsTheWalk)
{
    // A and B are each other's parent and C is its own parent. Value lookup has to end at the
    // cycle instead of looping.
    Read(QStringLiteral("<styleclass name=\"A\" parentclass=\"B\"/><styleclass name=\"B\" parentclass=\"A\">"
                        "<style-set media=\"screen\" type=\"para\">text-align:center</style-set></styleclass>"
                        "<styleclass name=\"C\" parentclass=\"C\"/>"));
    Sheet.Styles().RebuildStyleTemplates();
    TQZRVStyleTemplate* a = Sheet.Styles().FindItem(QStringLiteral("A"))->GetStyleTemplate();
    EXPECT_EQ(a->Parent(), Sheet.Styles().FindItem(QStringLiteral("B"))->GetStyleTemplate());
    a->SetMode(smScreen);
    // A has no sets of its own, so its alignment comes from B's centered set through the parent
    // link.
    EXPECT_EQ(a->GetIntValue(TQZRVStyleTemplate::piAlignment), 2);
    // Properties set nowhere in the cycle fall back to defaults: Arial, and size 10 for C.
    EXPECT_EQ(a->GetValue(TQZRVStyleTemplate::piFontname), QStringLiteral("Arial"));
    TQZRVStyleTemplate* c = Sheet.Styles().FindItem(QStringLiteral("C"))->GetStyleTemplate();
    EXPECT_EQ(c->GetIntValue(TQZRVStyleTemplate::piSize), 10);
}

TEST_F(StyleSheet, StyleListsAndParents)
{
    Read(QStringLiteral("<styleclass name=\"Normal\"/><styleclass name=\"H1\" parentclass=\"normal\"/>"
                        "<styleclass name=\"H2\" parentclass=\"Normal\"/>"));
    // The list already holds H1. That line is kept and not added again, so Normal and H2 follow
    // it, making three lines.
    delphi::TStringList list;
    list.Add(QStringLiteral("H1"));
    Sheet.Styles().FillStyleListW(list, false);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], QStringLiteral("Normal"));
    // With copies off, each line's object is the class's own style template.
    EXPECT_EQ(list.Objects(2), Sheet.Styles().FindItem(QStringLiteral("H2"))->GetStyleTemplate());
    // Parent names match regardless of case, so both H1 ("normal") and H2 ("Normal") count.
    EXPECT_EQ(Sheet.Styles().GetStylesOfParentCount(QStringLiteral("NORMAL")), 2);
}

TEST_F(StyleSheet, StyleTemplateCopiesGoOnlyToAListThatOwnsThem)
{
    Read(QStringLiteral("<styleclass name=\"Normal\"/><styleclass name=\"H1\" parentclass=\"Normal\"/>"
                        "<styleclass name=\"H2\"/>"));
    delphi::TStringList plain;
    // Copies asked for in a plain string list, which would not free them, throw before any line is
    // added.
    EXPECT_THROW(Sheet.Styles().FillStyleListW(plain, true), EQZAssertion);
    EXPECT_EQ(plain.Count(), 0);

    TQZStyleTemplateList copies;
    // A TQZStyleTemplateList receives clones in class order: same names, but objects apart from
    // the classes' own templates.
    Sheet.Styles().FillStyleListW(copies, true);
    ASSERT_EQ(copies.Count(), 3);
    TQZRVStyleTemplate* own = Sheet.Styles().FindItem(QStringLiteral("H1"))->GetStyleTemplate();
    EXPECT_NE(copies.StyleTemplate(1), own);
    EXPECT_EQ(copies.StyleTemplate(1)->Name(), own->Name());
    // Sorting hands the list a reordered copy of itself: every copy stays.
    SortStyleTemplateList(copies, true);
    ASSERT_EQ(copies.Count(), 3);
    // After sorting, each line's text still names the template object it carries.
    for (int index = 0; index < copies.Count(); ++index)
        EXPECT_EQ(copies.StyleTemplate(index)->Name(), copies[index]);
    // A deleted line, a replaced object and the rest at the end free their copies (the
    // leak checker of a sanitizer build watches this).
    copies.Delete(0);
    copies.PutObject(0, own->Clone().release());
    Sheet.Styles().Clear();
    // Clearing the collection frees the classes' own templates, yet the list's copy stays
    // readable: copies do not depend on the classes.
    EXPECT_EQ(copies.StyleTemplate(0)->Name(), QStringLiteral("H1"));
    copies.Clear();
    EXPECT_EQ(copies.Count(), 0);
}

TEST(StyleCollections, ClassesAndSetsAreFoundByTheirItemID)
{
    TQZStyleClassCollection classes;
    TQZStyleClassItem* normal = classes.Add(QStringLiteral("Normal"));
    TQZStyleClassItem* heading = classes.Add(QStringLiteral("Heading"));
    // Move changes a class's position but not its ID, so ID 0 still finds Normal.
    classes.Move(1, 0);
    EXPECT_EQ(classes.FindItemID(0), normal);
    classes.RemoveItem(QStringLiteral("Normal"));
    // A removed class's ID finds nothing, and the next insert gets ID 2, so IDs are not reused.
    EXPECT_EQ(classes.FindItemID(0), nullptr);
    EXPECT_EQ(classes.FindItemID(1), heading);
    EXPECT_EQ(classes.Insert(0)->ID(), 2);

    TQZStyleSetCollection& sets = heading->StyleSetCollection();
    TQZStyleSetItem* screen = sets.Add(QStringLiteral("screen"), cstPara);
    sets.Add(QStringLiteral("print"), cstPara);
    // Style sets behave the same: removing print frees no ID, and the next set added gets 2.
    sets.RemoveItem(QStringLiteral("print"), cstPara);
    EXPECT_EQ(sets.FindItemID(0), screen);
    EXPECT_EQ(sets.FindItemID(1), nullptr);
    EXPECT_EQ(sets.Add(QStringLiteral("print"), cstText)->ID(), 2);
}
