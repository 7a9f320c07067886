#pragma once

#include "project/model/QZBuildEventsReader.h"
#include "project/model/QZExportTasks.h"
#include "project/model/QZPropertyReader.h"
#include "project/model/QZTextVariablesReader.h"
#include "project/model/QZTopicRefTypes.h"

class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// Reads "export-task-groups" with its tasks and their actions: each action's
// format, comments, settings, variables and build events. The file's tasks
// replace those in memory, except on a re-read when the user changed the
// tasks: then the whole element is passed over, the actions' lists with it.
class TQZExportTaskElementReader
{
public:
    TQZExportTaskElementReader(TQZExportTaskCollection& ATasks, TQZXmlProjectLoadMode ALoadMode);

    // Each returns false when the piece is not one of its elements or texts.
    // An action element outside a task raises EQZXmlReaderException.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    bool HandleText(xml::Tokenizer& AParser);
    bool HandleCData(xml::Tokenizer& AParser);

private:
    bool KeepsLocalState() const;
    void HandleTaskTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void RequireTask(const xml::Tokenizer& AParser) const;
    void StartList(TQZCustomXMLReader& AReader);
    void StartTask(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndTask();
    void StartActions(TQZCustomXMLReader& AReader);
    void StartAction(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndAction();

    TQZExportTaskCollection& FTasks;
    TQZXmlProjectLoadMode FLoadMode;
    TQZExportTaskItem* FCurrentTask = nullptr;
    TQZExportTaskActionItem* FCurrentAction = nullptr;
    bool FInComments = false;
    int FCommentPieces = 0;
    // An action's lists always start afresh; the decision to pass over is taken for the whole element.
    TQZPropertyElementReader FSettings{qzpoTask};
    TQZVariableElementReader FVariables{qzvoTask, qzlmDefault};
    TQZBuildEventElementReader FBuildEvents{qzeoTask, qzlmDefault};
};
