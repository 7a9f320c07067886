#pragma once

#include "project/styles/QZCaptionStack.h"

#include <QSet>

class TQZCustomXMLReader;
namespace xml {
class Tokenizer;
}

// The caption that a "caption" element of the project XML fills, and the
// captions of the elements the reader is inside. Every element reader that
// owns captions (table-of-contents nodes, help windows, user buttons) shares
// one, so that a caption always goes to the innermost of them.
class TQZCaptionReader
{
public:
    void Clear();
    TQZCaption* Current() const { return FCurrent; }
    // Remembers the current caption and makes ACaption current; null means none.
    void Push(TQZCaption* ACaption);
    // The caption remembered last becomes current again; none when nothing is remembered.
    void Pop();
    // The captions in ACaptions, current or remembered, become none: their owners are
    // about to be freed, and a file whose end tags do not match may have left them here.
    void Forget(const QSet<const TQZCaption*>& ACaptions);

    // False when the element is no "caption". Its start tag, when a caption is
    // current, sets the translate flag and empties the text for HandleText.
    bool HandleTag(const TQZCustomXMLReader& AReader, const xml::Tokenizer& AParser);
    void HandleText(const xml::Tokenizer& AParser);

private:
    TQZCaption* FCurrent = nullptr;
    TQZCaptionStack FStack;
    bool FReadingText = false;
};
