#pragma once

#include "core/QZErrorHandler.h"
#include "project/xml/QZCustomCollection.h"
#include "vcs/tfs/QZTFSWorker.h"

#include <QString>
#include <QStringList>
#include <memory>

class TQZTFSFileCollection;

enum TQZTFSProjectState
{
    psNew,
    psWellFormed,
    psDeleting,
    psCreatePending
};

// A team project of the collection with its file items. The server operations go to the
// connector's worker with the connector's workspace unless another is given; a failure
// leaves the worker's error in ErrorHandler.
class TQZTFSProjectItem : public TQZCustomCollectionItem
{
public:
    TQZTFSProjectItem();
    ~TQZTFSProjectItem() override;
    QString ClassName() const override { return QStringLiteral("TQZTFSProjectItem"); }

    TQZTFSConnector* Connector() const { return FConnector; }
    void SetConnector(TQZTFSConnector* Value);
    const QString& Name() const { return FName; }
    // Also gives the file collection the project's identifier as root name.
    void SetName(const QString& Value);
    const QString& LocalPath() const { return FLocalPath; }
    void SetLocalPath(const QString& Value);
    QString ProjectIdentifier() const { return QStringLiteral("$/") + FName; }
    TQZTFSFileCollection& Files() const { return *FFiles; }
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }

    bool LoadFileList(TQZTFSWorkspace* AWorkspace = nullptr);
    bool LoadFileList(TQZTFSWorkspace* AWorkspace, const QString& ARelativePath,
                      TQZTFSRecursionType ARecursionType);
    bool LoadFileList(TQZTFSWorkspace* AWorkspace, const TQZTFSFileItemArray& AFileArray);
    bool UpdateFileList(TQZTFSWorkspace* AWorkspace, TQZTFSUpdateFileStates Update);
    bool UpdateFileList(TQZTFSWorkspace* AWorkspace, const TQZTFSFileItemArray& AFileArray,
                        TQZTFSUpdateFileStates Update);
    bool QueryPendingSets();
    bool QueryHashValues();
    bool ReconcileWorkspace();
    bool PendChangesInLocalWorkspace();
    bool UndoPendingChangesInLocalWorkspace();
    bool UndoPendingChangesInLocalWorkspace(TQZTFSFileItem& AFile);
    // Saves the latest server content of the named files below ADestPath, each under its
    // name in AFiles; a name that leaves ADestPath fails.
    bool GetLatestVersion(const QStringList& AFiles, const QString& ADestPath,
                          const TQZTFSStatusNotificationProc& OnStatusNotification);

    TQZTFSProjectState Status = psNew;
    QString URI;

private:
    // Runs the operation on the connector's worker and copies its failure.
    template <class Operation> bool Forward(Operation AOperation);
    TQZTFSWorkspace& WorkspaceOrDefault(TQZTFSWorkspace* AWorkspace) const;
    bool AfterQueryWorkspace();

    TQZTFSConnector* FConnector = nullptr;
    TQZErrorHandler FErrorHandler;
    QString FName;
    std::unique_ptr<TQZTFSFileCollection> FFiles;
    QString FLocalPath;
};

class TQZTFSProjectCollection : public TQZCustomCollection
{
public:
    explicit TQZTFSProjectCollection(TQZTFSConnector* AConnector = nullptr);
    QString ClassName() const override { return QStringLiteral("TQZTFSProjectCollection"); }

    // The project of that name, added when missing.
    TQZTFSProjectItem* Add(const QString& AName);
    TQZTFSProjectItem* Insert(int Index);
    TQZTFSProjectItem* GetItem(int Index) const { return ItemsAs<TQZTFSProjectItem>(Index); }
    TQZTFSProjectItem* FindItemID(int ID) const { return FindItemIDAs<TQZTFSProjectItem>(ID); }
    // Names compare without letter case.
    int FindItemIndex(const QString& AName) const;
    TQZTFSProjectItem* FindItem(const QString& AName) const;
    void RemoveItem(const QString& AName);
    // Replaces the list by the sorted project names.
    void FillList(QStringList& AList) const;

    TQZTFSProjectItem* ActiveProject() const { return FActiveProject; }
    void SetActiveProject(TQZTFSProjectItem* Value) { FActiveProject = Value; }
    QString ActiveProjectName() const { return FActiveProject ? FActiveProject->Name() : QString(); }
    // None is active when no project has that name.
    void SetActiveProjectName(const QString& Value) { FActiveProject = FindItem(Value); }

    TQZTFSConnector* Connector() const { return FConnector; }
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }

    TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) override;

protected:
    void Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action) override;

private:
    TQZTFSConnector* FConnector = nullptr;
    TQZErrorHandler FErrorHandler;
    TQZTFSProjectItem* FActiveProject = nullptr;
};
