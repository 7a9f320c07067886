/*
 * Opens projects for tests from a shared FakeProjectWorld. Opening a location records it first,
 * throws for locators with "::", and returns null for unknown names. Otherwise it builds a child
 * store on the same world and lets the registered function fill its descriptor. Free helpers parse
 * project text into a descriptor, cut one element out of the written project, wrap a config in a
 * project and join lines with CR LF.
 */
#include "tests/support/FakeProjectStore.h"

#include "core/delphi/Exceptions.h"
#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDocuments.h"
#include "project/model/QZProjectXMLReader.h"

FakeProjectStore::FakeProjectStore(const QString& AName, std::shared_ptr<FakeProjectWorld> AWorld)
    : FWorld(std::move(AWorld))
{
    // Relative locators are resolved against this name in CompleteLocator.
    Name = AName;
    FProject = std::make_unique<TQZProjectDescriptor>(this);
    FProject->SetHelpName(AName);
}

QString FakeProjectStore::CompleteLocator(const QString& ALocator)
{
    // A locator with "::" is returned as it is. Any other is expanded relative to this store's
    // Name.
    return ALocator.contains(QStringLiteral("::")) ? ALocator : ExpandRelativePath(Name, ALocator);
}

std::unique_ptr<IQZProjectStore> FakeProjectStore::OpenStoreForLocation(const QString& ALocation,
                                                                        TQZProjectOpenFlags AOpenFlags)
{
    // The location is recorded before any check, so failed opens show up in Opened too.
    FWorld->Opened << ALocation;
    // As the store registry does for a media type it does not know.
    if (ALocation.contains(QStringLiteral("::")))
        throw EQZAssertion(
            QStringLiteral("QZDAL"),
            QStringLiteral("media format %1 not found.").arg(ALocation.section(QStringLiteral("::"), 0, 0)));
    // The key must match exactly, case included.
    const auto fill = FWorld->Projects.constFind(ALocation);
    if (fill == FWorld->Projects.constEnd())
        return nullptr;
    // The child shares the world, so its own opens land in the same Opened list.
    auto child = std::make_unique<FakeProjectStore>(ALocation, FWorld);
    child->OpenedWith = AOpenFlags;
    (*fill)(child->Project());
    return child;
}

void ReadProjectText(TQZProjectDescriptor& AProject, const QString& AText)
{
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&AProject);
    reader.SetXMLSource(AProject.MainXMLSource());
    reader.ParseString(AText);
}

QString WrittenElement(TQZProjectDescriptor& AProject, const QString& AElement)
{
    const QString xml = QString::fromUtf8(WriteProjectDocuments(AProject).constFirst().Bytes);
    const qsizetype start = xml.indexOf(u'<' + AElement);
    if (start < 0)
        return QString();
    // The result starts at the beginning of the line so that it keeps the indent. For the first
    // line, lastIndexOf gives -1, and the start becomes 0.
    const qsizetype lineStart = xml.lastIndexOf(u'\n', start) + 1;
    const qsizetype emptyEnd = xml.indexOf(QStringLiteral("/>"), start);
    const qsizetype tagEnd = xml.indexOf(u'>', start);
    // The element counts as empty when "/>" closes its start tag, as in `<x a="1"/>`. Otherwise
    // the result runs to the first matching end tag after the start.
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
    // No CR LF is added after the last line. For example, {"a", "b"} gives "a\r\nb".
    return lines.join(QStringLiteral("\r\n"));
}
