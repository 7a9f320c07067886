/*
 * Builds the store benchmark's data once per process in a temporary folder: a folder project with
 * a minimal project file and 5,000 topics, and a compressed archive holding the same project file
 * and the same topic bytes under the same relative names. make writes each topic to both at once,
 * and Get keeps the result in a static, so every benchmark sees one identical pair. TopicName
 * gives the relative name used both on disk and inside the archive.
 */
#include "bench/store/StoreBenchProject.h"

#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZZipArchive.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Minimal project file that declares the topics folder's XML files as topics.
const char kProjectFile[] = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<helpproject version=\"2.2\" isskin=\"false\" isrepository=\"false\">\r\n"
                            "  <config>\r\n    <config-group name=\"PROJECT\"/>\r\n  </config>\r\n"
                            "  <project-files>\r\n"
                            "    <file href=\"topics\\*.xml\" build=\"ALL\" filetype=\"topic\"/>\r\n"
                            "  </project-files>\r\n</helpproject>\r\n";

// About 12 KB of paragraphs with varied words, so that it compresses like real text.
QByteArray topicContent(int AIndex, QRandomGenerator& ARandom)
{
    static const char* const words[] = {"install", "the",   "project",  "window",  "select", "topic",
                                        "before",  "print", "export",   "setting", "user",   "language",
                                        "table",   "of",    "contents", "file",    "open",   "save"};
    QByteArray text = "<topic id=\"t" + QByteArray::number(AIndex) + "\"><body>\r\n";
    // Paragraphs of 24 words each are added until the text reaches 12,000 bytes, so every topic
    // ends a little above that before its closing tags.
    while (text.size() < 12000) {
        text += "<para>";
        for (int word = 0; word < 24; ++word) {
            text += words[ARandom.bounded(int(std::size(words)))];
            text += ' ';
        }
        text += "</para>\r\n";
    }
    return text + "</body></topic>\r\n";
}

StoreBenchProject make()
{
    // Static, so the folder and its files outlive make and stay for the whole process.
    static QTemporaryDir folder;
    StoreBenchProject project;
    project.Root = folder.path();
    project.FolderProject = project.Root + "/folder/project.qzxp";
    project.CompressedProject = project.Root + "/compressed/project.qzxz";
    platform::fs::makePath(project.Root + "/folder/topics");
    platform::fs::makePath(project.Root + "/compressed");
    platform::fs::writeFile(project.FolderProject, kProjectFile);

    // Updates are grouped between BeginUpdate and EndUpdate; every entry is added inside that
    // bracket.
    TQZZipArchive archive(project.CompressedProject, kZipModeCreateShareRead, false);
    archive.BeginUpdate();
    delphi::TMemoryStream projectData{QByteArray(kProjectFile)};
    archive.AddFromStream(QStringLiteral("project.qzxp"), projectData, 46000.0);
    // A fixed seed gives the same topic contents on every run, so results compare across runs.
    QRandomGenerator random(20261212);
    for (int index = 0; index < StoreBenchProject::kTopicCount; ++index) {
        const QByteArray content = topicContent(index, random);
        // The same bytes go to the folder file and to the archive entry, so both projects hold
        // identical topics.
        platform::fs::writeFile(project.Root + "/folder/" + StoreBenchProject::TopicName(index), content);
        delphi::TMemoryStream data(content);
        archive.AddFromStream(StoreBenchProject::TopicName(index), data, 46000.0);
    }
    archive.EndUpdate();
    return project;
}

} // namespace

const StoreBenchProject& StoreBenchProject::Get()
{
    static const StoreBenchProject project = make();
    return project;
}

QString StoreBenchProject::TopicName(int AIndex)
{
    // Padded to five digits: index 42 gives "topics/topic00042.xml", and all 5,000 names sort in
    // index order.
    return QStringLiteral("topics/topic%1.xml").arg(AIndex, 5, 10, QLatin1Char('0'));
}
