#pragma once

#include "core/QZSystemEnums.h"

// Types that the table-of-contents nodes share with their readers and the merge.

enum TQZTopicModificationMode
{
    qzmmUnmodified,
    qzmmMoved,
    qzmmAdded,
    qzmmUser
};

// Which set of tables of contents navigation references resolve into.
enum TQZResolveKind
{
    qzrkTOC,
    qzrkTOCCopy,
    qzrkTempTOC
};

enum TQZSortOrder
{
    qzsoAscending,
    qzsoDescending
};

enum TQZXmlProjectLoadMode
{
    qzlmDefault,
    qzlmReread
};

// The child IDs one side gained and lost, each in ascending order.
struct TQZTopicRefChangeResults
{
    TQZInt64Array AddedIDs;
    TQZInt64Array RemovedIDs;
};
