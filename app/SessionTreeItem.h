#pragma once

#include "app/uSession.h"
#include "session/QZSessionNode.h"

#include <QPointer>
#include <QTreeWidgetItem>

// An entry of the sessions list: its fields and what the tree keeps beside them, the page
// of the start page a fixed entry shows and the open session window of a remembered one.
class TSessionTreeItem : public QTreeWidgetItem
{
public:
    TSessionTreeItem(TSessionNodeType AType, int AFileCount) : Node(AType, AFileCount) {}

    TSessionNode Node;
    int FormPage = 0;
    QPointer<TFrmSession> Session;
};
