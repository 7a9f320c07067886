/*
 * Generates, per topic count, a master and a translation project on disk in one temporary folder,
 * for the session benchmarks. Get keeps one entry per size in a static map and writes both
 * projects only on the first request for that size, so every later benchmark at that size reuses
 * the same files. writeProject lays out the folders and fills them with the project file, table of
 * contents, topics and baggage made by the byte builders above it.
 */
#include "bench/session/SessionBenchProjects.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace {

constexpr int kItemsPerChapter = 50;

// Project file declaring AVariables text variables, whose values cycle through seven values.
QByteArray projectFile(int AVariables)
{
    QByteArray variables;
    for (int index = 0; index < AVariables; ++index)
        variables += "      <variable id=\"VAR" + QByteArray::number(index) + "\" type=\"text\">value " +
                     QByteArray::number(index % 7) + "</variable>\r\n";
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<helpproject xmlns:xi=\"http://www.w3.org/2001/XInclude\" version=\"2.2\" isskin=\"false\" "
           "isrepository=\"false\">\r\n  <config>\r\n    <config-group name=\"PROJECT\">\r\n"
           "      <config-value name=\"TITLE\">Bench</config-value>\r\n    </config-group>\r\n"
           "    <variables>\r\n" +
           variables +
           "    </variables>\r\n  </config>\r\n"
           "  <xi:include parse=\"xml\" href=\"Maps/table_of_contents.xml\"/>\r\n  <project-files>\r\n"
           "    <file href=\"topics\\*.xml\" build=\"ALL\" filetype=\"topic\"/>\r\n"
           "    <file href=\"baggage\\*\" build=\"ALL\" filetype=\"baggage\"/>\r\n"
           "  </project-files>\r\n</helpproject>\r\n";
}

// Items at multiples of 50 open a chapter that stays open until the next chapter or the end; the
// others are closed at once inside it. With 1,250 items there are 25 chapters, and item i links to
// topic t(4i), so t0 to t4996 are listed.
QByteArray tocFile(int AItems, bool ATranslation)
{
    QByteArray toc = "<map defaulttopic=\"t0\">\r\n";
    for (int item = 0; item < AItems; ++item) {
        // Item 0 opens a chapter but has none before it to close; the closing after the loop ends
        // the last chapter.
        const bool chapter = item % kItemsPerChapter == 0;
        if (chapter && item > 0)
            toc += "  </topicref>\r\n";
        toc += QByteArray(chapter ? "  " : "    ") + "<topicref type=\"topic\" id=\"" +
               QByteArray::number(item + 1) + "\" modified=\"2024-05-06\" href=\"t" +
               QByteArray::number(item * 4) + "\">\r\n" + QByteArray(chapter ? "    " : "      ") +
               "<caption>" + (ATranslation ? "Kapitel " : "Chapter ") + QByteArray::number(item) +
               "</caption>\r\n";
        if (!chapter)
            toc += "    </topicref>\r\n";
    }
    return toc + "  </topicref>\r\n</map>\r\n";
}

QByteArray topicFile(int AIndex, bool ATranslation)
{
    // Every tenth master topic carries a later modified stamp than its translation; all others
    // share one stamp on both sides.
    const QByteArray modified =
        !ATranslation && AIndex % 10 == 0 ? "2024-06-03T10:00:00.000Z" : "2024-05-06T09:00:00.000Z";
    QByteArray text = ATranslation ? "Dieser Abschnitt beschreibt die Einstellungen des Fensters. "
                                   : "This section describes the settings of the window. ";
    QByteArray body;
    // Paragraph p repeats the sentence 1 + (AIndex + p) % 4 times; the four remainders are always
    // 0 to 3, so every topic has 10 sentences, spread differently by index.
    for (int para = 0; para < 4; ++para)
        body += "    <para styleclass=\"Normal\">" + text.repeated(1 + (AIndex + para) % 4) + "</para>\r\n";
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<topic template=\"Default\" "
           "modified=\"" +
           modified + "\" version=\"2\">\r\n  <title>Topic " + QByteArray::number(AIndex) +
           "</title>\r\n  <body>\r\n" + body + "  </body>\r\n</topic>\r\n";
}

// Written straight to disk: the folders are new and ours, and thousands of files are made.
void writeFile(const QString& APath, const QByteArray& AContent)
{
    QFile file(APath);
    if (file.open(QIODevice::WriteOnly))
        file.write(AContent);
}

void writeProject(const QString& AFolder, int ATopics, bool ATranslation)
{
    for (const char* folder : {"/topics", "/baggage", "/Maps"})
        QDir().mkpath(AFolder + QLatin1String(folder));
    // From the topic count: 5,000 topics give 125 variables, 1,250 table of contents items and 500
    // baggage files.
    writeFile(AFolder + "/project.qzxp", projectFile(ATopics / 40));
    writeFile(AFolder + "/Maps/table_of_contents.xml", tocFile(ATopics / 4, ATranslation));
    for (int index = 0; index < ATopics; ++index)
        writeFile(AFolder + QStringLiteral("/topics/t%1.xml").arg(index), topicFile(index, ATranslation));
    // Baggage file i holds 2048 + i % 512 copies of byte i % 251, so sizes and contents vary
    // between files.
    for (int index = 0; index < ATopics / 10; ++index)
        writeFile(AFolder + QStringLiteral("/baggage/picture%1.png").arg(index),
                  QByteArray(2048 + index % 512, char(index % 251)));
}

} // namespace

const SessionBenchProjects& SessionBenchProjects::Get(int ATopicCount)
{
    // Map nodes never move, so references returned earlier stay valid as other sizes are added;
    // the temporary folders live until the process ends.
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, SessionBenchProjects>> made;
    // operator[] default-constructs an entry with a null folder on the first request for a size,
    // which is what marks it as not yet written.
    auto& [folder, projects] = made[ATopicCount];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        projects.Root = folder->path();
        projects.Master = projects.Root + "/master/project.qzxp";
        projects.Translation = projects.Root + "/translation/project.qzxp";
        writeProject(projects.Root + "/master", ATopicCount, false);
        writeProject(projects.Root + "/translation", ATopicCount, true);
    }
    return projects;
}
