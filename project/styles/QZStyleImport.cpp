/*
 * Imports the style templates of a rich-text document into style classes, and tests whether they
 * match. Each template maps to a class name. A missing class is created and an unprotected one is
 * overwritten. A protected one that differs is imported under a numbered name, and that name is
 * written back into the template. Comparison reads a class into its style template and compares
 * text properties first, then paragraph properties.
 */
#include "project/styles/QZStyleImport.h"

#include "core/QZTrim.h"
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleClassCollection.h"

using namespace rv;

namespace {

// The comparison of the import check leaves out what a document adjusts by itself.
TRVFontInfoProperties TestedTextProperties()
{
    // Used only by the test pass; the import pass leaves out just the charset.
    return ImportedTextProperties() - TRVFontInfoProperties{rvfiCharset, rvfiSubSuperScriptType, rvfiVShift};
}

TRVParaInfoProperties TestedParaProperties()
{
    return ImportedParaProperties() - TRVParaInfoProperties{rvpiTabs};
}

// Protected means one of three cases: the class is read-only, everything is write-protected, or
// the project is linked to a repository and the class is bound to it.
bool IsProtected(const TQZStyleClassItem& AItem, bool AIsLinkedToRepository, bool AAllWriteProtect)
{
    return AItem.ReadOnly() || AAllWriteProtect ||
           (AIsLinkedToRepository && AItem.RepositoryMode() == qzscmRepository);
}

// Unlike the one-argument IsRVStyleTemplateEqual, this compares classes in any repository mode.
bool EqualsTemplate(TQZStyleClassItem& AItem, const TQZRVDocumentStyleTemplate& ATemplate)
{
    return AItem.IsRVStyleTemplateEqual(
        ATemplate, ImportedTextProperties() - TRVFontInfoProperties{rvfiCharset}, ImportedParaProperties());
}

} // namespace

QString ImportedClassName(const TQZRVDocumentStyleTemplate& ATemplate)
{
    QString name = ATemplate.Name;
    const bool outlineHeading =
        ATemplate.ParaStyle.OutlineLevel > 0 && ATemplate.ValidParaProperties.Contains(rvpiOutlineLevel);
    // Example: a level-1 heading "1 Heading 1,h1" becomes "Heading 1,h1", then "Heading 1".
    if (outlineHeading && name.size() > 1 && name.at(1) == u' ')
        name.remove(0, 2);
    return TrimControls(name.section(u',', 0, 0));
}

// What a class takes over from a template: every text property but the link flag.
TRVFontInfoProperties ImportedTextProperties()
{
    TRVFontInfoProperties properties = AllFontInfoProperties();
    properties.Exclude(rvfiJump);
    return properties;
}

// Every paragraph property but the editing switch and the outline level.
TRVParaInfoProperties ImportedParaProperties()
{
    TRVParaInfoProperties properties = AllParaInfoProperties();
    properties.Exclude(rvpiDoNotWantReturns);
    properties.Exclude(rvpiOutlineLevel);
    return properties;
}

void TQZStyleClassItem::ApplyFromRVStyleTemplate(const TQZRVDocumentStyleTemplate& ATemplate)
{
    // Only classes in normal repository mode take template values; others are left unchanged.
    if (FRepositoryMode != qzscmNormal)
        return;
    TFontInfo textStyle = ATemplate.TextStyle;
    // Only properties that the template defines and the import takes over count as modified.
    textStyle.ModifiedProperties = ATemplate.ValidTextProperties * ImportedTextProperties();
    TParaInfo paraStyle = ATemplate.ParaStyle;
    paraStyle.ModifiedProperties = ATemplate.ValidParaProperties * ImportedParaProperties();
    TQZRVStyleTemplate* styleTemplate = GetStyleTemplate();
    // The template is rebuilt from empty and without a parent, so no earlier item or parent
    // carries over.
    styleTemplate->Items().Clear();
    styleTemplate->SetParent(nullptr);
    // Reading a class leaves its template in print mode; values stored there would not reach the screen sets.
    styleTemplate->SetMode(smScreen);
    styleTemplate->TemplateFromFontInfo(textStyle);
    styleTemplate->TemplateFromParaInfo(paraStyle);
    // Next and parent are stored by name, empty when the template has none.
    styleTemplate->SetValue(TQZRVStyleTemplate::piNextName,
                            ATemplate.Next ? ATemplate.Next->Name : QString());
    styleTemplate->SetValue(TQZRVStyleTemplate::piParentName,
                            ATemplate.Parent ? ATemplate.Parent->Name : QString());
    styleTemplate->WriteStyleToStyleClass(*this);
}

bool TQZStyleClassItem::IsRVStyleTemplateEqual(const TQZRVDocumentStyleTemplate& ATemplate,
                                               const TRVFontInfoProperties& ATextProperties,
                                               const TRVParaInfoProperties& AParaProperties)
{
    TFontInfo textStyle = ATemplate.TextStyle;
    textStyle.ModifiedProperties = ATextProperties * ATemplate.ValidTextProperties;
    TParaInfo paraStyle = ATemplate.ParaStyle;
    paraStyle.ModifiedProperties = AParaProperties * ATemplate.ValidParaProperties;
    // The class is read into its template, and each compare is given the properties to test. Any
    // tested property still in ModifiedProperties afterwards counts as a difference.
    TQZRVStyleTemplate* styleTemplate = GetStyleTemplate();
    styleTemplate->ReadStyleFromStyleClass(*this);
    styleTemplate->CompareFontStyleWithTemplate(textStyle);
    // The paragraph compare runs only when the text part matches.
    if (!(textStyle.ModifiedProperties * ATextProperties).IsEmpty())
        return false;
    styleTemplate->CompareParaStyleWithTemplate(paraStyle);
    return (paraStyle.ModifiedProperties * AParaProperties).IsEmpty();
}

bool TQZStyleClassItem::IsRVStyleTemplateEqual(const TQZRVDocumentStyleTemplate& ATemplate)
{
    // A class that is not in normal mode never counts as equal here.
    if (FRepositoryMode != qzscmNormal)
        return false;
    return IsRVStyleTemplateEqual(ATemplate, ImportedTextProperties() - TRVFontInfoProperties{rvfiCharset},
                                  ImportedParaProperties());
}

void TQZStyleClassCollection::ApplyFromRVStyleTemplates(TQZRVDocumentStyleTemplates& ATemplates,
                                                        bool OverwriteExisting, bool IsLinkedToRepository,
                                                        bool AllWriteProtect)
{
    for (const std::unique_ptr<TQZRVDocumentStyleTemplate>& entry : ATemplates) {
        TQZRVDocumentStyleTemplate& rvTemplate = *entry;
        // Templates whose name reduces to empty are not imported.
        const QString name = ImportedClassName(rvTemplate);
        if (name.isEmpty())
            continue;
        TQZStyleClassItem* item = FindItem(name);
        if (!item) {
            ImportIntoNewClass(name, rvTemplate);
            continue;
        }
        if (!OverwriteExisting)
            continue;
        if (!IsProtected(*item, IsLinkedToRepository, AllWriteProtect)) {
            // ApplyFromRVStyleTemplate still does nothing for a class that is not in normal mode.
            item->ApplyFromRVStyleTemplate(rvTemplate);
            continue;
        }
        if (EqualsTemplate(*item, rvTemplate))
            continue;
        // A protected class that differs is kept. The template goes to a numbered class and takes
        // that class's name.
        const QString usedName = ImportUnderOtherName(name, rvTemplate, AllWriteProtect);
        if (usedName != name)
            rvTemplate.Name = usedName;
    }
}

void TQZStyleClassCollection::ImportIntoNewClass(const QString& AName,
                                                 const TQZRVDocumentStyleTemplate& ATemplate)
{
    TQZStyleClassItem* item = Add(AName);
    // No import options, so ImportUnderOtherName may overwrite this class later unless everything
    // is write-protected.
    item->SetImportOptions({});
    item->GetStyleTemplate()->SetMode(smScreen);
    item->ApplyFromRVStyleTemplate(ATemplate);
}

// "Name-1", "Name-2" and so on until a class fits or a free name is found.
QString TQZStyleClassCollection::ImportUnderOtherName(const QString& AName,
                                                      const TQZRVDocumentStyleTemplate& ATemplate,
                                                      bool AllWriteProtect)
{
    // Example for "Body": "Body-1" is created if free. It is reused if it has qzioUseThisStyle or
    // already matches. It is overwritten if it has no import options and AllWriteProtect is false.
    // Otherwise "Body-2" is tried.
    for (int number = 1;; ++number) {
        const QString candidate = AName + u'-' + QString::number(number);
        TQZStyleClassItem* item = FindItem(candidate);
        if (!item) {
            ImportIntoNewClass(candidate, ATemplate);
            return candidate;
        }
        if (item->ImportOptions().Contains(qzioUseThisStyle) || EqualsTemplate(*item, ATemplate))
            return candidate;
        if (item->ImportOptions().IsEmpty() && !AllWriteProtect) {
            item->ApplyFromRVStyleTemplate(ATemplate);
            return candidate;
        }
    }
}

bool TQZStyleClassCollection::TestApplyFromRVStyleTemplates(const TQZRVDocumentStyleTemplates& ATemplates,
                                                            delphi::TStrings* AModifications)
{
    // Templates without a matching class do not count as differences. AModifications gets each
    // differing class name once per template.
    if (AModifications)
        AModifications->Clear();
    bool anyDiffers = false;
    for (const std::unique_ptr<TQZRVDocumentStyleTemplate>& entry : ATemplates) {
        TQZStyleClassItem* item = FindItem(ImportedClassName(*entry));
        if (!item || item->IsRVStyleTemplateEqual(*entry, TestedTextProperties(), TestedParaProperties()))
            continue;
        if (AModifications)
            AModifications->Add(item->Name());
        anyDiffers = true;
    }
    return anyDiffers;
}
