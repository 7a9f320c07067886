#pragma once

#include <QString>

namespace rv {
class TCustomRVData;
}

// Every item of the paragraph that holds the item, one block each: link items as
// ObjectItemDump shows them, tabs as "tab", tables as "table ROWSxCOLS", other text as
// "text" with its text. A table right after the paragraph belongs to it (a toggle's table).
QString ObjectParagraphDump(const rv::TCustomRVData& AData, int AItemNo);
