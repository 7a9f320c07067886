#pragma once

#include <QByteArray>

// A table-of-contents file of ANodeCount entries, filled level by level with
// up to six children per entry; 20,000 entries reach depth 6. IDs count from 1
// in that order, hrefs are "t<ID>".
QByteArray GenerateTocXml(int ANodeCount);

// The same table of contents as another user saved it: every 40th entry gains
// a child, every 97th leaf moves under the entry 1 and every 151st leaf is gone.
QByteArray GenerateChangedTocXml(int ANodeCount);
