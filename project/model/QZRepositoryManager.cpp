/*
 * Implements the repository entries and the process-wide collection that holds them. An entry
 * opens its repository store lazily through the opener installed with SetRepositoryStoreOpener,
 * read-only and guarded against opening itself again while it opens. It keeps the list of
 * connectors bound to it and unbinds any still bound when it is destroyed. The manager finds
 * entries by name or by location, both ignoring ASCII letter case, and makes generated names
 * unique.
 */
#include "project/model/QZRepositoryManager.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/QZTextCase.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"
#include "project/model/IQZProjectStore.h"
#include "project/model/QZPathReplacementList.h"
#include "project/model/QZProjectDescriptor.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kUnitName = QStringLiteral("QZRepository");

// Empty until SetRepositoryStoreOpener installs one; while it is empty LoadRepository does nothing
// and Repository() returns null.
TQZRepositoryStoreOpener& storeOpener()
{
    static TQZRepositoryStoreOpener opener;
    return opener;
}

std::unique_ptr<TQZRepositoryManager>& processManager()
{
    static std::unique_ptr<TQZRepositoryManager> manager;
    return manager;
}

} // namespace

TQZRepositoryItem::TQZRepositoryItem() = default;

// The warning is logged and the connectors are unbound before the store is closed, so no connector
// keeps a pointer to a freed entry.
TQZRepositoryItem::~TQZRepositoryItem()
{
    if (!FInstances.empty()) {
        DoLogMessage(nullptr, QZKindWarning,
                     delphi::Format(QStringLiteral("The repository \"%s\" cannot be released. It is in use!"),
                                    {FRepositoryName}),
                     0, 0);
        UnbindInstances();
    }
    CloseRepository();
}

IQZProjectStore* TQZRepositoryItem::Repository()
{
    // Each call retries the load while the entry is not loaded, so a repository that failed to
    // open is tried again on the next request.
    if (FState != qzrisLoaded || !FRepository)
        LoadRepository();
    return FRepository.get();
}

// Repositories are shared by many projects and only ever read. A repository that
// names itself, directly or through others, is met again while it opens: there it
// stays unavailable instead of being opened once more.
void TQZRepositoryItem::LoadRepository()
{
    // FOpening stops a repository that names itself, directly or through others, from re-entering
    // this load while its store is being opened.
    if (FState != qzrisNone || FOpening || !storeOpener())
        return;
    FOpening = true;
    // The guard clears FOpening on every exit, including exceptions other than EQZException that
    // leave the call.
    const auto opened = qScopeGuard([this] { FOpening = false; });
    // A location of a kind no store class knows raises in the store registry; the repository stays closed.
    try {
        FRepository = storeOpener()(FRepositoryFileName, TQZProjectOpenFlags{qzofReadOnly});
    } catch (const EQZException&) {
        FRepository.reset();
    }
    if (!FRepository)
        return;
    FState = qzrisLoaded;
    TQZProjectDescriptor& project = FRepository->Project();
    for (TQZStyleClassCollection* styles :
         {&project.Styles(), &project.TableStyles(), &project.ImageStyles()})
        styles->SetReadOnly(false);
}

// The project is closed before the store is released, and the state returns to qzrisNone so a
// later LoadRepository can open it again.
void TQZRepositoryItem::CloseRepository()
{
    if (FState != qzrisLoaded || !FRepository)
        return;
    FRepository->ProjectClose();
    FRepository.reset();
    FState = qzrisNone;
}

void TQZRepositoryItem::ChangeFileName(const QString& ARepositoryFileName)
{
    // The new location is compared exactly, letter case included, unlike FindItemIndexByProject,
    // which ignores ASCII case.
    if (ARepositoryFileName == FRepositoryFileName)
        return;
    CloseRepository();
    FRepositoryFileName = ARepositoryFileName;
    LoadRepository();
}

void TQZRepositoryItem::CheckConnector(const IQZRepositoryConnector* AInstance) const
{
    QZAssert(AInstance != nullptr, kUnitName,
             delphi::Format(
                 QStringLiteral("The repository \"%s\" MUST be used by IQZRepositoryConnector instances!"),
                 {FRepositoryName}));
}

void TQZRepositoryItem::AddInstance(IQZRepositoryConnector* AInstance)
{
    CheckConnector(AInstance);
    if (std::find(FInstances.begin(), FInstances.end(), AInstance) != FInstances.end())
        throw EQZAssertion(kUnitName,
                           delphi::Format(QStringLiteral("The repository \"%s\" is multiple referenced "
                                                         "by a single instance."),
                                          {FRepositoryName}));
    FInstances.push_back(AInstance);
}

void TQZRepositoryItem::RemoveInstance(IQZRepositoryConnector* AInstance)
{
    CheckConnector(AInstance);
    // Removes every copy of the pointer; a connector not in the list leaves it unchanged.
    FInstances.erase(std::remove(FInstances.begin(), FInstances.end(), AInstance), FInstances.end());
}

void TQZRepositoryItem::UnbindInstances()
{
    // Each pass reads the front again because SetRepositoryItem(nullptr) may itself remove the
    // connector; the RemoveInstance after it then does nothing.
    while (!FInstances.empty()) {
        IQZRepositoryConnector* first = FInstances.front();
        first->SetRepositoryItem(nullptr);
        // Also a connector that thinks itself bound elsewhere leaves the list.
        RemoveInstance(first);
    }
}

TQZRepositoryItem* TQZRepositoryManager::Add(const QString& ARepositoryName, const QString& ARepositoryFile,
                                             bool AutoOpen)
{
    // An existing entry of that name is returned as it is, even if ARepositoryFile names another
    // location.
    if (TQZRepositoryItem* existing = FindItem(ARepositoryName))
        return existing;
    TQZRepositoryItem* item = AppendNamed(ARepositoryName);
    // The location is only recorded; without AutoOpen the store is opened on the first
    // Repository() call.
    item->FRepositoryFileName = ARepositoryFile;
    if (AutoOpen)
        item->LoadRepository();
    return item;
}

TQZRepositoryItem* TQZRepositoryManager::Add(const QString& ARepositoryFile, bool AutoOpen)
{
    // Lookup by location comes first, so adding the same file twice returns its entry instead of a
    // renamed duplicate.
    if (TQZRepositoryItem* existing = FindItemByProject(ARepositoryFile))
        return existing;
    return Add(MakeNameUnique(GetRepositoryDescription(ARepositoryFile)), ARepositoryFile, AutoOpen);
}

QString TQZRepositoryManager::GetRepositoryDescription(const QString& AFileName)
{
    const QString name = ExtractFileNameEx(AFileName);
    // The extension, as ExtractFileExtEx reports it, is cut off the end of the bare file name.
    return name.chopped(ExtractFileExtEx(name).size());
}

QString TQZRepositoryManager::MakeNameUnique(const QString& AName) const
{
    QString name = AName;
    // The suffix is always added to AName itself: with "Base" and "Base_1" taken, the loop tries
    // "Base_1", then "Base_2", and returns "Base_2".
    for (int number = 1; FindItemIndex(name) >= 0; ++number)
        name = AName + QLatin1Char('_') + QString::number(number);
    return name;
}

bool TQZRepositoryManager::SameKey(const QString& A, const QString& B) const
{
    return SameTextAscii(A, B);
}

int TQZRepositoryManager::FindItemIndexByProject(const QString& AProjectFileName) const
{
    for (int i = 0; i < Count(); ++i) {
        if (SameTextAscii(GetItem(i)->RepositoryFileName(), AProjectFileName))
            return i;
    }
    return -1;
}

TQZRepositoryItem* TQZRepositoryManager::FindItemByProject(const QString& AProjectFileName) const
{
    const int index = FindItemIndexByProject(AProjectFileName);
    return index < 0 ? nullptr : GetItem(index);
}

void TQZRepositoryManager::RemoveItem(const QString& ARepositoryName)
{
    const int index = FindItemIndex(ARepositoryName);
    if (index < 0)
        return;
    // An entry still bound to connectors raises here and stays in the collection.
    QZAssert(GetItem(index)->InstanceCount() == 0, kUnitName,
             delphi::Format(QStringLiteral("The repository \"%s\" cannot be released. It is in use!"),
                            {GetItem(index)->RepositoryName()}));
    Delete(index);
}

TQZRepositoryManager& RepositoryManager()
{
    std::unique_ptr<TQZRepositoryManager>& manager = processManager();
    // Created on the first call, and again on the first call after FreeRepositoryServices
    // destroyed it.
    if (!manager)
        manager = std::make_unique<TQZRepositoryManager>();
    return *manager;
}

void SetRepositoryStoreOpener(TQZRepositoryStoreOpener AOpener)
{
    storeOpener() = std::move(AOpener);
}

void FreeRepositoryServices()
{
    // Destroying the manager destroys its entries, whose destructors log and unbind connectors
    // still bound and close their stores.
    processManager().reset();
    FreePathReplacementList();
}
