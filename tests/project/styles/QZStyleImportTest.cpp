/*
 * Tests importing rich-text style templates into a style class collection. They check how a
 * template's name becomes a class name, and how ApplyFromRVStyleTemplates treats new, existing,
 * read-only and import-locked classes. Heading builds a bold template whose only valid text
 * properties are size and bold. TextSet reads back the screen text set of a named class. Each test
 * builds templates, applies them, then checks the resulting CSS text, class names and next-class
 * links.
 */
#include "core/delphi/StringList.h"
#include "project/styles/QZStyleClassCollection.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

std::unique_ptr<TQZRVDocumentStyleTemplate> Heading(const QString& name, int size)
{
    auto result = std::make_unique<TQZRVDocumentStyleTemplate>();
    result->Name = name;
    result->TextStyle.Size = size;
    result->TextStyle.Style.Include(fsBold);
    // Only size and bold are marked valid, so the imported CSS holds just font-size and
    // font-weight.
    result->ValidTextProperties = {rvfiSize, rvfiBold};
    return result;
}

QString TextSet(const TQZStyleClassCollection& styles, const QString& name)
{
    TQZStyleClassItem* item = styles.FindItem(name);
    const TQZStyleSetItem* set =
        item ? item->FindStyleSet(QStringLiteral("screen"), cstText, false) : nullptr;
    return set ? set->Style() : QStringLiteral("<none>");
}

} // namespace

TEST(StyleImport, ClassNames)
{
    TQZRVDocumentStyleTemplate outline;
    outline.Name = QStringLiteral("1 Heading, Chapter");
    // Without an outline level, the name is only cut at its first comma.
    EXPECT_EQ(ImportedClassName(outline), QStringLiteral("1 Heading"));
    // Once an outline level is valid, "1 Heading" also loses its leading number. With "Heading
    // 1,H1" the number after the word stays.
    outline.ParaStyle.OutlineLevel = 1;
    outline.ValidParaProperties = {rvpiOutlineLevel};
    EXPECT_EQ(ImportedClassName(outline), QStringLiteral("Heading"));
    outline.Name = QStringLiteral("Heading 1,H1");
    EXPECT_EQ(ImportedClassName(outline), QStringLiteral("Heading 1"));
}

TEST(StyleImport, NewAndUnprotectedClassesTakeOverTheTemplate)
{
    TQZStyleClassCollection styles;
    // An existing Heading 2 whose style is "x" shows whether an import overwrites it.
    styles.Add(QStringLiteral("Heading 2"))
        ->AddStyleSet(QStringLiteral("screen"), QStringLiteral("x"), cstText);
    TQZRVDocumentStyleTemplates templates;
    templates.push_back(Heading(QStringLiteral("Heading 1,H1"), 16));
    templates.push_back(Heading(QStringLiteral("Heading 2"), 14));
    // A name that is blank before its comma gives no class, so three templates yield a count of 2:
    // the new Heading 1 and the existing Heading 2.
    templates.push_back(Heading(QStringLiteral(" ,empty"), 9));
    templates[0]->Next = templates[1].get();

    // With the second flag false, the existing Heading 2 keeps its "x" set and only the new
    // Heading 1 is filled from its template.
    styles.ApplyFromRVStyleTemplates(templates, false, false, false);
    EXPECT_EQ(styles.Count(), 2);
    EXPECT_EQ(TextSet(styles, QStringLiteral("Heading 1")),
              QStringLiteral("font-size:16pt; font-weight:bold; "));
    EXPECT_EQ(styles.FindItem(QStringLiteral("Heading 1"))->NextClass(), QStringLiteral("Heading 2"));
    EXPECT_TRUE(styles.FindItem(QStringLiteral("Heading 1"))->ImportOptions().IsEmpty());
    EXPECT_EQ(TextSet(styles, QStringLiteral("Heading 2")), QStringLiteral("x"));

    styles.RebuildStyleTemplates();
    // With the second flag true, the unprotected Heading 2 takes the template's 14pt bold.
    styles.ApplyFromRVStyleTemplates(templates, true, false, false);
    EXPECT_EQ(TextSet(styles, QStringLiteral("Heading 2")),
              QStringLiteral("font-size:14pt; font-weight:bold; "));
}

TEST(StyleImport, ProtectedClassesSendDifferingTemplatesElsewhere)
{
    TQZStyleClassCollection styles;
    TQZRVDocumentStyleTemplates templates;
    templates.push_back(Heading(QStringLiteral("Title"), 20));
    styles.ApplyFromRVStyleTemplates(templates, false, false, false);
    styles.FindItem(QStringLiteral("Title"))->SetReadOnly(true);

    // The same template against the now read-only Title adds no class, since it does not differ.
    styles.ApplyFromRVStyleTemplates(templates, true, false, false);
    EXPECT_EQ(styles.Count(), 1);

    // A 24pt Title replaces the first one, so the template now differs from the protected class.
    templates.push_back(Heading(QStringLiteral("Title"), 24));
    templates.erase(templates.begin());
    // Title-1 exists but is import-locked, so the differing template skips it too. It lands in
    // Title-2, and its own Name is rewritten in place.
    styles.Add(QStringLiteral("Title-1"))->SetImportOptions({qzioStyleLocked});
    styles.ApplyFromRVStyleTemplates(templates, true, false, false);
    EXPECT_EQ(templates[0]->Name, QStringLiteral("Title-2"));
    EXPECT_EQ(TextSet(styles, QStringLiteral("Title-2")),
              QStringLiteral("font-size:24pt; font-weight:bold; "));
    EXPECT_EQ(TextSet(styles, QStringLiteral("Title-1")), QStringLiteral("<none>"));

    delphi::TStringList modifications;
    // Restored to Title, the template clashes with the protected class again. The test pass
    // returns true and lists Title alone as a modification.
    templates[0]->Name = QStringLiteral("Title");
    EXPECT_TRUE(styles.TestApplyFromRVStyleTemplates(templates, &modifications));
    EXPECT_EQ(modifications.CommaText(), QStringLiteral("Title"));
}
