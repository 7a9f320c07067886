#pragma once

#include "topic/QZXML.h"

// One walk of the writer over a document.
struct TQZXML::TWriteState
{
    enum TBlock
    {
        None,
        Para,
        ParaWithTable,
        ListItem
    };
    rv::TRVStyle* RVS = nullptr;
    TBlock Block = None;
    int ParaStyle = -1;
    int ListNo = -1;
    int ListID = 0;
    // The element text of each open list level.
    std::vector<QByteArray> OpenLevels;
    // List styles in order of first use: a style's position is its list id.
    std::vector<int>* ListOrder = nullptr;
};
