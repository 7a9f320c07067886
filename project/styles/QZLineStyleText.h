#pragma once

#include "richtext/model/RVItem.h"

#include <QString>

// A horizontal line: 3-D without style text, a plain line with it.
void StyleTextToLineItem(const QString& AStyleText, rv::TRVBreakItemInfo& ALine);
