#pragma once

#include <QString>

namespace rv {
class TCustomRVData;
class TRVStyle;
} // namespace rv

// The state of one word count over a document or a selection. Words are runs of
// characters between white space; a word may run over several items.
class TQZRVWordCount
{
public:
    bool SelectionOnly = false;
    // Captions of pictures and videos count as text.
    bool IncludeCaptions = false;
    bool NewWord = true;
    // The normalised selection, in the document given to Count, when counting a selection.
    int StartItem = -1;
    int StartOffs = 0;
    int EndItem = -1;
    int EndOffs = 0;
    int TotalWords = 0;
    int TotalChars = 0;
    int TotalSpaces = 0;
    int TotalParas = 0;

    // Walks the document, the cells of its tables after each table.
    void Count(rv::TCustomRVData& Data);
    // Characters From to To (0-based, To excluded) of a text.
    void CountText(const QString& Text, int From, int To);

private:
    // False once the walk is past the selection.
    bool CountItem(rv::TCustomRVData& Data, int ItemNo, bool OwnDocument);
    void CountItemContent(rv::TCustomRVData& Data, int ItemNo, int From, int To);
    // A text counted whole as words of their own.
    void CountSeparateText(const QString& Text);

    const rv::TCustomRVData* FSelectionData = nullptr;
    // Cells count while their table lies in the selection.
    bool FInSelection = false;
};
