#pragma once

#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

struct TLocalGlossary;

namespace mt {

// The sources of a glossary as a trie over UTF-16 code units, so that finding the source
// to replace at a position walks the text once instead of trying every source.
class GlossaryIndex
{
public:
    explicit GlossaryIndex(const TLocalGlossary& glossary);

    bool isEmpty() const { return m_edges.empty(); }

    struct Match
    {
        qint32 source = -1; // -1: none
        qsizetype length = 0;
    };
    // The source that the glossary tries first among those that stand at text[at]: sources
    // are tried from the last index down, so the highest index of them wins.
    Match matchAt(QStringView text, qsizetype at) const
    {
        const char16_t first = text[at].unicode();
        const qint32 target = first < m_rootLatin1.size() ? m_rootLatin1[first] : child(0, first);
        return target == kNone ? Match{} : longerMatch(text, at, target);
    }

private:
    // An edge leads to a node, or, below -1, to the leaf of one source.
    static constexpr qint32 kNone = -1;
    static qint32 leafOf(qint32 source) { return -2 - source; }
    static bool isLeaf(qint32 target) { return target < kNone; }
    static qint32 sourceOfLeaf(qint32 target) { return -2 - target; }

    struct Node
    {
        qint32 source = kNone; // highest index of the sources that end here
        quint32 firstEdge = 0;
        quint32 edgeCount = 0;
    };
    struct Edge
    {
        char16_t unit;
        qint32 target;
    };

    void build(qsizetype count);
    Match longerMatch(QStringView text, qsizetype at, qint32 target) const;
    qint32 child(qint32 node, char16_t unit) const;

    QStringList m_sources;
    std::vector<Node> m_nodes;
    std::vector<Edge> m_edges;
    // The root's children for the commonest code units, looked up without a search.
    std::array<qint32, 256> m_rootLatin1;
};

} // namespace mt
