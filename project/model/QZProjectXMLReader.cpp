/*
 * Drives one project read. The base reader calls BeginParse, HandleTag, HandleText, HandleCData
 * and EndParse, and this class offers each piece first to the table-of-contents handler, then to
 * the descriptor's own elements, then to a chain of element readers, stopping at the first one
 * that claims it. BeginRead builds the element readers only at parse depth 1 and binds them to the
 * descriptor's collections and the load mode; deeper parses use the same readers. Without a
 * descriptor only the table-of-contents handler runs, and the parse filter is narrowed to its
 * elements.
 */
#include "project/model/QZProjectXMLReader.h"

#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

bool IsStart(const xml::Tokenizer& AParser)
{
    return AParser.kind() == xml::PieceKind::StartTag || AParser.kind() == xml::PieceKind::EmptyTag;
}

} // namespace

// FToc is built with FCaptions, which the header declares before it, so the caption reader already
// exists when FToc is constructed.
TQZXmlProjectReader::TQZXmlProjectReader() : FToc(*this, FCaptions) {}

TQZXmlProjectReader::~TQZXmlProjectReader() = default;

// Without a descriptor only the table-of-contents elements are of interest.
void TQZXmlProjectReader::PrepareParseLevel()
{
    if (FDescriptor)
        return;
    FilterClear();
    for (const quint32 element : {xe::Topicref, xe::Navref, xe::Caption, xe::Topic})
        FilterAddID(element, false);
}

void TQZXmlProjectReader::BeginParse()
{
    TQZCustomXMLReader::BeginParse();
    // Only the outermost parse starts a read; deeper parses must not reset the readers or open a
    // second descriptor update.
    if (ParsingDepth() != 1)
        return;
    // A table-of-contents read needs a base node in place of a descriptor.
    if (!FDescriptor && !FToc.BaseTopicRef())
        throw EQZXmlReaderException(QStringLiteral("project descriptor is not assigned. cannot parse."));
    BeginRead();
}

void TQZXmlProjectReader::BeginRead()
{
    FToc.SetProject(FDescriptor);
    FToc.SetLoadMode(FLoadMode);
    FToc.BeginRead();
    if (!FDescriptor)
        return;
    FDescriptor->BeginUpdate();
    FilterClear();
    // SetSetCheckSums is on only for the default load mode and off on a re-read.
    SetSetCheckSums(FLoadMode == qzlmDefault);
    TQZProjectDescriptor& project = *FDescriptor;
    FProperties.Begin(&project.Properties(), FLoadMode);
    FStyles = std::make_unique<TQZStyleSheetXMLHandler>(project.Styles(), project.TableStyles(),
                                                        project.ImageStyles());
    FStyles->SetIsRepository(project.IsRepository());
    FStyles->SetRereading(Rereading());
    // The lambda holds a reference to the descriptor, so the styles handler must not be used after
    // the descriptor is gone.
    FStyles->OnStylesSource = [&project](TQZXMLSource* ASource) {
        project.SetStylesXMLSource(ASource);
    };
    FVariables = std::make_unique<TQZVariableElementReader>(qzvoConfig, FLoadMode);
    FVariables->SetVariables(&project.Variables());
    FBuildEvents = std::make_unique<TQZBuildEventElementReader>(qzeoConfig, FLoadMode);
    FBuildEvents->SetBuildEvents(&project.BuildEvents());
    FNamespaces = std::make_unique<TQZNamespaceElementReader>(project.Namespaces(), FLoadMode);
    FHelpWindows = std::make_unique<TQZHelpWindowElementReader>(project.HelpWindows(), FCaptions, FLoadMode);
    FExportTasks = std::make_unique<TQZExportTaskElementReader>(project.ExportTasks(), FLoadMode);
    FProjectFiles = std::make_unique<TQZProjectFilesElementReader>(project.ProjectFiles(), FLoadMode);
}

void TQZXmlProjectReader::EndParse()
{
    if (ParsingDepth() != 1)
        return;
    // Only the outermost parse ends the read, matching BeginParse, so the descriptor's BeginUpdate
    // and EndUpdate pair once.
    EndRead();
}

void TQZXmlProjectReader::EndRead()
{
    if (!FDescriptor)
        return;
    FProperties.End();
    FToc.EndRead();
    FDescriptor->EndUpdate();
}

void TQZXmlProjectReader::HandleTag(xml::Tokenizer& AParser)
{
    // The table-of-contents handler sees every tag first. The readers below exist only when a
    // descriptor is set, because BeginRead makes them only then.
    if (FToc.HandleTag(AParser) || !FDescriptor)
        return;
    if (HandleProjectTag(AParser))
        return;
    if (FProperties.HandleTag(*this, AParser) || FStyles->HandleTag(*this, AParser))
        return;
    if (FVariables->HandleTag(*this, AParser) || FBuildEvents->HandleTag(*this, AParser))
        return;
    if (FNamespaces->HandleTag(*this, AParser) || FHelpWindows->HandleTag(*this, AParser))
        return;
    if (FExportTasks->HandleTag(*this, AParser))
        return;
    // The result is ignored because no reader comes after this one.
    FProjectFiles->HandleTag(*this, AParser);
}

// The elements that belong to the descriptor itself rather than to a collection.
bool TQZXmlProjectReader::HandleProjectTag(xml::Tokenizer& AParser)
{
    switch (AParser.elementID()) {
    case xe::Helpproject:
        // A re-read takes the root, config and repository elements no further.
        if (!Rereading() && IsStart(AParser))
            ReadRoot(AParser);
        // At the outermost level any root piece other than a start tag, that is its end tag or an
        // empty root, marks the root closed.
        if (ParsingDepth() == 1 && AParser.kind() != xml::PieceKind::StartTag)
            FRootClosed = true;
        return true;
    case xe::Config:
        if (!Rereading() && IsStart(AParser))
            FDescriptor->SetConfigXMLSource(XMLSource());
        return true;
    case xe::Repository:
        // A descriptor that is itself a repository is not linked to a repository item.
        if (!Rereading() && IsStart(AParser) && !FDescriptor->IsRepository())
            ReadRepository(AParser);
        return true;
    case xe::HelpcontextNumbers:
        // When help contexts are skipped, both the list start and its entries are passed over, so
        // the list edited in memory is neither cleared nor added to.
        if (!HelpContextsSkipped() && IsStart(AParser))
            StartHelpContexts();
        return true;
    case xe::HelpcontextNumber:
        if (!HelpContextsSkipped() && IsStart(AParser))
            ReadHelpContext(AParser);
        return true;
    default:
        return false;
    }
}

void TQZXmlProjectReader::ReadRoot(xml::Tokenizer& AParser)
{
    FDescriptor->SetVersion(RetrieveAttributeValue(AParser, xa::Version, FDescriptor->Version()));
    FDescriptor->SetIsSkin(RetrieveAttributeBoolean(AParser, xa::Isskin, false));
    FDescriptor->SetIsRepository(RetrieveAttributeBoolean(AParser, xa::Isrepository, false));
}

// The manager's entry of the location, else the one of the name, else a new one opened at once.
void TQZXmlProjectReader::ReadRepository(xml::Tokenizer& AParser)
{
    const QString location = ExpandRelativePath(FDescriptor->ProjectFileName(),
                                                RetrieveAttributeValue(AParser, xa::Href, QString()));
    TQZRepositoryManager& manager = RepositoryManager();
    TQZRepositoryItem* item = manager.FindItemByProject(location);
    if (!item)
        item = manager.FindItem(RetrieveAttributeValue(AParser, xa::Name, QString()));
    if (!item)
        item = manager.Add(location, true);
    FDescriptor->SetRepositoryItem(item);
}

bool TQZXmlProjectReader::HelpContextsSkipped() const
{
    // Help contexts are skipped only on a re-read after they were changed in memory.
    return Rereading() && FDescriptor->HelpContextsChanged();
}

// The list starts afresh so that reading the file again does not double its entries.
void TQZXmlProjectReader::StartHelpContexts()
{
    FDescriptor->SetHelpContextXMLSource(XMLSource());
    FDescriptor->HelpContexts().Clear();
}

void TQZXmlProjectReader::ReadHelpContext(xml::Tokenizer& AParser)
{
    const QString href = RetrieveAttributeValue(AParser, xa::Href, QString());
    const int number = RetrieveAttributeInteger(AParser, xa::Value, 0);
    // The number is stored in the entry's object pointer and must be read back by casting the
    // pointer, not by dereferencing it; an attribute that is missing gives 0.
    FDescriptor->HelpContexts().AddObject(href, reinterpret_cast<void*>(qintptr(number)));
}

void TQZXmlProjectReader::HandleText(xml::Tokenizer& AParser)
{
    // The table-of-contents handler sees every text, even when a descriptor reader also takes it.
    FToc.HandleText(AParser);
    if (!FDescriptor)
        return;
    // Most texts are the white space between elements: they are decoded only for a reader that takes them.
    if (FProperties.ReadsText()) {
        FProperties.HandleText(AParser.text());
        return;
    }
    // Variables come before export tasks, and styles get the text only when no earlier reader
    // claimed it.
    if (FVariables->HandleText(AParser) || FExportTasks->HandleText(AParser))
        return;
    if (FStyles->ReadsText())
        FStyles->HandleText(AParser.text());
}

void TQZXmlProjectReader::HandleCData(xml::Tokenizer& AParser)
{
    FToc.HandleCData(AParser);
    if (!FDescriptor)
        return;
    // CDATA goes to the first of properties, variables and export tasks that accepts it.
    if (!FProperties.HandleCData(AParser.text()) && !FVariables->HandleCData(AParser))
        FExportTasks->HandleCData(AParser);
}
