#pragma once

#include "topic/QZConsistentAttributes.h"

namespace delphi {
class TStrings;
}
class TQZTopicDocument;

// The topic editor's answers to the style conversions of its editors: the style a request
// turns AStyleNo into. The new style carries the requested values and template name and
// marks the properties that now differ from its template; an equal style of the document
// is reused, else a non-standard copy is added. ATemplates holds the project's style
// names with their templates as objects.
int ConvertTextStyle(TQZTopicDocument& ADocument, const delphi::TStrings& ATemplates, int AStyleNo,
                     const TRVConsistentAttributes& ARequest);
int ConvertParaStyle(TQZTopicDocument& ADocument, const delphi::TStrings& ATemplates, int AStyleNo,
                     const TRVConsistentAttributes& ARequest);
