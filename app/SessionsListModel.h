/*
 * Declares the model that owns a TSessionsList by value and shows it to Qt views. It hears the
 * list's changes through the privately inherited TSessionsListListener, and keeps those callbacks
 * private so that only the list calls them.
 */
#pragma once

#include "session/SessionsList.h"

#include <QAbstractItemModel>

// The sessions list as the start page's tree shows it: each entry's caption and its image
// from the data module. The model owns the list and hears of its changes.
class TSessionsListModel : public QAbstractItemModel, private TSessionsListListener
{
    Q_OBJECT

public:
    explicit TSessionsListModel(QObject* AParent = nullptr);
    ~TSessionsListModel() override;

    // Changes made through this reference reach the views through the listener callbacks below.
    TSessionsList& List() { return FList; }
    const TSessionsList& List() const { return FList; }
    TSessionsListEntry* Entry(const QModelIndex& AIndex) const;
    QModelIndex IndexOf(const TSessionsListEntry* AEntry) const;

    QModelIndex index(int ARow, int AColumn, const QModelIndex& AParent = {}) const override;
    QModelIndex parent(const QModelIndex& AIndex) const override;
    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;

private:
    void ListAboutToBeRebuilt() override;
    void ListRebuilt() override;
    void EntryAboutToBeInserted(const TSessionsListEntry* AParent, int ARow) override;
    void EntryInserted() override;
    void EntryAboutToBeRemoved(const TSessionsListEntry* AParent, int ARow) override;
    void EntryRemoved() override;
    void EntryAboutToBeMoved(const TSessionsListEntry* AFrom, int AFromRow, const TSessionsListEntry* ATo,
                             int AToRow) override;
    void EntryMoved() override;
    void EntryChanged(const TSessionsListEntry* AEntry) override;

    // Maps the invalid index to the list's root entry.
    const TSessionsListEntry* ParentEntry(const QModelIndex& AParent) const;

    // Owned by value; the destructor unregisters the model before this member is destroyed.
    TSessionsList FList;
};
