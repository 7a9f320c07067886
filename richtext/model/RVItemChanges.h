#pragma once

#include <QString>
#include <functional>

namespace rv {

class TCustomRVItemInfo;

// Changes that edits make to items in place, to be combined.
using TRVItemChange = std::function<void(TCustomRVItemInfo&)>;

// The text of a text item; other items stay.
TRVItemChange SetText(const QString& text);
// Whether the item starts a paragraph or continues the one before.
TRVItemChange SetParaStart(bool start);
TRVItemChange SetParaNo(int paraNo);
// The text style of a text item.
TRVItemChange SetTextStyle(int styleNo);
// The first change, then the second; either may be empty.
TRVItemChange Both(TRVItemChange first, TRVItemChange second);

} // namespace rv
