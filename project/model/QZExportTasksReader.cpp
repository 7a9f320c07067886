/*
 * Reads the export tasks from the tokenizer's pieces as a small state machine: the list element
 * clears the collection, a task element opens FCurrentTask, and an action element opens
 * FCurrentAction and binds the settings, variables and build-event readers to that action until
 * EndAction unbinds them. Pieces arrive through HandleTag, HandleText and HandleCData, and each
 * returns whether it consumed the piece. Action elements need an open task, and the list element
 * may not reopen inside one.
 */
#include "project/model/QZExportTasksReader.h"

#include "core/delphi/Format.h"
#include "project/model/QZCollectionUpdate.h"
#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

namespace {

bool isTaskElement(quint32 AID)
{
    switch (AID) {
    case xe::ExportTaskGroups:
    case xe::ExportTaskGroup:
    case xe::ExportTasks:
    case xe::ExportTask:
    case xe::Comments:
    case xe::TaskConfigGroup:
    case xe::TaskConfigValue:
    case xe::TaskVariables:
    case xe::TaskVariable:
    case xe::TaskBuildEvents:
    case xe::TaskBuildEvent:
        return true;
    default:
        return false;
    }
}

} // namespace

TQZExportTaskElementReader::TQZExportTaskElementReader(TQZExportTaskCollection& ATasks,
                                                       TQZXmlProjectLoadMode ALoadMode)
    : FTasks(ATasks), FLoadMode(ALoadMode)
{}

bool TQZExportTaskElementReader::KeepsLocalState() const
{
    // Only a re-read passes over the file's tasks, and only when the tasks in memory carry unsaved
    // changes; a first load always replaces them.
    return FLoadMode == qzlmReread && FTasks.Changed();
}

bool TQZExportTaskElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 id = AParser.elementID();
    // Returning false leaves the piece to other element readers.
    if (!isTaskElement(id))
        return false;
    // On a pass-over every task element is consumed unread, the nested settings, variables and
    // build events with it, so none of them reaches a sub-reader.
    if (KeepsLocalState())
        return true;
    switch (id) {
    case xe::TaskConfigGroup:
    case xe::TaskConfigValue:
        // Start and end pieces both go to the sub-reader, which is bound to the current action or
        // to nothing.
        FSettings.HandleTag(AReader, AParser);
        break;
    case xe::TaskVariables:
    case xe::TaskVariable:
        FVariables.HandleTag(AReader, AParser);
        break;
    case xe::TaskBuildEvents:
    case xe::TaskBuildEvent:
        FBuildEvents.HandleTag(AReader, AParser);
        break;
    case xe::Comments:
        // Comments collect text only inside an action and only from a start tag; an end tag or an
        // empty element stops collecting. The piece count restarts so the first CDATA section
        // replaces the old comments.
        FInComments = FCurrentAction && AParser.kind() == xml::PieceKind::StartTag;
        FCommentPieces = 0;
        break;
    default:
        HandleTaskTag(AReader, AParser);
        break;
    }
    return true;
}

void TQZExportTaskElementReader::HandleTaskTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 id = AParser.elementID();
    const xml::PieceKind kind = AParser.kind();
    // A piece that is neither a start nor an end tag, such as an empty element, counts as both:
    // "<export-task-group name="A"/>" opens the task and closes it again.
    const bool starts = kind != xml::PieceKind::EndTag;
    const bool ends = kind != xml::PieceKind::StartTag;
    // Start and end tags of the action list and of an action are all refused outside a task.
    if (id == xe::ExportTasks || id == xe::ExportTask)
        RequireTask(AParser);
    // Emptying the list inside one of its tasks would free the task and action being read.
    if (id == xe::ExportTaskGroups && starts && FCurrentTask)
        throw EQZXmlReaderException(
            delphi::Format(QStringLiteral("unexpected tag %s"), {QString::fromUtf8(AParser.name())}));
    TQZCollectionUpdate update(FTasks);
    switch (id) {
    case xe::ExportTaskGroups:
        if (starts)
            StartList(AReader);
        break;
    case xe::ExportTaskGroup:
        if (starts)
            StartTask(AReader, AParser);
        if (ends)
            EndTask();
        break;
    case xe::ExportTasks:
        if (starts)
            StartActions(AReader);
        break;
    default:
        if (starts)
            StartAction(AReader, AParser);
        if (ends)
            EndAction();
        break;
    }
}

void TQZExportTaskElementReader::RequireTask(const xml::Tokenizer& AParser) const
{
    if (!FCurrentTask)
        throw EQZXmlReaderException(
            delphi::Format(QStringLiteral("unexpected tag %s"), {QString::fromUtf8(AParser.name())}));
}

void TQZExportTaskElementReader::StartList(TQZCustomXMLReader& AReader)
{
    // The file's tasks replace every task in memory.
    FTasks.Clear();
    FTasks.SetXMLSource(AReader.XMLSource());
}

void TQZExportTaskElementReader::StartTask(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    // The name attribute defaults to empty; Tag is reset to 0 on each new task.
    FCurrentTask = FTasks.Add(AReader.RetrieveAttributeValue(AParser, xa::Name, QString()));
    FCurrentTask->Tag = 0;
    FCurrentTask->SetXMLSource(AReader.XMLSource());
}

void TQZExportTaskElementReader::EndTask()
{
    // Closes an action still open, so a missing action end tag does not leave the sub-readers
    // bound to the finished task.
    EndAction();
    FCurrentTask = nullptr;
}

void TQZExportTaskElementReader::StartActions(TQZCustomXMLReader& AReader)
{
    // The open action is closed before the list is emptied, because clearing frees the action it
    // points to.
    EndAction();
    TQZExportTaskActionCollection& actions = FCurrentTask->TaskActions();
    TQZCollectionUpdate update(actions);
    actions.Clear();
    actions.SetXMLSource(AReader.XMLSource());
}

void TQZExportTaskElementReader::StartAction(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    EndAction();
    TQZExportTaskActionCollection& actions = FCurrentTask->TaskActions();
    TQZCollectionUpdate update(actions);
    // A missing format attribute means CHM; an unknown format gives the undefined kind.
    FCurrentAction = actions.Add(AReader.RetrieveAttributeValue(AParser, xa::Name, QString()));
    FCurrentAction->Tag = 0;
    FCurrentAction->SetExportKind(
        ExportKindFromFormatName(AReader.RetrieveAttributeValue(AParser, xa::Format, QStringLiteral("CHM"))));
    FCurrentAction->SetXMLSource(AReader.XMLSource());
    // From here on, settings, variables and build events are read into this action.
    FSettings.Begin(&FCurrentAction->Properties(), qzlmDefault);
    FVariables.SetVariables(&FCurrentAction->Variables());
    FBuildEvents.SetBuildEvents(&FCurrentAction->BuildEvents());
}

// Also closes an action whose end tag a damaged file left out.
void TQZExportTaskElementReader::EndAction()
{
    // Without an open action this does nothing, so EndTask, StartActions and StartAction can call
    // it freely.
    if (!FCurrentAction)
        return;
    FSettings.End();
    FVariables.SetVariables(nullptr);
    FBuildEvents.SetBuildEvents(nullptr);
    FInComments = false;
    FCurrentAction = nullptr;
}

bool TQZExportTaskElementReader::HandleText(xml::Tokenizer& AParser)
{
    // The settings reader takes text only while it is reading a value; any other text goes to the
    // variables reader.
    if (FSettings.ReadsText())
        return FSettings.HandleText(AParser.text());
    return FVariables.HandleText(AParser);
}

// Comments are read as config values are: "]]>" comes back whole, also when split over sections.
bool TQZExportTaskElementReader::HandleCData(xml::Tokenizer& AParser)
{
    if (FInComments) {
        TQZCollectionUpdate update(FCurrentTask->TaskActions());
        const QString text = UnescapeCDATA(AParser.text());
        // The first section replaces the stored comments, and every later one is appended, so text
        // split over several CDATA sections is joined back in order.
        FCurrentAction->SetComments(FCommentPieces == 0 ? text : FCurrentAction->Comments() + text);
        ++FCommentPieces;
        return true;
    }
    // The settings reader is asked first, and the variables reader only when it declines.
    return FSettings.HandleCData(AParser.text()) || FVariables.HandleCData(AParser);
}
