/*
 * The constructor creates the source environment, builds the collections while the main source's
 * updates are muted, and binds them to the store and the main source. Clear moves the collections
 * that survive onto the main source before it clears the environment that owns the included
 * sources. ReleaseProjectStructure frees the bound collections before that environment.
 * BeginUpdate and EndUpdate pass the bracket on to the collections and keep a counter of their
 * own.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/delphi/Exceptions.h"
#include "project/model/IQZProjectStore.h"
#include "project/styles/QZStyleSet.h"

#include <algorithm>

namespace {

// Mutes the main source's change notifications while the collections are built.
class MainSourceUpdate
{
public:
    // EndUpdate runs exactly once, even when CreateCollections throws, because copying is
    // forbidden.
    explicit MainSourceUpdate(TQZXMLSource* ASource) : FSource(ASource) { FSource->BeginUpdate(); }
    ~MainSourceUpdate() { FSource->EndUpdate(); }
    MainSourceUpdate(const MainSourceUpdate&) = delete;
    MainSourceUpdate& operator=(const MainSourceUpdate&) = delete;

private:
    TQZXMLSource* FSource;
};

// Only one level deep: the collection and its direct items.
void BindAllTo(TQZCustomCollection& ACollection, TQZXMLSource* ASource)
{
    ACollection.SetXMLSource(ASource);
    for (int i = 0; i < ACollection.Count(); ++i)
        ACollection.Items(i)->SetXMLSource(ASource);
}

// Also reaches the style sets inside each style class.
void BindStylesTo(TQZStyleClassCollection& AStyles, TQZXMLSource* ASource)
{
    BindAllTo(AStyles, ASource);
    for (int i = 0; i < AStyles.Count(); ++i)
        BindAllTo(AStyles.GetItem(i)->StyleSetCollection(), ASource);
}

} // namespace

TQZProjectDescriptor::TQZProjectDescriptor(IQZProjectStore* AStore)
    : FStore(AStore), FNSEnv(std::make_unique<TQZXMLSourceEnvironment>(QStringLiteral("empty-project")))
{
    {
        // The block ends the update before the collections are bound.
        MainSourceUpdate update(MainXMLSource());
        CreateCollections();
    }
    BindToStore();
    BindToMainSource();
    // Help contexts are kept sorted with duplicates allowed; topic statuses are sorted with
    // duplicates dropped.
    FHelpContexts.SetSorted(true);
    FHelpContexts.SetDuplicates(delphi::dupAccept);
    FHelpContexts.SetOnChange([this](delphi::TPersistent*) { HelpContextsChanging(); });
    FTopicStatus.SetSorted(true);
    FTopicStatus.SetDuplicates(delphi::dupIgnore);
}

TQZProjectDescriptor::~TQZProjectDescriptor()
{
    // The repository is unbound while the collections still exist.
    SetRepositoryItem(nullptr);
    ReleaseProjectStructure();
}

// Everything bound to an XML source goes before the environment that owns the sources.
void TQZProjectDescriptor::ReleaseProjectStructure()
{
    FTopicInfoCache.Clear();
    FHelpWindows.reset();
    FProjectFiles.reset();
    FTempTOC.reset();
    FTOCList.clear();
    FCopyTOCList.clear();
    FStyles.reset();
    FTableStyles.reset();
    FImageStyles.reset();
    FProperties.reset();
    FVariables.reset();
    FBuildEvents.reset();
    FNamespaces.reset();
    FExportTasks.reset();
    FNSEnv.reset();
    FSearchPath.Clear();
    FBookmarks.Clear();
    // The handler is removed before Clear; otherwise it would call MainXMLSource() through the
    // environment freed above.
    FHelpContexts.SetOnChange(nullptr);
    FHelpContexts.Clear();
    FTopicStatus.Clear();
    FTOCImages.reset();
    FStore = nullptr;
}

void TQZProjectDescriptor::CreateCollections()
{
    FProperties = std::make_unique<TQZPropertyItem>();
    FStyles = std::make_unique<TQZStyleClassCollection>();
    FTableStyles = std::make_unique<TQZStyleClassCollection>();
    FImageStyles = std::make_unique<TQZStyleClassCollection>();
    // Each TOC list starts with exactly one root; CopyOfTableOfContents asserts this.
    FTOCList.push_back(CreateTOCEntry(QStringLiteral("table-of-contents"), qzikTableOfContents));
    FCopyTOCList.push_back(CreateTOCEntry(QStringLiteral("sync-copy"), qzikTableOfContents));
    FCopyTOCList.front()->SetTempResolveKind(qzrkTOCCopy);
    FProjectFiles = std::make_unique<TQZProjectFileCollection>();
    FProjectFiles->SetDAL(this);
    FVariables = std::make_unique<TQZVariableCollection>();
    FBuildEvents = std::make_unique<TQZBuildEventCollection>();
    // The collection keeps this descriptor as its master; item Initialize reads it through
    // Project().
    FNamespaces = std::make_unique<TQZNamespaceCollection>(this);
    FHelpWindows = std::make_unique<TQZHelpWindowCollection>();
    FExportTasks = std::make_unique<TQZExportTaskCollection>();
}

void TQZProjectDescriptor::BindToStore()
{
    // Without a store, the TOC roots and file access stay unbound.
    if (!FStore)
        return;
    FTOCList.front()->SetDAL(FStore->DAL());
    FCopyTOCList.front()->SetDAL(FStore->DAL());
    FStore->ApplyAccessMethods(FFileAccess);
    FStore->ApplyAccessMethods(MainXMLSource()->FileAccess());
}

void TQZProjectDescriptor::BindToMainSource()
{
    TQZXMLSource* main = MainXMLSource();
    FProperties->SetDataClass(qzdkCollection);
    FProperties->SetXMLSource(main);
    // Properties start unchanged after being bound.
    FProperties->SetChangedFlag(false, true);
    FStyles->SetXMLSource(main);
    FTableStyles->SetXMLSource(main);
    FImageStyles->SetXMLSource(main);
    FProjectFiles->SetXMLSource(main);
    FVariables->SetXMLSource(main);
    FBuildEvents->SetXMLSource(main);
    FNamespaces->SetXMLSource(main);
    FHelpWindows->SetXMLSource(main);
    FExportTasks->SetXMLSource(main);
    FTOCList.front()->SetXMLSource(main);
    FCopyTOCList.front()->SetXMLSource(main);
}

// A re-read fills the list from the file; only the user's edits count as changes.
void TQZProjectDescriptor::HelpContextsChanging()
{
    if (MainXMLSource()->States().Contains(qzxsRereadProject))
        return;
    FHelpContextsChanged = true;
    ConfigXMLSource()->SetModified(true);
}

void TQZProjectDescriptor::MarkMainSourceModified()
{
    MainXMLSource()->SetModified(true);
}

TQZProjectDescriptor* TQZProjectDescriptor::OverloadProject() const
{
    return FOverloadDAL ? &FOverloadDAL->Project() : nullptr;
}

TQZTopicRef* TQZProjectDescriptor::CopyOfTableOfContents() const
{
    QZAssert(!FCopyTOCList.empty(), QStringLiteral("QZDAL"),
             QStringLiteral("the copy of the TOC list is empty"));
    return FCopyTOCList.front().get();
}

void TQZProjectDescriptor::ClearCopyOfTOCs()
{
    // Only the first root stays; for example, three roots become one.
    if (FCopyTOCList.size() > 1)
        FCopyTOCList.erase(FCopyTOCList.begin() + 1, FCopyTOCList.end());
    TQZTopicRef* copy = CopyOfTableOfContents();
    copy->Clear();
    copy->SetTempResolveKind(qzrkTOCCopy);
}

void TQZProjectDescriptor::SetVersion(const QString& Value)
{
    // An unchanged value does not mark the source modified.
    if (Value == FVersion)
        return;
    FVersion = Value;
    MarkMainSourceModified();
}

void TQZProjectDescriptor::SetIsSkin(bool Value)
{
    if (Value == FIsSkin)
        return;
    FIsSkin = Value;
    MarkMainSourceModified();
    // Skin and repository exclude each other. The nested call stops because it sets the other flag
    // to false, which never calls back.
    if (FIsSkin)
        SetIsRepository(false);
}

void TQZProjectDescriptor::SetIsRepository(bool Value)
{
    if (Value == FIsRepository)
        return;
    FIsRepository = Value;
    MarkMainSourceModified();
    if (FIsRepository)
        SetIsSkin(false);
}

TQZXmlExporter* TQZProjectDescriptor::XMLWriter() const
{
    return MainXMLSource()->XMLWriter();
}

// The collections that survive a clear move to the main source first: the
// included sources they may belong to are freed with the environment. Help
// windows and export tasks are cleared, so that no project passes them to the next one.
void TQZProjectDescriptor::Clear()
{
    TQZXMLSource* main = MainXMLSource();
    // These two are emptied, not carried into the next project.
    for (TQZCustomCollection* collection :
         std::initializer_list<TQZCustomCollection*>{FHelpWindows.get(), FExportTasks.get()}) {
        collection->Clear();
        collection->SetXMLSource(main);
    }
    BindStylesTo(*FStyles, main);
    BindStylesTo(*FTableStyles, main);
    BindStylesTo(*FImageStyles, main);
    BindAllTo(*FVariables, main);
    BindAllTo(*FBuildEvents, main);
    BindAllTo(*FNamespaces, main);
    // The table of contents may have been read from an included source, freed below.
    FTOCList.resize(1);
    FTOCList.front()->Clear();
    FTOCList.front()->SetXMLSource(main);
    // Cleared only after everything above has moved off the included sources.
    FNSEnv->Clear();
    FProjectFiles->Clear();
    FStyles->Clear();
    FProperties->Clear();
    FTopicInfoCache.Clear();
}

void TQZProjectDescriptor::ClearChangedFlags()
{
    FProperties->SetChangedFlag(false, true);
    FStyles->ClearChangedFlags();
    FTableStyles->ClearChangedFlags();
    FImageStyles->ClearChangedFlags();
    FProjectFiles->ClearChangedFlags();
    FHelpWindows->ClearChangedFlags();
    FNamespaces->ClearChangedFlags();
    FVariables->ClearChangedFlags();
    FHelpContextsChanged = false;
    // The roots of both TOC lists drop their user changes and ID sets.
    for (const TQZTOCList* list : {&FTOCList, &FCopyTOCList}) {
        for (const auto& root : *list) {
            root->ClearUserChanges(true);
            root->ClearIDSets();
        }
    }
}

void TQZProjectDescriptor::BeginUpdate()
{
    FProperties->BeginUpdate();
    FStyles->BeginUpdate();
    FTableStyles->BeginUpdate();
    FImageStyles->BeginUpdate();
    FProjectFiles->BeginUpdate();
    FHelpWindows->BeginUpdate();
    FNamespaces->BeginUpdate();
    FExportTasks->BeginUpdate();
    FVariables->BeginUpdate();
    // Counts nesting for IsUpdating.
    ++FUpdateCount;
}

void TQZProjectDescriptor::EndUpdate()
{
    FProperties->EndUpdate();
    FStyles->EndUpdate();
    FTableStyles->EndUpdate();
    FImageStyles->EndUpdate();
    FProjectFiles->EndUpdate();
    FHelpWindows->EndUpdate();
    FNamespaces->EndUpdate();
    FExportTasks->EndUpdate();
    FVariables->EndUpdate();
    // Clamped at zero, so an unmatched EndUpdate cannot make IsUpdating wrong later.
    FUpdateCount = std::max(0, FUpdateCount - 1);
}

void TQZProjectDescriptor::InternalClearFileMods()
{
    // Clears the file modifications of every project-file item.
    for (int i = 0; i < FProjectFiles->Count(); ++i)
        FProjectFiles->GetItem(i)->FileMods().ClearFileMods();
}
