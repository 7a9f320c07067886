#pragma once

#include "core/QZSystemEnums.h"
#include "project/xml/QZNamedCollection.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IQZProjectStore;
class TQZRepositoryItem;

// What binds to a repository: a project descriptor. Setting the item adds the
// connector to the item's instances, setting none removes it.
class IQZRepositoryConnector
{
public:
    virtual ~IQZRepositoryConnector() = default;
    virtual TQZRepositoryItem* RepositoryItem() const = 0;
    virtual void SetRepositoryItem(TQZRepositoryItem* Value) = 0;
};

// How a bound project holds the repository's style classes: linked to them or as its own copies.
enum TQZRepositoryStyleMode
{
    qzrsmCopy,
    qzrsmLink
};

enum TQZRepositoryItemState
{
    qzrisNone,
    qzrisLoaded
};

// Opens a repository project: a store of the location's kind with its project
// open read-only, or null. The project store installs it at start-up.
using TQZRepositoryStoreOpener =
    std::function<std::unique_ptr<IQZProjectStore>(const QString& ALocation, TQZProjectOpenFlags AOpenFlags)>;

// A known repository: a project whose style classes, variables, custom builds
// and search path other projects share. Its store is opened when first needed.
class TQZRepositoryItem : public TQZCustomCollectionItem
{
public:
    TQZRepositoryItem();
    // Connectors still bound are logged and unbound: nothing raises at shut-down.
    ~TQZRepositoryItem() override;
    QString ClassName() const override { return QStringLiteral("TQZRepositoryItem"); }

    const QString& RepositoryName() const { return FRepositoryName; }
    // The repository project's location, as the store registry takes it.
    const QString& RepositoryFileName() const { return FRepositoryFileName; }
    TQZRepositoryItemState State() const { return FState; }
    // The open store of the repository project, opened first when needed; null when it cannot be opened.
    IQZProjectStore* Repository();

    void LoadRepository();
    void CloseRepository();
    // Another location: the open store is closed and the new location loaded.
    void ChangeFileName(const QString& ARepositoryFileName);

    // A connector is bound once; a second binding raises EQZAssertion.
    void AddInstance(IQZRepositoryConnector* AInstance);
    void RemoveInstance(IQZRepositoryConnector* AInstance);
    // Every connector is set to no repository.
    void UnbindInstances();
    int InstanceCount() const { return int(FInstances.size()); }

private:
    friend class TQZRepositoryManager;

    void SetRepositoryName(const QString& Value) { FRepositoryName = Value; }
    void CheckConnector(const IQZRepositoryConnector* AInstance) const;

    std::vector<IQZRepositoryConnector*> FInstances;
    std::unique_ptr<IQZProjectStore> FRepository;
    TQZRepositoryItemState FState = qzrisNone;
    bool FOpening = false;
    QString FRepositoryName;
    QString FRepositoryFileName;
};

// The repositories the program knows, by name and by location (ASCII letter
// case ignored), and their list in the current user's registry.
class TQZRepositoryManager : public TQZNamedCollection<TQZRepositoryItem, &TQZRepositoryItem::RepositoryName,
                                                       &TQZRepositoryItem::SetRepositoryName>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZRepositoryManager"); }

    // The entry of that name when there is one (unchanged), else a new one, loaded at once with AutoOpen.
    TQZRepositoryItem* Add(const QString& ARepositoryName, const QString& ARepositoryFile, bool AutoOpen);
    // The entry of that location, else a new one named after the file, made unique.
    TQZRepositoryItem* Add(const QString& ARepositoryFile, bool AutoOpen);
    // The file name without folder and extension.
    static QString GetRepositoryDescription(const QString& AFileName);
    // AName, or AName, "_" and the first number that no entry has.
    QString MakeNameUnique(const QString& AName) const;
    int FindItemIndexByProject(const QString& AProjectFileName) const;
    TQZRepositoryItem* FindItemByProject(const QString& AProjectFileName) const;
    // An entry still in use stays and raises EQZAssertion.
    void RemoveItem(const QString& ARepositoryName);

    // Adds the entries the registry lists (primary key, else the older one); entries in memory stay.
    void LoadRepositories();
    // Writes every entry under the primary key and drops the subkeys of entries that are gone.
    void SaveRepositories() const;

protected:
    bool SameKey(const QString& A, const QString& B) const override;
};

// The process-wide manager, created on first use; the project store's start-up
// installs the opener of repository stores.
TQZRepositoryManager& RepositoryManager();
void SetRepositoryStoreOpener(TQZRepositoryStoreOpener AOpener);
// Shut-down: frees the manager (logging entries still in use) and the path replacement list.
void FreeRepositoryServices();
