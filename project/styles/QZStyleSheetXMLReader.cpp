/*
 * Passes each tag and each text of a parse to one TQZStyleSheetXMLHandler, which fills the three
 * style collections given at construction.
 */
#include "project/styles/QZStyleSheetXMLReader.h"

TQZStyleSheetXMLReader::TQZStyleSheetXMLReader(TQZStyleClassCollection& AStyles,
                                               TQZStyleClassCollection& ATableStyles,
                                               TQZStyleClassCollection& AImageStyles)
    : FHandler(AStyles, ATableStyles, AImageStyles)
{}

void TQZStyleSheetXMLReader::BeginParse()
{
    TQZCustomXMLReader::BeginParse();
    // Only the outermost parse clears the handler, so nested parses add to what it already holds.
    if (ParsingDepth() == 1)
        FHandler.Reset();
}

void TQZStyleSheetXMLReader::HandleTag(xml::Tokenizer& AParser)
{
    FHandler.HandleTag(*this, AParser);
}

void TQZStyleSheetXMLReader::HandleText(xml::Tokenizer& AParser)
{
    FHandler.HandleText(AParser.text());
}
