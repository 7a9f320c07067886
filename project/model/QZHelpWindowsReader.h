#pragma once

#include "project/model/QZHelpWindows.h"
#include "project/model/QZTopicRefTypes.h"

class TQZCaptionReader;
class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// Reads "helpwindows" with its windows, their compiled-help options and user
// buttons; their captions go through the reader's captions. A re-read passes
// the whole element over when the user changed the windows in memory.
class TQZHelpWindowElementReader
{
public:
    TQZHelpWindowElementReader(TQZHelpWindowCollection& AWindows, TQZCaptionReader& ACaptions,
                               TQZXmlProjectLoadMode ALoadMode)
        : FWindows(AWindows), FCaptions(ACaptions), FLoadMode(ALoadMode)
    {}

    // False when the element is not one of these.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

private:
    bool KeepsLocalState() const;
    void StartList(TQZCustomXMLReader& AReader, const xml::Tokenizer& AParser);
    void StartWindow(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndWindow();
    void StartOptions(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndOptions();
    void StartButton(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);

    TQZHelpWindowCollection& FWindows;
    TQZCaptionReader& FCaptions;
    TQZXmlProjectLoadMode FLoadMode;
    TQZHelpWindowItem* FCurrentWindow = nullptr;
    TQZUserButtonCollection* FCurrentButtons = nullptr;
};
