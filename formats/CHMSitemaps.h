#pragma once

#include "core/BRKAnsiStrings.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The contents (".hhc") and index (".hhk") sitemaps of a compiled help file: HTML with
// nested UL lists of OBJECT elements whose PARAM elements carry name and value.
namespace formats {

// Where a contents sitemap comes from. includeMerged reads a merged help file's sitemap
// into the same lines and answers true; false (or none set) leaves a line for the merge.
struct ChmContentsContext
{
    QString helpFile;
    int baseLevel = 0;
    // The merged help file whose topics the lines name, empty for the opened one.
    QByteArray mergePrefix;
    std::function<bool(const QString& helpFile, const QString& sitemap, int baseLevel)> includeMerged;
};

// One line per entry: level - 1 tabs, caption, tab, link (">" and the window when set),
// tab, image number, tab, kind: "0" heading, "1" topic, "2" link into another help file,
// "4" web address, "9" merged help file not included.
void parseChmContentsSitemap(const QByteArray& sitemap, const ChmContentsContext& context,
                             TAnsiStringList& lines);

// Topic paths, each with the list of keywords that lead to it; the list owns those lists.
class ChmIndexList : public TAnsiStringList
{
public:
    // The keywords of the topic at Index.
    TAnsiStringList& Keywords(int Index) const { return *static_cast<TAnsiStringList*>(Objects(Index)); }
    // The line of a topic, added with an empty keyword list when missing.
    int TopicIndex(const QByteArray& APath);

private:
    std::vector<std::unique_ptr<TAnsiStringList>> FKeywordLists;
};

// Adds the topics and keywords of an index sitemap; a keyword below the top level is
// stored after its top keyword and a tab.
void parseChmIndexSitemap(const QByteArray& sitemap, ChmIndexList& index);

} // namespace formats
