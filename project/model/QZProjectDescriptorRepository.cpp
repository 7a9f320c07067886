/*
 * Binds a project to a shared repository project and takes shared data from it. The project
 * registers with the repository item and reads from the admin key whether repository styles are
 * linked or copied. It then applies the repository's styles, its missing variables and its missing
 * custom builds. Other methods reduce the config properties to the set a repository shares and
 * write the repository reference into the project XML.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZRegistryUtils.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"
#include "project/model/IQZProjectStore.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <initializer_list>

namespace {

// The config values a repository shares, each between commas; "HTML" keeps its whole group.
const QString kRepositoryProperties =
    QStringLiteral(",PROJECT.LCID,PROJECT.BIDIMODE,PROJECT.CHARSET,PROJECT.DEFFONT,PROJECT.CONTENTS,"
                   "PROJECT.SEARCHPATH,PROJECT.CUSTOMBUILDS,HTML,");

// True when the item stays; the children of a kept path's groups are tested, from the last.
bool KeepForRepository(TQZPropertyItem& AItem)
{
    // Example: the root keeps its children under test. "PROJECT" gives ",PROJECT", which begins
    // ",PROJECT.LCID,", so it stays and its children are tested. "PROJECT.LCID" is kept whole, and
    // "PROJECT.TITLE" matches nothing and is removed.
    const QString name = QLatin1Char(',') + AItem.FullName().toUpper();
    if (kRepositoryProperties.contains(name + QLatin1Char(',')))
        return true;
    // An item is dropped only when it has an owner; the root is always kept and searched.
    if (AItem.GetOwnerItem() && !kRepositoryProperties.contains(name))
        return false;
    // Deleting from the end keeps the indexes of the children not yet tested valid.
    for (int i = AItem.Count() - 1; i >= 0; --i) {
        if (!KeepForRepository(*AItem.Items(i)))
            AItem.Delete(i);
    }
    return true;
}

// The custom builds as a group of values; lines a plain value held become its values.
TQZPropertyItem* CustomBuildsGroup(TQZPropertyItem& ARoot)
{
    TQZPropertyItem* builds = ARoot.Add(QStringLiteral("PROJECT.CUSTOMBUILDS"));
    // A group is returned as it is, without being changed.
    if (builds->IsGroup())
        return builds;
    const QString lines = builds->GetValue();
    // The plain text is read first and written back after the item becomes a collection, which
    // splits it into values.
    builds->SetIsCDATA(false);
    builds->SetDataClass(qzdkCollection);
    builds->SetValue(lines);
    return builds;
}

} // namespace

void TQZProjectDescriptor::SetRepositoryItem(TQZRepositoryItem* Value)
{
    // The item is deregistered from the old repository before registering with the new one; null
    // unbinds.
    if (FRepositoryItem)
        FRepositoryItem->RemoveInstance(this);
    FRepositoryItem = Value;
    if (FRepositoryItem)
        FRepositoryItem->AddInstance(this);
}

void TQZProjectDescriptor::SetRepositoryItemEx(TQZRepositoryItem* Value, bool MarkAsModified)
{
    // Setting the same item again neither registers twice nor marks the source modified.
    if (Value == FRepositoryItem)
        return;
    SetRepositoryItem(Value);
    if (MarkAsModified)
        MarkMainSourceModified();
}

QString TQZProjectDescriptor::RepositoryName() const
{
    return FRepositoryItem ? FRepositoryItem->RepositoryName() : QString();
}

TQZRepositoryStyleMode TQZProjectDescriptor::RepositoryStyleMode() const
{
    const QString usage =
        GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("REPOSITORYSTYLEUSAGE"), QStringLiteral("0"));
    // Only a value of exactly 1 means copy. A missing key, "0" or text that is not a number all
    // mean link.
    return delphi::StrToIntDef(usage, 0) == 1 ? qzrsmCopy : qzrsmLink;
}

bool TQZProjectDescriptor::CanContainLockedStyles() const
{
    return !RepositoryName().isEmpty() && RepositoryStyleMode() == qzrsmLink;
}

TQZProjectDescriptor* TQZProjectDescriptor::OpenRepositoryProject() const
{
    // Null when no repository item is set or its repository store is not open.
    IQZProjectStore* repository = FRepositoryItem ? FRepositoryItem->Repository() : nullptr;
    return repository ? &repository->Project() : nullptr;
}

void TQZProjectDescriptor::ApplyRepository()
{
    // The order is styles, then variables, then custom builds.
    ApplyRepositoryStyles();
    ApplyRepositoryVariables();
    ApplyRepositoryBuildTags();
}

void TQZProjectDescriptor::ApplyRepositoryStyles()
{
    const std::initializer_list<TQZStyleClassCollection*> own = {FStyles.get(), FTableStyles.get(),
                                                                 FImageStyles.get()};
    // The repository project itself holds no bound styles, so it only unbinds its own.
    if (FIsRepository) {
        for (TQZStyleClassCollection* styles : own)
            styles->UnbindStyles();
        return;
    }
    TQZProjectDescriptor* repository = OpenRepositoryProject();
    if (!repository)
        return;
    const bool linked = RepositoryStyleMode() == qzrsmLink;
    const std::initializer_list<TQZStyleClassCollection*> shared = {
        &repository->Styles(), &repository->TableStyles(), &repository->ImageStyles()};
    // The own and shared lists pair by position: styles with styles, table styles with table
    // styles, image styles with image styles.
    auto source = shared.begin();
    for (TQZStyleClassCollection* styles : own) {
        styles->UpdateStyles(**source++, linked);
        styles->SetMissingXMLSources(styles->XMLSource());
        styles->RebuildStyleTemplates();
    }
}

void TQZProjectDescriptor::ApplyRepositoryVariables()
{
    const TQZProjectDescriptor* repository = OpenRepositoryProject();
    if (!repository)
        return;
    const TQZVariableCollection& shared = *repository->FVariables;
    for (int i = 0; i < shared.Count(); ++i) {
        const TQZVariableItem* variable = shared.GetItem(i);
        // Variables the project already has keep their own type and value; only missing ones are
        // copied.
        if (FVariables->FindItem(variable->Name()))
            continue;
        TQZVariableItem* added = FVariables->Add(variable->Name());
        added->SetVarType(variable->VarType());
        added->SetValue(variable->Value());
    }
}

void TQZProjectDescriptor::ApplyRepositoryBuildTags()
{
    const TQZProjectDescriptor* repository = OpenRepositoryProject();
    if (!repository)
        return;
    delphi::TStringList shared;
    shared.SetText(repository->GetCustomBuilds());
    const QString own = GetCustomBuildNames();
    TQZPropertyItem* builds = nullptr;
    for (int i = 0; i < shared.Count(); ++i) {
        const QString name = shared.Names(i);
        // Example: the repository has "Print=a" and "Web=b" and the project already has "Web", so
        // only Print is added.
        if (name.isEmpty() || IsInCommaList(name, own))
            continue;
        // The builds group is only created or converted when something is actually added.
        if (!builds)
            builds = CustomBuildsGroup(*FProperties);
        builds->SetNamedValue(name, shared.ValueFromIndex(i));
    }
}

void TQZProjectDescriptor::UnbindStylesFromRepository()
{
    // Only a project without a repository item unbinds; a bound project keeps its repository
    // styles.
    if (FRepositoryItem)
        return;
    for (TQZStyleClassCollection* styles : {FStyles.get(), FTableStyles.get(), FImageStyles.get()}) {
        styles->UnbindStyles();
        styles->RebuildStyleTemplates();
    }
}

void TQZProjectDescriptor::RepositoryRebindFileName(const QString& ARepositoryFileName)
{
    // The file names are compared without regard to case, so changing only the case does nothing.
    if (!FRepositoryItem ||
        FRepositoryItem->RepositoryFileName().compare(ARepositoryFileName, Qt::CaseInsensitive) == 0)
        return;
    FRepositoryItem->ChangeFileName(ARepositoryFileName);
    ApplyRepository();
    MarkMainSourceModified();
}

void TQZProjectDescriptor::RemoveNonRepositoryProperties()
{
    KeepForRepository(*FProperties);
}

QString TQZProjectDescriptor::ProjectFileName() const
{
    const QString name = ProjectName();
    return name.isEmpty() ? FHelpName : name;
}

// Into the project file itself, also when the config stands in a file of its own. The
// reference counts from the folder the XML goes to, so that a copy written elsewhere
// (save-as, a rescue copy) still leads to the repository.
void TQZProjectDescriptor::WriteRepository()
{
    if (FIsRepository || !FRepositoryItem)
        return;
    // A pending new project path, when set, decides the folder the reference is relative to.
    const QString target =
        FNamespaces->NewProjectPath().isEmpty() ? ProjectFileName() : FNamespaces->NewProjectPath();
    XMLWriter()->AddHtmlTagClose(
        xe::Repository,
        {MakeAttribute(xa::Name, FRepositoryItem->RepositoryName()),
         MakeAttribute(xa::Href, MakeRelativePath(target, FRepositoryItem->RepositoryFileName()))},
        QString());
}
