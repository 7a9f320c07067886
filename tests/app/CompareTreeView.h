#pragma once

#include "app/uSession.h"

#include <QTreeView>
#include <gtest/gtest.h>

// The session window's tree view, which keys, clicks and drops of the tests go to; the window
// keeps it private and names it "treeCompare".
inline QTreeView& CompareTree(TFrmSession& ASession)
{
    auto* tree = ASession.findChild<QTreeView*>(QStringLiteral("treeCompare"));
    EXPECT_NE(tree, nullptr);
    return *tree;
}
