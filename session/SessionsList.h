#pragma once

#include "session/QZSessionNode.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// An entry of the sessions list: its fields and what the list keeps beside them, its caption,
// its image, the start-page form a fixed entry shows and the open session of a remembered one.
class TSessionsListEntry
{
public:
    TSessionsListEntry(TSessionNodeType AType, int AFileCount) : Node(AType, AFileCount) {}

    TSessionsListEntry* Parent() const { return FParent; }
    // The position under its parent.
    int Row() const;
    int Count() const { return int(FChildren.size()); }
    TSessionsListEntry* Child(int ARow) const;

    TSessionNode Node;
    QString Caption;
    int ImageIndex = 0;
    // A fixed entry: the number of the start-page form it shows.
    int FormPage = 0;
    // A remembered session: its window while it is open.
    QPointer<QObject> Session;

private:
    friend class TSessionsList;

    TSessionsListEntry* FParent = nullptr;
    std::vector<std::unique_ptr<TSessionsListEntry>> FChildren;
};

// Hears of every change of the list, before and after it, as an item model needs them. A
// parent that is the list's root stands for the top level.
class TSessionsListListener
{
public:
    virtual ~TSessionsListListener() = default;
    virtual void ListAboutToBeRebuilt() = 0;
    virtual void ListRebuilt() = 0;
    virtual void EntryAboutToBeInserted(const TSessionsListEntry* AParent, int ARow) = 0;
    virtual void EntryInserted() = 0;
    virtual void EntryAboutToBeRemoved(const TSessionsListEntry* AParent, int ARow) = 0;
    virtual void EntryRemoved() = 0;
    virtual void EntryAboutToBeMoved(const TSessionsListEntry* AFrom, int AFromRow,
                                     const TSessionsListEntry* ATo, int AToRow) = 0;
    virtual void EntryMoved() = 0;
    virtual void EntryChanged(const TSessionsListEntry* AEntry) = 0;
};

// The remembered sessions as the registry keeps them: their text forms in list order and the
// position of the selected one, -1 for none.
struct TStoredSessions
{
    QStringList Texts;
    int Selected = -1;
};

// The start page's sessions list: the group "New" with its three fixed entries, then the
// remembered sessions in "Pinned Sessions" (only while it has entries) and "Recent Sessions",
// each group newest first.
class TSessionsList
{
public:
    // Images of the entries by number.
    enum TImage
    {
        siNew,
        siGroup,
        siPinned,
        siNewSibling,
        siTwoProjects,
        siThreeProjects
    };
    // The forms of the start page by the number a fixed entry keeps.
    enum TFormPage
    {
        fpNone,
        fpNewSibling,
        fpTwoProjects,
        fpThreeProjects
    };

    TSessionsList();
    ~TSessionsList();
    TSessionsList(const TSessionsList&) = delete;
    TSessionsList& operator=(const TSessionsList&) = delete;

    void SetListener(TSessionsListListener* AListener) { FListener = AListener; }
    // The invisible parent of the groups.
    const TSessionsListEntry* Root() const { return &FRoot; }

    // Builds the list from the stored texts, dropping those that do not begin as an entry
    // does; ALast counts every stored text, so the selection stays on its entry. Returns the
    // entry to select.
    TSessionsListEntry* LoadStored(const QStringList& AStored, int ALast);
    // Builds the list from entry texts, each read once; returns entry AMruSelect, else the
    // first recent entry, else "Compare 2 Projects".
    TSessionsListEntry* BuildSessionsTree(const QStringList& AMruList, int AMruSelect);
    // The remembered sessions in list order, their pinned flags set from their groups. Beyond
    // the most that is ever stored the oldest recent ones are dropped.
    TStoredSessions Store(const TSessionsListEntry* ASelected);

    // A new entry under ARoot (a group; null for the top level), first or last; image
    // AImageIndex, or for -1 the image of a two- or three-project session.
    TSessionsListEntry* AddMruItem(TSessionsListEntry* ARoot, const QString& ACaption, TSessionNodeType AType,
                                   int AColumnCount, int AImageIndex, QObject* ATag, bool AInsertTop);
    // 0 "New", 1 "Pinned Sessions" (made when missing), 2 "Recent Sessions".
    TSessionsListEntry* GetGroupNode(int AKind);
    // To the top of the pinned or the recent group.
    void MoveMruItem(TSessionsListEntry* Node, bool APinned);
    bool IsPinnedNode(const TSessionsListEntry* Node) const;
    void Rename(TSessionsListEntry* AEntry, const QString& ATitle);
    void Delete(TSessionsListEntry* AEntry);
    void DeleteEmptyPinnedGroup();
    // The remembered session whose window is ASession; null for none.
    TSessionsListEntry* EntryOfSession(const QObject* ASession) const;

private:
    TSessionsListEntry* Group(TSessionNodeType AType) const;
    void Insert(TSessionsListEntry* AParent, int ARow, std::unique_ptr<TSessionsListEntry> AEntry);
    std::unique_ptr<TSessionsListEntry> Take(TSessionsListEntry* AEntry);

    TSessionsListEntry FRoot;
    TSessionsListListener* FListener = nullptr;
};
