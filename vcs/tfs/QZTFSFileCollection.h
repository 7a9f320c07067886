#pragma once

#include "project/xml/QZCustomCollection.h"
#include "vcs/tfs/QZTFSFileItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The file items of one team project with an index of their server names that ignores
// letter case; outside an update bracket the index mirrors the names.
class TQZTFSFileCollection : public TQZCustomCollection
{
public:
    explicit TQZTFSFileCollection(const QString& ARootName = QString());
    ~TQZTFSFileCollection() override;
    QString ClassName() const override { return QStringLiteral("TQZTFSFileCollection"); }

    // The item of that name, added and named when missing.
    TQZTFSFileItem* Add(const QString& AFileName);
    TQZTFSFileItem* Insert(int Index);
    TQZTFSFileItem* GetItem(int Index) const { return ItemsAs<TQZTFSFileItem>(Index); }
    TQZTFSFileItem* FindItemID(int ID) const { return FindItemIDAs<TQZTFSFileItem>(ID); }
    TQZTFSFileItem* FindItem(const QString& AFileName) const;
    int FindItemIndex(const QString& AFileName) const;
    bool ExistsFileItem(const QString& AFileName) const { return FindItem(AFileName) != nullptr; }
    void RemoveItem(const QString& AFileName);

    TQZTFSFileItemArray AsArray() const;
    // Items with a pending change of their own, in collection order.
    TQZTFSFileItemArray GetArrayOfChangedItems() const;
    void AddChangedItemsToList(QList<TQZTFSFileItem*>& AList) const;
    TQZTFSFileItemArray GetArrayOfChangeRequestUndoChangesItems() const;
    void ResetChangeRequestUndoChangesFlag();
    // The items of the names in their order; names without an item are skipped.
    TQZTFSFileItemArray GetArrayOfFileNames(const QStringList& AFileNames) const;
    int CountByType(TQZTFSFileItemTypes ATypes) const;
    // AExtensions: comma-separated extensions with their dots, such as ".xml,.png".
    bool HasFileWithExtension(const QString& AExtensions) const;
    // Refreshes the items from the server for the connector's active project.
    bool UpdateFromServer();

    static QString toWebPath(QString APath) { return APath.replace(QLatin1Char('\\'), QLatin1Char('/')); }
    static QString toWinPath(QString APath) { return APath.replace(QLatin1Char('/'), QLatin1Char('\\')); }

    // The ".filecache" file. Both raise when the file cannot be written or read; reading
    // also refuses a file over QZTFSMaxFileCacheSize or with more than
    // QZTFSMaxFileCacheItems items.
    bool SaveFileStateToXml(const QString& AFileName) const;
    bool ReadFileStateFromXml(const QString& AFileName, bool DoClear);

    void BeginUpdate();
    void EndUpdate();

    TQZTFSConnector* Connector() const { return FConnector; }
    void SetConnector(TQZTFSConnector* Value) { FConnector = Value; }
    const QString& RootName() const { return FRootName; }
    void SetRootName(const QString& Value) { FRootName = Value; }
    const QString& LocalPath() const { return FLocalPath; }
    void SetLocalPath(const QString& Value) { FLocalPath = Value; }

    TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) override;

protected:
    void Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action) override;

private:
    friend class TQZTFSFileItem;
    void RenameIndexEntry(TQZTFSFileItem* AItem, const QString& AOldName, const QString& ANewName);
    void IndexAdd(const QString& AName, TQZTFSFileItem* AItem);
    void IndexRemove(const QString& AName, const TQZTFSFileItem* AItem);
    void RebuildIndex();

    TQZTFSConnector* FConnector = nullptr;
    QHash<QString, TQZTFSFileItem*> FNameCache;
    int FUpdateCount = 0;
    QString FRootName;
    QString FLocalPath;
};
