#pragma once

#include "project/styles/QZStyleClassCollection.h"

#include <QString>
#include <functional>

class TQZCustomXMLReader;
class TQZXMLSource;
namespace xml {
class Tokenizer;
}

// Reads the style elements of the project XML (styleclasses, the three class
// elements and style-set) into the three class collections. The project
// reader hands it every element and text; a lone style-sheet reader uses it too.
class TQZStyleSheetXMLHandler
{
public:
    TQZStyleSheetXMLHandler(TQZStyleClassCollection& AStyles, TQZStyleClassCollection& ATableStyles,
                            TQZStyleClassCollection& AImageStyles);

    // A repository project keeps every class in normal mode.
    void SetIsRepository(bool Value) { FIsRepository = Value; }
    // On a re-read, unsaved changes of the paragraph/text classes keep every style element from being read.
    void SetRereading(bool Value) { FRereading = Value; }
    // Told the source that holds the styleclasses element.
    std::function<void(TQZXMLSource* ASource)> OnStylesSource;

    // True when the element was a style element.
    bool HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    // True when the text belonged to a style set.
    bool HandleText(const QString& AText);
    // Whether HandleText would take a text now; lets the caller skip decoding texts nobody reads.
    bool ReadsText() const { return FCurrentSet && !Skipped(); }
    void Reset();

private:
    bool Skipped() const { return FRereading && FStyles.Changed(); }
    void StartStyleClasses(TQZXMLSource* ASource);
    void StartClass(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser,
                    TQZStyleClassCollection& ACollection);
    void EndClass(xml::Tokenizer& AParser);
    void StartStyleSet(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser);
    void EndStyleSet();

    TQZStyleClassCollection& FStyles;
    TQZStyleClassCollection& FTableStyles;
    TQZStyleClassCollection& FImageStyles;
    bool FIsRepository = false;
    bool FRereading = false;
    TQZStyleClassItem* FCurrentClass = nullptr;
    TQZStyleSetItem* FCurrentSet = nullptr;
};
