#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The binary keyword indexes of a compiled help file: a B-tree of keywords whose entries
// name topics, resolved through "#TOPICS", "#URLTBL" and "#URLSTR".
namespace formats {

struct ChmKeywordTables
{
    QByteArray tree;
    QByteArray topics;
    QByteArray urlTable;
    QByteArray urlStrings;
};

// Calls found with each keyword and topic path (as chmTopicPath gives it), in the order of
// the listing blocks. See-also entries and topics outside the tables give nothing. The walk
// reads at most as many blocks as the header names and stops at the end of the tree, at the
// block without successor and at the first entry that does not fit.
void readChmKeywordTree(const ChmKeywordTables& tables,
                        const std::function<void(const QString& keyword, const QByteArray& path)>& found);

} // namespace formats
