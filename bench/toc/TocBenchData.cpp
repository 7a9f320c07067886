/*
 * Builds the table-of-contents XML that the TOC benchmarks read. A tree is held as a vector of
 * entries indexed by ID, with entry 0 standing for the map. The tree is filled breadth-first,
 * optionally edited by ChangeTree, and then written out by a recursive writer. The two public
 * functions share BuildTree and WriteXml, so both files number their entries the same way.
 */
#include "TocBenchData.h"

#include <functional>
#include <vector>

namespace {

struct Entry
{
    int id = 0;
    std::vector<int> children;
};

// Parents take IDs in order, six children each. With ANodeCount 10, the map gets 1–6 and entry 1
// gets 7–10. The loop stops once every ID has a parent.
std::vector<Entry> BuildTree(int ANodeCount)
{
    // Entry 0 is the map.
    std::vector<Entry> entries(size_t(ANodeCount) + 1);
    for (int id = 0; id <= ANodeCount; ++id)
        entries[size_t(id)].id = id;
    int next = 1;
    for (int parent = 0; parent <= ANodeCount && next <= ANodeCount; ++parent) {
        for (int child = 0; child < 6 && next <= ANodeCount; ++child)
            entries[size_t(parent)].children.push_back(next++);
    }
    return entries;
}

void ChangeTree(std::vector<Entry>& entries, int ANodeCount)
{
    std::vector<int> moved;
    for (Entry& entry : entries) {
        // Only leaves are removed. The multiple-of-151 test comes first, so a leaf that is a
        // multiple of both 151 and 97, such as 14647, is dropped rather than moved.
        std::erase_if(entry.children, [&](int child) {
            if (!entries[size_t(child)].children.empty())
                return false;
            if (child % 151 == 0)
                return true;
            if (child % 97 == 0 && child != 1) {
                moved.push_back(child);
                return true;
            }
            return false;
        });
    }
    // Moved leaves are attached to entry 1 only after all the erasing is done, so they are not
    // tested again while the children lists are being filtered.
    for (int id : moved)
        entries[1].children.push_back(id);
    int newID = ANodeCount + 1;
    // The size is fixed before appending, so new entries never gain children. For 20,000 nodes the
    // indices 1, 41 … 19961 give 500 new entries, with IDs 20001–20500.
    const size_t existing = entries.size();
    for (size_t index = 1; index < existing; index += 40) {
        entries.push_back({newID, {}});
        entries[index].children.push_back(newID++);
    }
}

QByteArray WriteXml(const std::vector<Entry>& entries)
{
    // Lines end in CRLF, and the map's title attribute is fixed.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<map title=\"Bench\">\r\n";
    // A std::function lets the lambda call itself. Each level indents two spaces, and the map's
    // children start at depth 1.
    const std::function<void(int, int)> write = [&](int id, int depth) {
        const QByteArray indent(depth * 2, ' ');
        const QByteArray number = QByteArray::number(id);
        xml += indent + "<topicref type=\"topic\" id=\"" + number +
               "\" build=\"ALL\" modified=\"2024-01-02\" href=\"t" + number + "\">\r\n" + indent +
               "  <caption translate=\"true\">Entry " + number + "</caption>\r\n";
        for (int child : entries[size_t(id)].children)
            write(child, depth + 1);
        xml += indent + "</topicref>\r\n";
    };
    for (int child : entries[0].children)
        write(child, 1);
    return xml + "</map>\r\n";
}

} // namespace

QByteArray GenerateTocXml(int ANodeCount)
{
    return WriteXml(BuildTree(ANodeCount));
}

QByteArray GenerateChangedTocXml(int ANodeCount)
{
    std::vector<Entry> entries = BuildTree(ANodeCount);
    ChangeTree(entries, ANodeCount);
    // New entries were appended in ID order, so the index of an entry is still its ID.
    return WriteXml(entries);
}
