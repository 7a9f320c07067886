#pragma once

#include <QString>

namespace rv {
class TCustomRVItemInfo;
}

// Control characters as "\e", "\r", "\n" and "\t" and quotes as \", quoted.
QString QuotedVisibleText(const QString& AText);
// The item as topicdrv's xml-dump shows items (text, tag, kind, look, data), then one line
// each for the object's id, title, vertical place, zoom, flexible width, padding (pixels:
// top right bottom left), hotspot count and picture files; an equation adds its expression,
// font, size and colour.
QString ObjectItemDump(rv::TCustomRVItemInfo& AItem);
