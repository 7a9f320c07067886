#pragma once

#include "project/model/QZTopicRefTypes.h"

class TQZCustomXMLReader;
class TQZProjectFileCollection;
class TQZProjectFileItem;
namespace xml {
class Tokenizer;
}

// Reads "project-files" with its "file" and "file-mod" elements into the
// project-files collection. On a re-read, entries and overrides the file no
// longer holds are dropped unless they were changed in memory.
class TQZProjectFilesElementReader
{
public:
    TQZProjectFilesElementReader(TQZProjectFileCollection& AFiles, TQZXmlProjectLoadMode ALoadMode)
        : FFiles(AFiles), FLoadMode(ALoadMode)
    {}

    // False when the element is not one of these.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    bool InsideProjectFiles() const { return FInside; }
    TQZProjectFileItem* CurrentEntry() const { return FCurrentEntry; }

private:
    bool Rereading() const { return FLoadMode == qzlmReread; }
    void StartProjectFiles(TQZCustomXMLReader& AReader);
    void EndProjectFiles();
    void StartFile(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndFile();
    void ReadFileMod(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

    TQZProjectFileCollection& FFiles;
    TQZXmlProjectLoadMode FLoadMode;
    bool FInside = false;
    TQZProjectFileItem* FCurrentEntry = nullptr;
};
