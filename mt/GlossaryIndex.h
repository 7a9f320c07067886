#pragma once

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

    bool isEmpty() const { return m_nodes.size() <= 1; }

    struct Match
    {
        int source = -1; // -1: none
        qsizetype length = 0;
    };
    // The source that the glossary tries first among those that stand at text[at]: sources
    // are tried from the last index down, so the highest index of them wins.
    Match matchAt(QStringView text, qsizetype at) const
    {
        const char16_t first = text[at].unicode();
        const qint32 start = first < m_rootLatin1.size() ? m_rootLatin1[first] : child(0, first);
        return start < 0 ? Match{} : longerMatch(text, at, start);
    }

private:
    struct Node
    {
        qint32 source = -1; // highest index of the sources that end here
        quint32 firstEdge = 0;
        quint32 edgeCount = 0;
    };
    struct Edge
    {
        char16_t unit;
        qint32 node;
    };

    void build(const TLocalGlossary& glossary);
    Match longerMatch(QStringView text, qsizetype at, qint32 node) const;
    qint32 child(qint32 node, char16_t unit) const;

    std::vector<Node> m_nodes;
    std::vector<Edge> m_edges;
    // The root's children for the commonest code units, looked up without a search.
    std::array<qint32, 256> m_rootLatin1;
};

} // namespace mt
