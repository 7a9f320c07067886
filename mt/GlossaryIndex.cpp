#include "mt/GlossaryIndex.h"

#include "mt/QZLocalGlossary.h"

#include <algorithm>

namespace mt {

GlossaryIndex::GlossaryIndex(const TLocalGlossary& glossary) : m_sources(glossary.Sources)
{
    m_rootLatin1.fill(kNone);
    build(std::min(glossary.Sources.size(), glossary.Targets.size()));
    const Node& root = m_nodes.front();
    for (quint32 edge = root.firstEdge; edge < root.firstEdge + root.edgeCount; ++edge) {
        if (m_edges[edge].unit < m_rootLatin1.size())
            m_rootLatin1[m_edges[edge].unit] = m_edges[edge].target;
    }
}

// Sorted sources that share a prefix lie side by side: each node covers one run of them,
// and its children split the run by the next code unit. A run of one source ends in a leaf
// that keeps the rest of the source in the source itself. Built breadth first, so that a
// long common prefix needs no deep recursion and every node's edges lie together.
void GlossaryIndex::build(qsizetype count)
{
    const QStringList& sources = m_sources;
    std::vector<qint32> order;
    order.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (!sources[i].isEmpty())
            order.push_back(qint32(i));
    }
    const auto ascending = [&sources](qint32 a, qint32 b) {
        return sources[a] < sources[b];
    };
    // Word lists come sorted the other way round: reversed, they need no sort.
    std::reverse(order.begin(), order.end());
    if (!std::is_sorted(order.begin(), order.end(), ascending))
        std::sort(order.begin(), order.end(), ascending);

    struct Run
    {
        qint32 node;
        size_t begin;
        size_t end;
        qsizetype depth;
    };
    // Most sources part from the others within a few code units.
    m_nodes.reserve(order.size() + 1);
    m_edges.reserve(order.size() * 2);
    m_nodes.emplace_back();
    std::vector<Run> pending{{0, 0, order.size(), 0}};
    pending.reserve(order.size() + 1);
    for (size_t next = 0; next < pending.size(); ++next) {
        const Run run = pending[next];
        size_t at = run.begin;
        qint32 source = kNone;
        for (; at < run.end && sources[order[at]].size() == run.depth; ++at)
            source = std::max(source, order[at]);
        const auto firstEdge = quint32(m_edges.size());
        while (at < run.end) {
            const char16_t unit = sources[order[at]][run.depth].unicode();
            size_t groupEnd = at + 1;
            while (groupEnd < run.end && sources[order[groupEnd]][run.depth].unicode() == unit)
                ++groupEnd;
            if (groupEnd - at == 1) {
                m_edges.push_back({unit, leafOf(order[at])});
            } else {
                const auto child = qint32(m_nodes.size());
                m_nodes.emplace_back();
                m_edges.push_back({unit, child});
                pending.push_back({child, at, groupEnd, run.depth + 1});
            }
            at = groupEnd;
        }
        Node& node = m_nodes[size_t(run.node)];
        node.source = source;
        node.firstEdge = firstEdge;
        node.edgeCount = quint32(m_edges.size()) - firstEdge;
    }
}

qint32 GlossaryIndex::child(qint32 node, char16_t unit) const
{
    const Node& from = m_nodes[size_t(node)];
    const Edge* begin = m_edges.data() + from.firstEdge;
    const Edge* end = begin + from.edgeCount;
    // Below the first code unit most nodes have few children.
    if (from.edgeCount <= 8) {
        for (const Edge* edge = begin; edge != end; ++edge) {
            if (edge->unit == unit)
                return edge->target;
        }
        return kNone;
    }
    const Edge* found = std::lower_bound(begin, end, unit,
                                         [](const Edge& edge, char16_t value) { return edge.unit < value; });
    return found != end && found->unit == unit ? found->target : kNone;
}

GlossaryIndex::Match GlossaryIndex::longerMatch(QStringView text, qsizetype at, qint32 target) const
{
    Match best;
    qsizetype length = 1;
    while (true) {
        if (isLeaf(target)) {
            const qint32 source = sourceOfLeaf(target);
            const QString& whole = m_sources[source];
            if (source > best.source &&
                text.sliced(at + length).startsWith(QStringView(whole).sliced(length)))
                best = {source, whole.size()};
            return best;
        }
        const qint32 source = m_nodes[size_t(target)].source;
        if (source > best.source)
            best = {source, length};
        if (at + length >= text.size())
            return best;
        target = child(target, text[at + length].unicode());
        if (target == kNone)
            return best;
        ++length;
    }
}

} // namespace mt
