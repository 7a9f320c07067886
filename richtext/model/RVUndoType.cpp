/*
 * Gives each undo kind a fixed display name. rvutNone and values outside the enumeration give an
 * empty string.
 */
#include "richtext/model/RVUndoType.h"

namespace rv {

QString UndoTypeName(TRVUndoType type)
{
    switch (type) {
    case rvutNone:
        return QString();
    case rvutDelete:
        return QStringLiteral("Delete");
    case rvutInsert:
        return QStringLiteral("Insert");
    case rvutPara:
        return QStringLiteral("Paragraph");
    case rvutModifyItem:
        return QStringLiteral("Modify Item");
    case rvutTag:
        return QStringLiteral("Tag");
    case rvutStyleNo:
        return QStringLiteral("Style");
    case rvutList:
        return QStringLiteral("List");
    case rvutTable:
        return QStringLiteral("Table");
    case rvutCustom:
        return QStringLiteral("Custom");
    }
    // Reached only for an integer cast to the enum that matches no case.
    return QString();
}

} // namespace rv
