/*
 * Builds the derived state a descriptor needs after loading: read-only state, search path, topic
 * status colors, default styles and rebuilt style templates, bookmarks and initialized namespace
 * items. Each Prepare method can repeat itself on the open child projects. The overload project
 * contributes bookmarks, is asked first for status colors, and fills style lists ahead of this
 * project's own styles. Style parentage checks clear any parent link that a template rejects and
 * warn about it.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZHooks.h"
#include "core/delphi/StringList.h"
#include "project/model/IQZProjectStore.h"
#include "project/model/QZConfigKeys.h"
#include "project/model/QZSearchPath.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleValues.h"

namespace {

qintptr ColorObject(qint32 AColor)
{
    // The signed color is widened so it fits the object pointer; GetColorFromStatus narrows it
    // back to the same 32 bits.
    return qintptr(AColor);
}

TQZPropertyItem* ProjectValue(TQZPropertyItem& ARoot, const QString& AName)
{
    return ARoot.FindItemFixed(QStringLiteral("project"), AName);
}

void CheckParentage(TQZStyleClassCollection& ACollection)
{
    for (int i = 0; i < ACollection.Count(); ++i) {
        TQZStyleClassItem* styleClass = ACollection.GetItem(i);
        TQZRVStyleTemplate* styleTemplate = styleClass->StyleTemplate();
        // Classes without a template, or whose template accepts its parent, are left alone.
        if (!styleTemplate || styleTemplate->CheckStyleParent())
            continue;
        if (TQZRVStyleTemplate* parent = styleTemplate->Parent()) {
            // The warning is only logged when a parent is actually set.
            DoLogMessageFmt(nullptr, QZKindWarning,
                            QStringLiteral("Circular reference to style \"%s\" in \"%s\" is not allowed."),
                            {parent->Name(), styleClass->Name()}, 1, 0);
        }
        // The parent is dropped in three places: the template's link, its stored parent name and
        // the class's parent name.
        styleTemplate->SetParent(nullptr);
        styleTemplate->SetValue(TQZRVStyleTemplate::piParentName, QString());
        styleClass->SetParentClass(QString());
    }
}

} // namespace

void TQZProjectDescriptor::PrepareInternalStructure(bool WithNamespaces)
{
    // A descriptor without a store stays writable; only a store that refuses changes makes the
    // main source read-only.
    MainXMLSource()->SetReadOnlyState(FStore && !FStore->ProjectCanModify());
    PrepareSearchPath();
    if (!FIsSkin) {
        PrepareStatusList();
        TQZXMLSource* main = MainXMLSource();
        // Creating the default styles must not count as a user edit, so the earlier modified flag
        // is put back afterwards.
        const bool wasModified = main->Modified();
        FStyles->CreateDefaultStyles(FTableStyles.get(), FImageStyles.get());
        main->RestoreModifiedState(wasModified);
    }
    // The templates are rebuilt for skins too, after any default styles exist.
    FStyles->RebuildStyleTemplates();
    FTableStyles->RebuildStyleTemplates();
    FImageStyles->RebuildStyleTemplates();
    if (!WithNamespaces)
        return;
    // Children always recurse with namespaces on, so the whole open tree is prepared.
    for (TQZProjectDescriptor* child : OpenChildProjects())
        child->PrepareInternalStructure(true);
}

void TQZProjectDescriptor::PrepareSearchPath()
{
    // With no stored search path, an empty string is passed on.
    const TQZPropertyItem* stored = ProjectValue(*FProperties, QStringLiteral("searchpath"));
    SearchPathFromStored(stored ? stored->GetValue() : QString(), FHelpName, FSearchPath);
}

void TQZProjectDescriptor::PrepareInternalLists(bool WithNamespaces)
{
    FBookmarks.Clear();
    // The list is cleared first, then filled from this project's bookmarks and afterwards from the
    // overload's. A name defined in both gives two lines.
    AddBookmarksOf(*FProperties);
    if (const TQZProjectDescriptor* overload = OverloadProject())
        AddBookmarksOf(*overload->FProperties);
    if (!WithNamespaces)
        return;
    for (TQZProjectDescriptor* child : OpenChildProjects())
        child->PrepareInternalLists(true);
}

void TQZProjectDescriptor::AddBookmarksOf(const TQZPropertyItem& ARoot)
{
    const TQZPropertyItem* bookmarks = ARoot.FindItemByPath(QStringLiteral("project.bookmarks"));
    if (!bookmarks)
        return;
    for (int i = 0; i < bookmarks->Count(); ++i) {
        const TQZPropertyItem* child = bookmarks->Items(i);
        // Each bookmark becomes a "name=value" line.
        FBookmarks.Add(child->GetName() + QLatin1Char('=') + child->GetValue());
    }
}

void TQZProjectDescriptor::PrepareNamespaces(bool WithNamespaces)
{
    for (int i = 0; i < FNamespaces->Count(); ++i) {
        TQZNamespaceItem* item = FNamespaces->GetItem(i);
        // Every item is initialized whether or not the call recurses; the flag only controls
        // descent into open child projects.
        item->Initialize();
        if (TQZProjectDescriptor* child = item->OpenedProject(); child && WithNamespaces)
            child->PrepareNamespaces(true);
    }
}

void TQZProjectDescriptor::LoadDefaultProperties(TQZPropertyItem* APropSet)
{
    // A null set loads the defaults into this project's own properties.
    TQZPropertyItem* target = APropSet ? APropSet : FProperties.get();
    delphi::TStringList names;
    ListPropertyDefaultNames(names);
    for (int i = 0; i < names.Count(); ++i)
        target->Add(names[i]);
}

void TQZProjectDescriptor::PrepareStatusList()
{
    FTopicStatus.Clear();
    if (const TQZPropertyItem* statuses =
            FProperties->FindItemByPath(QStringLiteral("project.topicstatus"))) {
        for (int i = 0; i < statuses->Count(); ++i) {
            const TQZPropertyItem* child = statuses->Items(i);
            // Statuses with an empty name are skipped; their color is parsed as CSS text.
            if (child->GetName().isEmpty())
                continue;
            FTopicStatus.AddObject(child->GetName(),
                                   reinterpret_cast<void*>(ColorObject(StrToCSSColor(child->GetValue()))));
        }
    }
    // The three built-in statuses are added after the project's own ones, also when a project
    // status has the same name.
    const std::pair<const char*, const char*> fixed[] = {
        {"Out Of Date", "#FEC79E"}, {"Needs Review", "#B6FEAB"}, {"Under Construction", "#FEFC9E"}};
    for (const auto& [name, color] : fixed)
        FTopicStatus.AddObject(QString::fromLatin1(name), reinterpret_cast<void*>(ColorObject(
                                                              StrToCSSColor(QString::fromLatin1(color)))));
}

qint32 TQZProjectDescriptor::GetColorFromStatus(const QString& AStatus) const
{
    // The overload's answer wins unless it reports kNoColor; an unknown status gives kNoColor.
    if (const TQZProjectDescriptor* overload = OverloadProject()) {
        const qint32 color = overload->GetColorFromStatus(AStatus);
        if (color != kNoColor)
            return color;
    }
    int index = 0;
    if (!FTopicStatus.Find(AStatus, index))
        return kNoColor;
    return qint32(reinterpret_cast<qintptr>(FTopicStatus.Objects(index)));
}

void TQZProjectDescriptor::FillStyleList(delphi::TStrings& AList, bool CopyObjects)
{
    // The overload's styles go into the list before this project's, and this repeats along the
    // overload chain.
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->FillStyleList(AList, CopyObjects);
    FStyles->FillStyleList(AList, CopyObjects);
}

void TQZProjectDescriptor::FillTableStyleList(delphi::TStrings& AList, bool CopyObjects)
{
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->FillTableStyleList(AList, CopyObjects);
    FTableStyles->FillStyleList(AList, CopyObjects);
}

void TQZProjectDescriptor::FillImageStyleList(delphi::TStrings& AList, bool CopyObjects)
{
    if (TQZProjectDescriptor* overload = OverloadProject())
        overload->FillImageStyleList(AList, CopyObjects);
    FImageStyles->FillStyleList(AList, CopyObjects);
}

void TQZProjectDescriptor::InternalCheckStyleParentage()
{
    CheckParentage(*FStyles);
    CheckParentage(*FTableStyles);
    CheckParentage(*FImageStyles);
}
