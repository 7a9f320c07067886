/*
 * Writes the project into its XML sources. The main source gets the root element, then the
 * configuration, the table of contents and the project files. Configuration, styles and help
 * context numbers go into sources of their own through QZProcessXMLSource. Every source in the
 * tree is first marked not in use, so only the ones written again are in use afterwards, and the
 * stored search path is brought up to date before the properties are written.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/delphi/StringList.h"
#include "project/model/QZSearchPath.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

const QString kXSINamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

void MarkNotInUse(TQZXMLSource& ASource)
{
    // Recurses through every child, so no source keeps its in-use flag from an earlier write.
    ASource.SetInUse(false);
    for (int i = 0; i < ASource.Count(); ++i)
        MarkNotInUse(*ASource.Items(i));
}

} // namespace

void TQZProjectDescriptor::ClearProjectXML()
{
    MainXMLSource()->ClearXMLNode(true);
}

void TQZProjectDescriptor::CreateProjectXML()
{
    TQZXMLSource* main = MainXMLSource();
    MarkNotInUse(*main);
    // Runs before WriteConfig so that the properties it writes hold the current search path.
    StoreSearchPath();
    // Set before WriteRootElement, which writes FVersion as an attribute.
    FVersion = QStringLiteral("2.2");
    main->SetXMLWriter(std::make_unique<TQZXmlExporter>(QByteArrayLiteral("UTF-8")));
    main->SetInUse(true);
    WriteRootElement(*main->XMLWriter());
    WriteConfig();
    if (!FIsSkin && !FIsRepository) {
        // Skins and repositories write no table of contents.
        for (const auto& root : FTOCList)
            root->FillXmlNode(main, false);
    }
    FProjectFiles->FillXmlNode(main);
    main->XMLWriter()->CloseHtmlTag(xe::Helpproject);
}

// The stored form stays as the project has it while it still names the same folders.
void TQZProjectDescriptor::StoreSearchPath()
{
    TQZPropertyItem* item =
        FProperties->FindItemFixed(QStringLiteral("project"), QStringLiteral("searchpath"));
    const QString current = item ? item->GetValue() : QString();
    delphi::TStringList folders;
    SearchPathFromStored(current, FHelpName, folders);
    // Equal folder lists keep the stored text as it is, even if it is written in another form.
    if (folders.Text() == FSearchPath.Text())
        return;
    const QString stored = SearchPathRelativeTo(FSearchPath, FHelpName);
    // With no property and nothing to store, no empty property is added.
    if (!item && stored.isEmpty())
        return;
    FProperties->Add(QStringLiteral("PROJECT.SEARCHPATH"))->SetValue(stored);
}

void TQZProjectDescriptor::WriteRootElement(TQZXmlExporter& AWriter)
{
    AWriter.AddHtmlTagOpen(
        xe::Helpproject,
        {MakeAttribute(xa::XmlnsXi, kXIncludeNamespace), MakeAttribute(xa::XmlnsXsi, kXSINamespace),
         MakeAttribute(xa::XsiNoNamespaceSchemaLocation, QStringLiteral("helpproject.xsd")),
         MakeAttribute(xa::Version, FVersion), MakeBoolAttribute(xa::Isskin, FIsSkin),
         MakeBoolAttribute(xa::Isrepository, FIsRepository)},
        QString());
}

void TQZProjectDescriptor::WriteConfig()
{
    TQZXMLSource* config = ConfigXMLSource();
    QZProcessXMLSource(MainXMLSource(), config, xe::Helpproject);
    config->XMLWriter()->AddHtmlTagOpen(xe::Config, {}, QString());
    WriteRepository();
    FNamespaces->FillXmlNode(config);
    // Repositories write no export tasks or help windows.
    if (!FIsRepository) {
        FExportTasks->FillXmlNode(config);
        FHelpWindows->FillXmlNode(config);
    }
    WriteStyles(config);
    FProperties->FillXmlNode(config);
    FVariables->FillXmlNode(config);
    // Build events are read from the configuration; leaving them out would lose them at the next save.
    if (FBuildEvents->Count() > 0)
        FBuildEvents->FillXmlNode(config);
    // Skins write no help context numbers.
    if (!FIsSkin)
        WriteHelpContexts(config);
    config->XMLWriter()->CloseHtmlTag(xe::Config);
}

void TQZProjectDescriptor::WriteStyles(TQZXMLSource* AConfigSource)
{
    TQZXMLSource* styles = StylesXMLSource();
    QZProcessXMLSource(AConfigSource, styles, xe::Config);
    styles->XMLWriter()->AddHtmlTagOpen(xe::Styleclasses, {}, QString());
    FStyles->FillXmlNode(styles);
    FTableStyles->FillXmlNode(styles);
    FImageStyles->FillXmlNode(styles);
    styles->XMLWriter()->CloseHtmlTag(xe::Styleclasses);
}

void TQZProjectDescriptor::WriteHelpContexts(TQZXMLSource* AConfigSource)
{
    TQZXMLSource* helpContexts = HelpContextXMLSource();
    QZProcessXMLSource(AConfigSource, helpContexts, xe::Config);
    TQZXmlExporter& writer = *helpContexts->XMLWriter();
    writer.AddHtmlTagOpen(xe::HelpcontextNumbers, {}, QString());
    for (int i = 0; i < FHelpContexts.Count(); ++i) {
        // Each entry's object holds its number as a pointer-sized integer, read back and cut to 32
        // bits; the entry's text becomes the href.
        const auto number = qint32(reinterpret_cast<qintptr>(FHelpContexts.Objects(i)));
        writer.AddHtmlTagClose(
            xe::HelpcontextNumber,
            {MakeAttribute(xa::Href, FHelpContexts.Strings(i)), MakeIntAttribute(xa::Value, number, true)},
            QString());
    }
    writer.CloseHtmlTag(xe::HelpcontextNumbers);
}
