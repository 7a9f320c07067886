/*
 * Writes a matched master and translation project to disk from a TGeneratedTranslation shape. Each
 * project is built as text: a project file with its variables and language, a table of contents,
 * and topic files padded to a size, all with CRLF line ends. WriteTo writes the master first, then
 * the translation, and each project stops at its first file that fails.
 */
#include "tests/support/GeneratedTranslation.h"

#include <QDir>
#include <QFile>

namespace {

// The ID of the caption that only the master has; shared captions use IDs 1 to Captions.
constexpr int kMasterOnlyCaption = 999999;

QByteArray GeneratedProjectFile(int AVariables, bool ATranslation)
{
    QByteArray variables;
    // Variables are numbered from VAR0, with value "wert n" in the translation and "value n" in
    // the master.
    for (int index = 0; index < AVariables; ++index)
        variables += "      <variable id=\"VAR" + QByteArray::number(index) + "\" type=\"text\">" +
                     (ATranslation ? "wert " : "value ") + QByteArray::number(index) + "</variable>\r\n";
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<helpproject xmlns:xi=\"http://www.w3.org/2001/XInclude\" version=\"2.2\" isskin=\"false\" "
           "isrepository=\"false\">\r\n  <config>\r\n    <config-group name=\"PROJECT\">\r\n"
           "      <config-value name=\"LCID\">" +
           QByteArray(ATranslation ? "de-DE" : "en-US") +
           "</config-value>\r\n    </config-group>\r\n    <variables>\r\n" + variables +
           "    </variables>\r\n  </config>\r\n"
           "  <xi:include parse=\"xml\" href=\"Maps/table_of_contents.xml\"/>\r\n  <project-files>\r\n"
           "    <file href=\"topics\\*.xml\" build=\"ALL\" filetype=\"topic\"/>\r\n"
           "  </project-files>\r\n</helpproject>\r\n";
}

QByteArray TocEntry(int AID, const QByteArray& ATopic, const QByteArray& ACaption)
{
    return "  <topicref type=\"topic\" id=\"" + QByteArray::number(AID) +
           "\" modified=\"2024-05-06\" href=\"" + ATopic + "\">\r\n    <caption>" + ACaption +
           "</caption>\r\n  </topicref>\r\n";
}

QByteArray GeneratedTocFile(const TGeneratedTranslation& AShape, bool ATranslation)
{
    QByteArray toc =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<map defaulttopic=\"t0\">\r\n";
    for (int item = 0; item < AShape.Captions; ++item) {
        // Captions link the topics in turn: with 5 captions and 2 topics, IDs 1 to 5 link t0, t1,
        // t0, t1, t0. With no topics, every caption links t0.
        const QByteArray topic = "t" + QByteArray::number(AShape.Topics > 0 ? item % AShape.Topics : 0);
        toc += TocEntry(item + 1, topic, (ATranslation ? "kapitel " : "chapter ") + QByteArray::number(item));
    }
    // The master-only entry comes after all shared captions.
    if (!ATranslation)
        toc += TocEntry(kMasterOnlyCaption, "master_only", "only in the master");
    return toc + "</map>\r\n";
}

QByteArray GeneratedTopicFile(int AIndex, int ABytes, bool ATranslation)
{
    const QByteArray number = QByteArray::number(AIndex);
    const QByteArray text = ATranslation ? "dieser abschnitt beschreibt die einstellungen des fensters. "
                                         : "this section describes the settings of the window. ";
    QByteArray topic = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<topic template=\"Default\" modified=\"2024-05-06T09:00:00.000Z\" version=\"2\">\r\n"
                       "  <title>thema " +
                       number + "</title>\r\n  <meta name=\"description\" value=\"beschreibung " + number +
                       "\"/>\r\n  <keywords>\r\n    <keyword>stichwort " + number +
                       "</keyword>\r\n  </keywords>\r\n  <a-keywords>\r\n    <a-keyword>anker_" + number +
                       "</a-keyword>\r\n  </a-keywords>\r\n  <body>\r\n";
    const QByteArray ending = "  </body>\r\n</topic>\r\n";
    // Paragraphs are added while the text plus its ending is below ABytes, so the file reaches at
    // least ABytes and passes it by less than one paragraph. Each paragraph repeats the sentence 1
    // to 4 times in turn. A header that already reaches ABytes gets no paragraph.
    for (int para = 0; topic.size() + ending.size() < ABytes; ++para)
        topic += "    <para styleclass=\"Normal\">" + text.repeated(1 + para % 4) +
                 "<var translate=\"false\">produkt</var></para>\r\n";
    return topic + ending;
}

bool WriteGeneratedFile(const QString& APath, const QByteArray& AContent)
{
    QFile file(APath);
    // Success needs both the open and a write of every byte.
    return file.open(QIODevice::WriteOnly) && file.write(AContent) == AContent.size();
}

bool WriteGeneratedProject(const TGeneratedTranslation& AShape, const QString& AFolder, bool ATranslation)
{
    // Both subfolders are made first; mkpath also makes AFolder itself if needed.
    if (!QDir().mkpath(AFolder + QStringLiteral("/topics")) ||
        !QDir().mkpath(AFolder + QStringLiteral("/Maps")))
        return false;
    bool written = WriteGeneratedFile(AFolder + QStringLiteral("/project.qzxp"),
                                      GeneratedProjectFile(AShape.Variables, ATranslation)) &&
                   WriteGeneratedFile(AFolder + QStringLiteral("/Maps/table_of_contents.xml"),
                                      GeneratedTocFile(AShape, ATranslation));
    // written in the condition stops the loop at the first topic that fails.
    for (int index = 0; written && index < AShape.Topics; ++index)
        written = WriteGeneratedFile(AFolder + QStringLiteral("/topics/t%1.xml").arg(index),
                                     GeneratedTopicFile(index, AShape.TopicBytes, ATranslation));
    // The master-only topic reuses index 0's English text.
    if (written && !ATranslation)
        written = WriteGeneratedFile(AFolder + QStringLiteral("/topics/master_only.xml"),
                                     GeneratedTopicFile(0, AShape.TopicBytes, false));
    return written;
}

} // namespace

bool TGeneratedTranslation::WriteTo(const QString& AFolder) const
{
    // The translation is written only when the master succeeded.
    return WriteGeneratedProject(*this, AFolder + QStringLiteral("/master"), false) &&
           WriteGeneratedProject(*this, AFolder + QStringLiteral("/translation"), true);
}
