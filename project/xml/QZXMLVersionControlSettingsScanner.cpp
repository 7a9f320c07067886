/*
 * Collects, in one parse of a project's XML, the name=value pairs inside the config group named
 * VersionControlSystem, plus the folder of each referenced file and each opened include. HandleTag
 * tracks whether parsing is inside that group and which config-value is open. HandleText then
 * records that value's text as a Name=Value line in the result list. BeginParse resets this state,
 * so a reused scanner starts outside any group. Folders are built from the base path current at
 * each call, so SetBasePath has to come before the parse.
 */
#include "project/xml/QZXMLVersionControlSettingsScanner.h"

#include "core/QZStrUtils.h"
#include "project/xml/QZXmlVocabulary.h"

TQZXMLVersionControlSettingsScanner::TQZXMLVersionControlSettingsScanner()
{
    // Sorted with duplicates ignored, so each folder appears once however many files share it, and
    // the list stays in sorted order.
    FPathList.SetSorted(true);
    FPathList.SetDuplicates(delphi::dupIgnore);
    // The store hands the included files over through the include event, so includes must pass the filter.
    for (quint32 id : {xe::ConfigGroup, xe::ConfigValue, xe::File, xe::XiInclude})
        FilterAddID(id, false);
}

void TQZXMLVersionControlSettingsScanner::BeginParse()
{
    TQZCustomXMLReader::BeginParse();
    FValueName.clear();
    FInSection = false;
}

void TQZXMLVersionControlSettingsScanner::HandleTag(xml::Tokenizer& AParser)
{
    const bool isEnd = AParser.kind() == xml::PieceKind::EndTag;
    switch (AParser.elementID()) {
    case xe::ConfigGroup:
        // The end tag of any config-group leaves the section, not only the end of
        // VersionControlSystem. The name test ignores case, so versioncontrolsystem also enters
        // it.
        if (isEnd)
            FInSection = false;
        else if (RetrieveAttributeValue(AParser, xa::Name, QString())
                     .compare(QLatin1String("VersionControlSystem"), Qt::CaseInsensitive) == 0)
            FInSection = true;
        break;
    case xe::ConfigValue:
        // The end tag clears the name, so text after a config-value closes is not recorded.
        FValueName = isEnd ? QString() : RetrieveAttributeValue(AParser, xa::Name, QString());
        break;
    case xe::File:
        if (!isEnd)
            AddFolderOf(RetrieveAttributeValue(AParser, xa::Href, QString()));
        break;
    default:
        break;
    }
}

void TQZXMLVersionControlSettingsScanner::HandleText(xml::Tokenizer& AParser)
{
    // A config-value with an empty or missing name is skipped, as is any text outside the section.
    if (FValueName.isEmpty() || !FInSection)
        return;
    const QString line = FValueName + QLatin1Char('=') + AParser.text();
    // A value named twice keeps only its last text, in the first one's position; for example,
    // Provider with text a and then Provider with text b leaves the single line Provider=b.
    const int index = FResultList.IndexOfName(FValueName);
    if (index >= 0)
        FResultList.Put(index, line);
    else
        FResultList.Add(line);
}

void TQZXMLVersionControlSettingsScanner::IncludeOpened(const QString& AIncludeName,
                                                        std::unique_ptr<delphi::TStream>& AStream)
{
    TQZCustomXMLReader::IncludeOpened(AIncludeName, AStream);
    AddFolderOf(AIncludeName);
}

void TQZXMLVersionControlSettingsScanner::AddFolderOf(const QString& AName)
{
    // The base path and the name are joined by plain concatenation, so the base path has to end
    // with a separator for a relative href to resolve below it.
    FPathList.Add(ExtractFilePathEx(FBasePath + AName));
}
