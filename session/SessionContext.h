#pragma once

#include "session/CompareTree.h"

#include <QString>
#include <QStringList>

// What the editors below the compare tree call back on: the session window. Editors name
// entries by node handle and read and change their data through it.
class ISessionContext
{
public:
    virtual ~ISessionContext() = default;

    // The data of a live node; null once the node is gone.
    virtual TTreeData* NodeData(TNodeHandle ANode) = 0;
    // The side of the tree's focused column.
    virtual int CurrentSide() const = 0;
    // A side of the shown entry was changed.
    virtual void OnModify(int ASide) = 0;
    // A control of a side got the focus.
    virtual void OnEditorEnter(int ASide) = 0;
    // A side's entry was written; AValues are the new values of a non-topic entry.
    virtual void OnEditorSave(TNodeHandle ANode, int ASide, const QStringList& AValues) = 0;
    // "STATUSTEXT:" and a status text, or a section root's ID, ":" and a node ID to go to.
    virtual void OnCommand(const QString& ACommand) = 0;
};
