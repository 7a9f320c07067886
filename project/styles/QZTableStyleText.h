#pragma once

#include "richtext/model/QZRVTableItemInfo.h"

#include <QByteArray>
#include <QString>

// Style text of tables, rows and cells. Lengths in the text are pixels; the
// table keeps document units.

// Each declaration adds its group to the table's ModifiedProperties; a width
// of 0 becomes ADefaultWidth.
void StyleTextToTableInfo(const QString& AStyleText, TQZRVTableItemInfo& ATable, int ADefaultWidth);
void StyleTextToTableRow(const QString& AStyleText, TQZRVTableItemInfo& ATable, rv::TRVTableRow& ARow);
// A background colour given here is remembered in the cell's hint.
void StyleTextToTableCell(const QString& AStyleText, TQZRVTableItemInfo& ATable, rv::TRVTableCellData& ACell,
                          int ADefaultWidth);
rv::TRVCellVAlign StrToCellVAlign(const QByteArray& AText);

// Appends the groups in ModifiedProperties. The forms with the properties apart serve
// tables of the engine's own class too.
void TableInfoToStyleText(const TQZRVTableItemInfo& ATable, QByteArray& AText);
void TableInfoToStyleText(const rv::TRVTableItemInfo& ATable, const TQZRVTableProperties& AProperties,
                          QByteArray& AText);
// Sets the text only when the row has its own vertical alignment.
void TableRowToStyleText(const rv::TRVTableItemInfo& ATable, const rv::TRVTableRow& ARow, QByteArray& AText);
void TableCellToStyleText(const TQZRVTableItemInfo& ATable, const rv::TRVTableCellData& ACell,
                          QByteArray& AText);
void TableCellToStyleText(const TQZRVTableProperties& AProperties, const rv::TRVTableCellData& ACell,
                          QByteArray& AText);
