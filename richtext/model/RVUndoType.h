#pragma once

#include <QString>

namespace rv {

// The kind of an undo step, which also names it when no custom name is given.
enum TRVUndoType
{
    rvutNone,
    rvutDelete,
    rvutInsert,
    rvutPara,
    rvutModifyItem,
    rvutTag,
    rvutStyleNo,
    rvutList,
    rvutTable,
    rvutCustom
};

QString UndoTypeName(TRVUndoType type);

} // namespace rv
