/*
 * Builds a cut-down project document for a package. Load parses a project, strips its includes and
 * all config except styleclasses and variables, and keeps the project-files, config and variables
 * elements that the Add methods then fill. Table-of-contents entries go into map documents that
 * MapOf creates on demand, with the main map always first. ProjectXml appends one include per map
 * to the project on each call, and Maps returns each map's text in creation order.
 */
#include "session/PackageExcerpt.h"

#include "project/model/QZTopicRef.h"

namespace {

const QString kMainMap = QStringLiteral("table_of_contents.xml");
const QString kXInclude = QStringLiteral("xi:include");

bool SameName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

xml::Element* ChildOrNew(xml::Element& AParent, const QString& AName)
{
    // Returns the first child of that name, or appends a new one.
    if (xml::Element* child = AParent.findElement(AName))
        return child;
    return AParent.addElement(AName);
}

// The child config-group of that name (letter case ignored), appended when missing.
xml::Element* ConfigGroup(xml::Element& AParent, const QString& AName)
{
    for (xml::Element* group : AParent.elements(QStringLiteral("config-group"))) {
        if (SameName(group->attribute(u"name"), AName))
            return group;
    }
    xml::Element* group = AParent.addElement(QStringLiteral("config-group"));
    group->setAttribute(QStringLiteral("name"), AName);
    return group;
}

xml::Element* ConfigValue(xml::Element& AGroup, const QString& AName, bool ATranslate, const QString& AValue)
{
    // Always appends, so a repeated name gives a second value; the translate flag is written as
    // "true" or "false".
    xml::Element* value = AGroup.addTextElement(QStringLiteral("config-value"), AValue);
    value->setAttribute(QStringLiteral("name"), AName);
    value->setAttribute(QStringLiteral("translate"),
                        ATranslate ? QStringLiteral("true") : QStringLiteral("false"));
    return value;
}

} // namespace

bool TPackageExcerpt::Load(const QByteArray& AProjectXml)
{
    // The Add methods use element pointers set only past this point, so they need a load that
    // succeeded.
    if (!FProject.load(AProjectXml))
        return false;
    xml::Element* root = FProject.root();
    // Other tables of contents, style and config parts stay out of the package.
    for (xml::Element* child : root->elements()) {
        // Include names are compared without letter case; the config children below are compared
        // with it.
        if (SameName(child->name(), kXInclude))
            root->removeElement(child);
    }
    FProjectFiles = ChildOrNew(*root, QStringLiteral("project-files"));
    FProjectFiles->setText(QString());
    FConfig = ChildOrNew(*root, QStringLiteral("config"));
    for (xml::Element* child : FConfig->elements()) {
        if (child->name() != QLatin1String("styleclasses") && child->name() != QLatin1String("variables"))
            FConfig->removeElement(child);
    }
    FVariables = ChildOrNew(*FConfig, QStringLiteral("variables"));
    FVariables->setText(QString());
    xml::Element* project = ConfigGroup(*FConfig, QStringLiteral("project"));
    // The project group gets a fixed, untranslated search path.
    ConfigValue(*project, QStringLiteral("searchpath"), false, QStringLiteral(".\\;.\\Images\\"));
    // Registering the main map here makes it the first map and the first include.
    MapOf(kMainMap);
    return true;
}

void TPackageExcerpt::AddTopicFolder(const QString& AFolder)
{
    const QString href = AFolder + QStringLiteral("*.xml");
    for (const xml::Element* file : FProjectFiles->elements(QStringLiteral("file"))) {
        if (file->attribute(u"href") == href)
            return;
    }
    xml::Element* file = FProjectFiles->addElement(QStringLiteral("file"));
    file->setAttribute(QStringLiteral("href"), href);
    file->setAttribute(QStringLiteral("filetype"), QStringLiteral("topic"));
    file->setAttribute(QStringLiteral("build"), QStringLiteral("ALL"));
}

void TPackageExcerpt::AddVariable(const QString& AName, const QString& AType, const QString& AValue)
{
    xml::Element* variable = FVariables->addTextElement(QStringLiteral("variable"), AValue);
    variable->setAttribute(QStringLiteral("id"), AName);
    variable->setAttribute(QStringLiteral("type"), AType);
    variable->setAttribute(QStringLiteral("translate"), QStringLiteral("true"));
}

void TPackageExcerpt::AddConfigString(const QString& AID, const QString& AValue)
{
    // All parts but the last name nested groups and the last part names the value: "ui.main.title"
    // puts a value "title" in group "main" inside group "ui". An ID without dots lands directly
    // under config.
    const QStringList parts = AID.split(u'.');
    xml::Element* group = FConfig;
    for (int index = 0; index + 1 < parts.size(); ++index)
        group = ConfigGroup(*group, parts[index]);
    ConfigValue(*group, parts.last(), true, AValue);
}

void TPackageExcerpt::AddTocItem(const QString& AMapFileName, const TQZTopicRef& AItem)
{
    xml::Element* map = MapOf(AMapFileName).Document->root();
    // Nav references and topic references get different element names; the caption becomes a
    // translatable child element.
    xml::Element* entry = map->addElement(AItem.TopicClass() == qztcNavRef ? QStringLiteral("navref")
                                                                           : QStringLiteral("topicref"));
    entry->setAttribute(QStringLiteral("id"), QString::number(AItem.ID()));
    entry->setAttribute(QStringLiteral("icon"), QString::number(AItem.Icon()));
    entry->setAttribute(QStringLiteral("build"), AItem.Build());
    entry->setAttribute(QStringLiteral("href"), AItem.HRef());
    entry->addTextElement(QStringLiteral("caption"), AItem.Caption().Value())
        ->setAttribute(QStringLiteral("translate"), QStringLiteral("true"));
}

std::vector<std::pair<QString, QByteArray>> TPackageExcerpt::Maps() const
{
    std::vector<std::pair<QString, QByteArray>> maps;
    for (const TMap& map : FMaps)
        maps.emplace_back(map.FileName, map.Document->save(true));
    return maps;
}

QByteArray TPackageExcerpt::ProjectXml()
{
    xml::Element* root = FProject.root();
    for (const TMap& map : FMaps) {
        xml::Element* include = root->addElement(kXInclude);
        include->setAttribute(QStringLiteral("parse"), QStringLiteral("xml"));
        // Each map is included from the Maps folder under its own file name.
        include->setAttribute(QStringLiteral("href"), QStringLiteral("Maps/") + map.FileName);
    }
    return FProject.save(true);
}

TPackageExcerpt::TMap& TPackageExcerpt::MapOf(const QString& AFileName)
{
    for (TMap& map : FMaps) {
        // Map file names match without letter case, so the same map is reused for names differing
        // only in case.
        if (SameName(map.FileName, AFileName))
            return map;
    }
    TMap& map = FMaps.emplace_back(TMap{AFileName, std::make_unique<xml::Document>()});
    map.Document->createRoot(QStringLiteral("map"))
        ->setAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XInclude"));
    return map;
}
