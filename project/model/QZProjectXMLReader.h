#pragma once

#include "project/model/QZBuildEventsReader.h"
#include "project/model/QZExportTasksReader.h"
#include "project/model/QZHelpWindowsReader.h"
#include "project/model/QZNamespaceReader.h"
#include "project/model/QZProjectFilesReader.h"
#include "project/model/QZPropertyReader.h"
#include "project/model/QZTextVariablesReader.h"
#include "project/model/QZTocXMLReader.h"
#include "project/styles/QZStyleSheetXMLHandler.h"
#include "project/xml/QZCustomXMLReader.h"

#include <memory>

class TQZProjectDescriptor;

// Reads a project file and every file it includes into a project descriptor,
// or a table-of-contents file into one node. Each collection's elements go to
// its own element reader; a re-read keeps what the user changed in memory.
class TQZXmlProjectReader : public TQZCustomXMLReader
{
public:
    TQZXmlProjectReader();
    ~TQZXmlProjectReader() override;

    TQZProjectDescriptor* ProjectDescriptor() const { return FDescriptor; }
    void SetProjectDescriptor(TQZProjectDescriptor* Value) { FDescriptor = Value; }
    TQZTopicRef* BaseTopicRef() const { return FToc.BaseTopicRef(); }
    void SetBaseTopicRef(TQZTopicRef* Value) { FToc.SetBaseTopicRef(Value); }
    TQZXmlProjectLoadMode LoadMode() const { return FLoadMode; }
    void SetLoadMode(TQZXmlProjectLoadMode Value) { FLoadMode = Value; }
    // The main file's root element was read to its end; a file cut short or broken keeps it open.
    bool RootClosed() const { return FRootClosed; }

protected:
    void PrepareParseLevel() override;
    void BeginParse() override;
    void EndParse() override;
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleText(xml::Tokenizer& AParser) override;
    void HandleCData(xml::Tokenizer& AParser) override;

private:
    bool Rereading() const { return FLoadMode == qzlmReread; }
    void BeginRead();
    void EndRead();
    bool HandleProjectTag(xml::Tokenizer& AParser);
    void ReadRoot(xml::Tokenizer& AParser);
    void ReadRepository(xml::Tokenizer& AParser);
    void StartHelpContexts();
    void ReadHelpContext(xml::Tokenizer& AParser);
    bool HelpContextsSkipped() const;

    TQZProjectDescriptor* FDescriptor = nullptr;
    TQZXmlProjectLoadMode FLoadMode = qzlmDefault;
    bool FRootClosed = false;
    TQZCaptionReader FCaptions;
    TQZTocReadHandler FToc;
    TQZPropertyElementReader FProperties;
    std::unique_ptr<TQZStyleSheetXMLHandler> FStyles;
    std::unique_ptr<TQZVariableElementReader> FVariables;
    std::unique_ptr<TQZBuildEventElementReader> FBuildEvents;
    std::unique_ptr<TQZNamespaceElementReader> FNamespaces;
    std::unique_ptr<TQZHelpWindowElementReader> FHelpWindows;
    std::unique_ptr<TQZExportTaskElementReader> FExportTasks;
    std::unique_ptr<TQZProjectFilesElementReader> FProjectFiles;
};
