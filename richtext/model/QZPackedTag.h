#pragma once

#include <QString>

namespace rv {
class TCustomRVItemInfo;
}

// An item tag of NAME=value pairs joined by ESC; the DATA pair, when present, is
// the last one and keeps its line breaks as ESC.
QString GetPackedTagValue(const rv::TCustomRVItemInfo& Item, const QString& Name);
// Sets, replaces or removes (empty value) one pair; a changed pair goes first.
void SetPackedTagValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value);

QString GetPackedTagValue(const QString& Tag, const QString& Name);
QString SetPackedTagValue(const QString& Tag, const QString& Name, const QString& Value);
