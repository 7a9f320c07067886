#pragma once

#include "project/styles/QZStyleSheetXMLHandler.h"
#include "project/xml/QZCustomXMLReader.h"

// Reads only the style sheet of a project file and the files it includes.
class TQZStyleSheetXMLReader : public TQZCustomXMLReader
{
public:
    TQZStyleSheetXMLReader(TQZStyleClassCollection& AStyles, TQZStyleClassCollection& ATableStyles,
                           TQZStyleClassCollection& AImageStyles);

    TQZStyleSheetXMLHandler& Handler() { return FHandler; }

protected:
    void BeginParse() override;
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleText(xml::Tokenizer& AParser) override;

private:
    TQZStyleSheetXMLHandler FHandler;
};
