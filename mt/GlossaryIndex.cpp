#include "mt/GlossaryIndex.h"

#include "mt/QZLocalGlossary.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace mt {

GlossaryIndex::GlossaryIndex(const TLocalGlossary& glossary)
{
    m_rootLatin1.fill(-1);
    build(glossary);
    const Node& root = m_nodes.front();
    for (quint32 edge = root.firstEdge; edge < root.firstEdge + root.edgeCount; ++edge) {
        if (m_edges[edge].unit < m_rootLatin1.size())
            m_rootLatin1[m_edges[edge].unit] = m_edges[edge].node;
    }
}

// Sorted sources that share a prefix lie side by side: each node covers one run of them,
// and its children split the run by the next code unit. Built breadth first, so that a
// long source needs no deep recursion and every node's edges lie together.
void GlossaryIndex::build(const TLocalGlossary& glossary)
{
    const QStringList& sources = glossary.Sources;
    const qsizetype count = std::min(sources.size(), glossary.Targets.size());
    std::vector<qint32> order;
    order.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (!sources[i].isEmpty())
            order.push_back(qint32(i));
    }
    std::sort(order.begin(), order.end(), [&sources](qint32 a, qint32 b) { return sources[a] < sources[b]; });

    struct Run
    {
        qint32 node;
        size_t begin;
        size_t end;
        qsizetype depth;
    };
    m_nodes.emplace_back();
    std::deque<Run> pending{{0, 0, order.size(), 0}};
    while (!pending.empty()) {
        const Run run = pending.front();
        pending.pop_front();
        size_t at = run.begin;
        for (; at < run.end && sources[order[at]].size() == run.depth; ++at)
            m_nodes[size_t(run.node)].source = std::max(m_nodes[size_t(run.node)].source, order[at]);
        m_nodes[size_t(run.node)].firstEdge = quint32(m_edges.size());
        while (at < run.end) {
            const char16_t unit = sources[order[at]][run.depth].unicode();
            size_t groupEnd = at + 1;
            while (groupEnd < run.end && sources[order[groupEnd]][run.depth].unicode() == unit)
                ++groupEnd;
            const auto child = qint32(m_nodes.size());
            m_nodes.emplace_back();
            m_edges.push_back({unit, child});
            pending.push_back({child, at, groupEnd, run.depth + 1});
            at = groupEnd;
        }
        m_nodes[size_t(run.node)].edgeCount = quint32(m_edges.size()) - m_nodes[size_t(run.node)].firstEdge;
    }
}

qint32 GlossaryIndex::child(qint32 node, char16_t unit) const
{
    const Node& from = m_nodes[size_t(node)];
    const Edge* begin = m_edges.data() + from.firstEdge;
    const Edge* end = begin + from.edgeCount;
    // Below the first code unit most nodes have one or two children.
    if (from.edgeCount <= 8) {
        for (const Edge* edge = begin; edge != end; ++edge) {
            if (edge->unit == unit)
                return edge->node;
        }
        return -1;
    }
    const Edge* found = std::lower_bound(begin, end, unit,
                                         [](const Edge& edge, char16_t value) { return edge.unit < value; });
    return found != end && found->unit == unit ? found->node : -1;
}

GlossaryIndex::Match GlossaryIndex::longerMatch(QStringView text, qsizetype at, qint32 node) const
{
    Match best;
    qsizetype length = 1;
    while (true) {
        const qint32 source = m_nodes[size_t(node)].source;
        if (source > best.source)
            best = {source, length};
        if (at + length >= text.size())
            return best;
        node = child(node, text[at + length].unicode());
        if (node < 0)
            return best;
        ++length;
    }
}

} // namespace mt
