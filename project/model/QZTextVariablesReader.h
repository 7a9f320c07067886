#pragma once

#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicRefTypes.h"

#include <QHash>

class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// Reads "variables" and "variable" (or their export-task forms) into a
// variable collection and takes each variable's text or CDATA as its value.
// A list starts afresh from the file, except on a re-read when the user
// changed the collection: then the file's list is passed over.
class TQZVariableElementReader
{
public:
    TQZVariableElementReader(TQZVariableOwner AOwner, TQZXmlProjectLoadMode ALoadMode)
        : FOwner(AOwner), FLoadMode(ALoadMode)
    {}

    // The collection read into: the project's, or that of the export action being read.
    void SetVariables(TQZVariableCollection* Value);
    TQZVariableCollection* Variables() const { return FVariables; }
    // The variable whose value is being read.
    TQZVariableItem* CurrentVariable() const { return FCurrent; }

    // Each returns false when the piece is not one of its elements or values.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    bool HandleText(xml::Tokenizer& AParser);
    bool HandleCData(xml::Tokenizer& AParser);

private:
    bool KeepsLocalState() const;
    // False when the list is passed over.
    bool StartList(TQZCustomXMLReader& AReader);
    void StartVariable(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    TQZVariableItem* FindOrAddVariable(const QString& AName);

    TQZVariableOwner FOwner;
    TQZXmlProjectLoadMode FLoadMode;
    TQZVariableCollection* FVariables = nullptr;
    TQZVariableItem* FCurrent = nullptr;
    int FCDataPieces = 0;
    // The variables of the list being read, by case-folded name; a list starts empty, so
    // these are all the collection holds while FListOpen is set.
    QHash<QString, TQZVariableItem*> FListed;
    bool FListOpen = false;
};
