/*
 * Helpers that turn project text into a descriptor and back for tests. ReadProjectText parses a
 * string with the XML project reader against the project's main XML source. WrittenElement writes
 * the project and cuts one element out of the first written document. The other two helpers build
 * input text.
 */
#include "tests/support/ProjectText.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectDocuments.h"
#include "project/model/QZProjectXMLReader.h"

#include <QStringList>

void ReadProjectText(TQZProjectDescriptor& AProject, const QString& AText)
{
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&AProject);
    reader.SetXMLSource(AProject.MainXMLSource());
    reader.ParseString(AText);
}

QString WrittenElement(TQZProjectDescriptor& AProject, const QString& AElement)
{
    // Only the first written document is searched, and only the first place where '<' is followed
    // by the name.
    const QString xml = QString::fromUtf8(WriteProjectDocuments(AProject).constFirst().Bytes);
    const qsizetype start = xml.indexOf(u'<' + AElement);
    if (start < 0)
        return QString();
    // Starting at the line's beginning keeps the indent; with no newline before, lastIndexOf gives
    // -1 and the start becomes 0.
    const qsizetype lineStart = xml.lastIndexOf(u'\n', start) + 1;
    const qsizetype emptyEnd = xml.indexOf(QStringLiteral("/>"), start);
    const qsizetype tagEnd = xml.indexOf(u'>', start);
    // Self-closing when the first "/>" sits just before the first '>': in <a x='1'/> the "/>" is
    // at 8 and '>' at 9.
    if (emptyEnd >= 0 && emptyEnd + 1 == tagEnd)
        return xml.mid(lineStart, tagEnd + 1 - lineStart);
    const QString endTag = QStringLiteral("</") + AElement + u'>';
    const qsizetype end = xml.indexOf(endTag, start);
    return xml.mid(lineStart, end + endTag.size() - lineStart);
}

QString ProjectWithConfig(const QString& AConfig)
{
    return QStringLiteral("<helpproject><config>") + AConfig + QStringLiteral("</config></helpproject>");
}

QString CrLfLines(std::initializer_list<const char*> ALines)
{
    QStringList lines;
    for (const char* line : ALines)
        lines << QString::fromUtf8(line);
    return lines.join(QStringLiteral("\r\n"));
}
