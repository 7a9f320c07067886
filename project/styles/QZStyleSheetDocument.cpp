/*
 * Loads a project file's style sheet into three class collections and writes it back. ReadFile
 * parses the file, follows includes within its folder, and records which source holds the
 * styleclasses element. BuildXML then rebuilds a minimal skeleton in the main source and has the
 * collections write their classes through that styles source. Documents gathers the resulting
 * bytes of every source that got a writer.
 */
#include "project/styles/QZStyleSheetDocument.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/styles/QZStyleSheetXMLReader.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

void ClearInUse(TQZXMLSource* ASource)
{
    ASource->SetInUse(false);
    ASource->ClearXMLNode(false);
    for (int index = 0; index < ASource->Count(); ++index)
        ClearInUse(ASource->Items(index));
}

} // namespace

TQZStyleSheetDocument::TQZStyleSheetDocument() : FEnvironment(QStringLiteral("project"))
{
    // Until a styleclasses element names another source, all three collections write to the main
    // source.
    FStyles.SetXMLSource(FEnvironment.MainXMLSource());
    FTableStyles.SetXMLSource(FEnvironment.MainXMLSource());
    FImageStyles.SetXMLSource(FEnvironment.MainXMLSource());
}

void TQZStyleSheetDocument::ReadFile(const QString& AProjectFile)
{
    const std::optional<QByteArray> data = platform::fs::readFile(AProjectFile);
    // An unreadable project file throws before any parsing.
    if (!data)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(AProjectFile));
    const QString folder = ExtractFilePathEx(platform::fs::toSlashes(AProjectFile));
    TQZStyleSheetXMLReader reader(FStyles, FTableStyles, FImageStyles);
    reader.SetXMLSource(FEnvironment.MainXMLSource());
    reader.Handler().OnStylesSource = [this](TQZXMLSource* ASource) {
        FEnvironment.SetStylesSource(ASource);
    };
    reader.OnReadInclude = [folder](TQZCustomXMLReader&, const QString& AName) {
        const std::optional<QString> path = platform::fs::confinedJoin(folder, AName);
        // A name that leaves the folder, or a file that cannot be read, gives an empty stream
        // pointer.
        const std::optional<QByteArray> bytes = path ? platform::fs::readFile(*path) : std::nullopt;
        return bytes ? std::make_unique<delphi::TMemoryStream>(*bytes)
                     : std::unique_ptr<delphi::TMemoryStream>();
    };
    delphi::TMemoryStream stream(*data);
    reader.ParseStream(stream);
}

void TQZStyleSheetDocument::BuildXML()
{
    TQZXMLSource* main = FEnvironment.MainXMLSource();
    ClearInUse(main);
    main->SetXMLWriter(std::make_unique<TQZXmlExporter>(QByteArrayLiteral("UTF-8")));
    main->SetInUse(true);
    TQZXmlExporter& writer = *main->XMLWriter();
    writer.AddHtmlTagOpen(xe::Helpproject, {MakeAttribute(xa::XmlnsXi, kXIncludeNamespace)}, QString());
    writer.AddHtmlTagOpen(xe::Config, {}, QString());
    TQZXMLSource* styles = FEnvironment.StylesSource();
    QZProcessXMLSource(main, styles, xe::Config);
    styles->XMLWriter()->AddHtmlTagOpen(xe::Styleclasses, {}, QString());
    FStyles.FillXmlNode(styles);
    FTableStyles.FillXmlNode(styles);
    FImageStyles.FillXmlNode(styles);
    // Tags close in the reverse order of opening.
    styles->XMLWriter()->CloseHtmlTag(xe::Styleclasses);
    writer.CloseHtmlTag(xe::Config);
    writer.CloseHtmlTag(xe::Helpproject);
}

QList<std::pair<QString, QByteArray>> TQZStyleSheetDocument::Documents() const
{
    QList<std::pair<QString, QByteArray>> result;
    CollectDocuments(FEnvironment.MainXMLSource(), result);
    return result;
}

void TQZStyleSheetDocument::CollectDocuments(TQZXMLSource* ASource,
                                             QList<std::pair<QString, QByteArray>>& AResult) const
{
    // Pre-order, a source before its children, so the project file comes first. Sources without a
    // writer are skipped.
    if (ASource->XMLWriter())
        AResult.append({ASource->Name(), ASource->XMLWriter()->AsBytes(true)});
    for (int index = 0; index < ASource->Count(); ++index)
        CollectDocuments(ASource->Items(index), AResult);
}
