/*
 * Each item names one merged child project: its name, the reference to its project file and its
 * build. The item owns the child's store. DAL() opens that store on first use through Initialize.
 * Initialize asks the master project's store to complete the reference and refuses a locator
 * already on the master's DAL path. It then opens the child with flags taken from the outermost
 * master and links the child to that master. When the project XML is written, the collection hands
 * each item to WriteList, and each item writes one "namespace" element.
 */
#include "project/model/QZNamespaceCollection.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"
#include "project/model/IQZProjectStore.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

TQZNamespaceItem::TQZNamespaceItem() = default;

TQZNamespaceItem::~TQZNamespaceItem()
{
    // The child's project is closed before the unique_ptr frees its store.
    if (FDAL)
        FDAL->ProjectClose();
}

void TQZNamespaceItem::Assign(const delphi::TPersistent& Source)
{
    // A source of another type is ignored completely; not even the base fields are copied.
    const auto* source = dynamic_cast<const TQZNamespaceItem*>(&Source);
    if (!source)
        return;
    TQZCustomCollectionItem::Assign(Source);
    SetName(source->FName);
    SetHRef(source->FHRef);
    SetBuild(source->FBuild);
    // An item without its own source falls back to the collection's source, the one FillXmlNode
    // would otherwise not find.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZNamespaceItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

void TQZNamespaceItem::SetHRef(const QString& Value)
{
    StoreField(*this, FHRef, Value);
}

void TQZNamespaceItem::SetBuild(const QString& Value)
{
    StoreField(*this, FBuild, Value);
}

TQZNamespaceCollection* TQZNamespaceItem::Namespaces() const
{
    // The cast assumes the owning collection is a TQZNamespaceCollection; it is null when the item
    // has no collection.
    return static_cast<TQZNamespaceCollection*>(Collection());
}

IQZProjectStore* TQZNamespaceItem::DAL()
{
    // A failed Initialize leaves FDAL null, so every later call tries to open the child again.
    if (!FDAL)
        Initialize();
    return FDAL.get();
}

TQZProjectDescriptor* TQZNamespaceItem::OpenedProject() const
{
    // Never opens the store, unlike DAL().
    return FDAL ? &FDAL->Project() : nullptr;
}

TQZResultCode TQZNamespaceItem::Initialize()
{
    if (FDAL)
        return qzrcOk;
    // Without a collection, a master or a master store, this fails and leaves FLastError
    // unchanged.
    TQZProjectDescriptor* master = Namespaces() ? Namespaces()->Project() : nullptr;
    IQZProjectStore* masterStore = master ? master->Store() : nullptr;
    if (!masterStore)
        return qzrcError;
    const QString locator = masterStore->CompleteLocator(FHRef);
    // The DAL path lists the locators of the chain joined by ",". For example, a master at path
    // "a,b" that refers back to "a" would reopen itself, so it is refused.
    if (masterStore->DALPathContains(locator)) {
        ReportCircularReference(*masterStore);
        return qzrcError;
    }
    // Cleared only after the circular check, so the circular-reference text survives retries and
    // is reported once.
    FLastError.clear();
    std::unique_ptr<IQZProjectStore> child;
    // A locator of an unknown kind raises in the store registry; it stays this item's failure.
    try {
        // Only EQZException is turned into this item's error text; other exceptions propagate.
        child = masterStore->OpenStoreForLocation(locator, ChildOpenFlags(*masterStore));
    } catch (const EQZException& e) {
        FLastError = e.Message();
        return qzrcError;
    }
    if (!child) {
        FLastError = delphi::Format(QStringLiteral("Project \"%s\" could not be opened."), {locator});
        return qzrcError;
    }
    // The child's path extends the master's, so the check above also catches loops several levels
    // deep.
    child->SetDALPath(ConcatWithSeparator(masterStore->DALPath(), locator, QStringLiteral(",")));
    child->SetMasterDAL(masterStore->MasterDAL());
    TQZProjectDescriptor& childProject = child->Project();
    // MasterProject() returns the master itself when it has no master, so every child in a chain
    // points at the outermost project.
    TQZProjectDescriptor* top = master->MasterProject();
    childProject.SetMasterProject(top);
    if (top->TOCImagesAssigned())
        childProject.AssignTOCImages(top->TOCImages());
    // False keeps the child's own children unopened until they are used.
    childProject.PrepareInternalStructure(false);
    child->ProjectModify(false);
    // Stored only after full setup, so every earlier return leaves the item unopened.
    FDAL = std::move(child);
    return qzrcOk;
}

// Reported once: the text stays until the child opens.
void TQZNamespaceItem::ReportCircularReference(IQZProjectStore& AMaster)
{
    // With a text already set, nothing is logged again, so repeated DAL() calls on a looping item
    // warn only once.
    if (!FLastError.isEmpty())
        return;
    FLastError =
        delphi::Format(QStringLiteral("Circular reference to project \"%s\" in \"%s\" is not allowed."),
                       {ExtractFileNameEx(FHRef), ExtractFileNameEx(AMaster.ProjectName())});
    DoLogMessage(nullptr, QZKindWarning, FLastError, 1, 0);
}

// Children open read-only unless the outermost master says "0".
TQZProjectOpenFlags TQZNamespaceItem::ChildOpenFlags(IQZProjectStore& AMaster) const
{
    // Called from Initialize after the master is known to exist. The default "1" makes a missing
    // key read-only, and any value other than "1" takes the master's flags.
    const TQZProjectDescriptor* top = Namespaces()->Project()->MasterProject();
    if (top->GetAdminKey(QStringLiteral("project"), QStringLiteral("openchildreadonly"),
                         QStringLiteral("1")) == QStringLiteral("1"))
        return TQZProjectOpenFlags{qzofReadOnly};
    return AMaster.GetProjectOpenFlags();
}

// Written into another folder (a rescue copy), a relative reference must still lead to the child.
QString TQZNamespaceItem::HRefToWrite() const
{
    const TQZNamespaceCollection* namespaces = Namespaces();
    // The reference is kept unchanged when no new folder is set or it equals the current one,
    // ignoring letter case.
    if (!namespaces || namespaces->NewProjectPath().isEmpty() ||
        IsSameText(namespaces->NewProjectPath(), namespaces->ProjectPath()))
        return FHRef;
    // For example, ProjectPath "C:/a", FHRef "sub/c.qzp" and NewProjectPath "C:/b" give full
    // "C:/a/sub/c.qzp", which is written as "../a/sub/c.qzp".
    const QString full = ExpandRelativePath(namespaces->ProjectPath(), FHRef);
    return BackslashesToSlashes(MakeRelativePath(namespaces->NewProjectPath(), full));
}

void TQZNamespaceItem::FillXmlNode(TQZXMLSource* ACurSource)
{
    // The item's own source is used when it has one, else the caller's current source.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::Namespaces);
    source->XMLWriter()->AddHtmlTagClose(xe::Namespace,
                                         {MakeAttribute(xa::Name, FName), MakeAttribute(xa::Build, FBuild),
                                          MakeAttribute(xa::Href, HRefToWrite())},
                                         QString());
}

void TQZNamespaceCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    // Each item writes itself through the lambda, into its own source or the current one.
    WriteList(ACurSource, {xe::Config}, xe::Namespaces,
              [](TQZNamespaceItem& AItem, TQZXMLSource* ASource) { AItem.FillXmlNode(ASource); });
}
