#pragma once

#include "session/BulkTranslation.h"

#include <QString>

class TQZDataAbstractionLayer;

namespace xml {
class Element;
}

// Which way a topic document is prepared: Out before it is sent, Back after the translation.
enum class TTopicPreparation
{
    Out,
    Back
};

// Keeps what must not be translated out of the text and brings what must be into it: the
// meta description's value becomes text, a keyword's text moves into a first "para" child,
// a-keyword and var texts become a "value" attribute; Back undoes each step and unwraps
// protection elements the service may have left.
void PrepareTopicDocument(xml::Element& ARoot, TTopicPreparation ADirection);

// The text and CDATA of the element and of everything below it: the translation of an entry,
// whatever markup the service put around its words.
QString TranslatedText(const xml::Element& AElement);

// What translating one topic file came to.
struct TTopicTranslation
{
    bool Requested = false;
    bool Written = false;
    // The service's status when the request failed.
    int Code = 0;
    // Why the topic failed; empty when it was written or could not even be read.
    QString Error;
};

// Reads the topic file, sends its document element prepared Out, and writes the translation
// prepared Back in its place, keeping what stood around it in the file. Nothing is written
// unless the translation parses with the root "topic".
TTopicTranslation TranslateTopicFile(TQZDataAbstractionLayer& AStore, const QString& AFileName,
                                     const TBulkTranslateCall& ATranslate);
