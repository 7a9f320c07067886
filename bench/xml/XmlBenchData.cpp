/*
 * Builds in memory the XML inputs a benchmark parses: one large project document and 2,000 small
 * topic documents, each generated once on first request and kept for the rest of the process. The
 * project grows by appending whole map blocks of nested topic references until it reaches 16 MB,
 * then file entries until it reaches 20 MB, so its exact size comes from those thresholds rather
 * than from a fixed count. Every document starts with a UTF-8 byte order mark, uses CRLF line ends
 * and carries escaped entities for the parser to resolve.
 */
#include "XmlBenchData.h"

#include <QString>

namespace {

QByteArray number(int value)
{
    return QByteArray::number(value);
}

void appendConfig(QByteArray& out)
{
    out += "  <config>\r\n";
    // 40 groups of 25 values each give 1,000 config-value elements.
    for (int group = 0; group < 40; ++group) {
        out += "    <config-group name=\"Group" + number(group) + "\">\r\n";
        for (int value = 0; value < 25; ++value) {
            out += "      <config-value name=\"Value" + number(value) +
                   "\" translate=\"true\">Text &amp; more " + number(group * value) + "</config-value>\r\n";
        }
        out += "    </config-group>\r\n";
    }
    out += "  </config>\r\n";
}

void appendTopicRefs(QByteArray& out, int& nextID, int depth)
{
    // The indent grows by two spaces per level: depth 0 gives 4 spaces and depth 3 gives 10.
    const QByteArray indent(size_t(depth) * 2 + 4, ' ');
    for (int i = 0; i < 6; ++i) {
        // nextID is passed by reference through the recursion and across maps, so every topicref
        // id in the project is distinct.
        const int id = nextID++;
        out += indent + "<topicref id=\"" + number(id) + "\" href=\"topic_" + number(id) +
               "\" modified=\"2024-05-01T10:20:30.000Z\" build=\"ALL\" icon=\"2\">\r\n";
        out += indent + "  <caption translate=\"true\">Topic caption number " + number(id) +
               " &lt;draft&gt;</caption>\r\n";
        // Recursion stops below depth 3 and each call writes 6 refs, so one map holds 6 + 36 + 216
        // + 1296 = 1554 topicrefs.
        if (depth < 3)
            appendTopicRefs(out, nextID, depth + 1);
        out += indent + "</topicref>\r\n";
    }
}

QByteArray makeProject()
{
    QByteArray out;
    // Reserving 21 MB, above the roughly 20 MB target, spares reallocations while appending.
    out.reserve(21 * 1024 * 1024);
    out += "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out += "<helpproject xmlns:xi=\"http://www.w3.org/2001/XInclude\" version=\"2.2\" isskin=\"false\">\r\n";
    appendConfig(out);
    int nextID = 1;
    // The size is checked only between maps, so this part can run past 16 MB by up to one whole
    // map.
    while (out.size() < 16 * 1024 * 1024) {
        out += "  <map title=\"Map\" defaulttopic=\"topic_1\">\r\n";
        appendTopicRefs(out, nextID, 0);
        out += "  </map>\r\n";
    }
    out += "  <project-files>\r\n";
    // The counter only names the entries; the loop ends on size, not on a count.
    for (int file = 0; out.size() < 20 * 1024 * 1024; ++file) {
        out +=
            "    <file href=\"topics/topic_" + number(file) + ".xml\" filetype=\"topic\" build=\"ALL\"/>\r\n";
    }
    out += "  </project-files>\r\n</helpproject>\r\n";
    return out;
}

QByteArray makeTopic(int index)
{
    QByteArray out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out += "<topic template=\"Default\" lasteditedby=\"writer\" status=\"Under construction\" "
           "modified=\"2024-05-01T10:20:30.000Z\">\r\n";
    out += "  <title translate=\"true\">Topic " + number(index) + " title</title>\r\n";
    out += "  <keywords>\r\n    <keyword translate=\"true\">Key " + number(index) +
           "</keyword>\r\n  </keywords>\r\n";
    out += "  <body>\r\n    <header>\r\n      <para styleclass=\"Heading1\"><text styleclass=\"Heading1\" "
           "translate=\"true\">Heading</text></para>\r\n    </header>\r\n";
    for (int para = 0; para < 40; ++para) {
        out +=
            "    <para styleclass=\"Normal\"><text styleclass=\"Normal\" translate=\"true\">Some text of the "
            "paragraph with &quot;quotes&quot; &amp; an entity, number " +
            number(para) + ". </text><link displaytype=\"text\" href=\"topic_" + number(para) +
            "\" styleclass=\"Normal\" translate=\"true\">a link</link><text styleclass=\"Normal\" "
            "translate=\"true\"> and the rest of the sentence.</text></para>\r\n";
    }
    out += "  </body>\r\n</topic>\r\n";
    return out;
}

} // namespace

const QByteArray& projectDocument()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe.
    static const QByteArray document = makeProject();
    return document;
}

const std::vector<QByteArray>& topicDocuments()
{
    static const std::vector<QByteArray> documents = [] {
        std::vector<QByteArray> list;
        // The topics differ only in the index written into their title, keyword and numbers.
        for (int i = 0; i < 2000; ++i)
            list.push_back(makeTopic(i));
        return list;
    }();
    return documents;
}
