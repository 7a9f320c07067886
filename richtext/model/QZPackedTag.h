#pragma once

#include <QString>

namespace rv {
class TCustomRVItemInfo;
}

// An item tag of NAME=value pairs joined by ESC; the DATA pair, when present, is
// the last one and keeps its line breaks as ESC. An ESC inside a value is dropped,
// so a value never adds pairs of its own.
QString GetPackedTagValue(const rv::TCustomRVItemInfo& Item, const QString& Name);
// Sets, replaces or removes (empty value) one pair; a changed pair goes first.
void SetPackedTagValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value);

QString GetPackedTagValue(const QString& Tag, const QString& Name);
QString SetPackedTagValue(const QString& Tag, const QString& Name, const QString& Value);

// One Name=value line of the DATA pair (the first line that begins with the name);
// an empty name stands for the whole DATA text, lines joined by CR LF.
QString GetPackedDataValue(const rv::TCustomRVItemInfo& Item, const QString& Name);
// Sets one DATA line, moving it first; a line is never removed. Line breaks in the
// value of a named line become tabs, so it stays one line.
void SetPackedDataValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value);

QString GetPackedDataValue(const QString& Tag, const QString& Name);
QString SetPackedDataValue(const QString& Tag, const QString& Name, const QString& Value);
