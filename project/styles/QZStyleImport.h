#pragma once

#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVParaInfo.h"

#include <QString>
#include <memory>
#include <vector>

// A style template of a rich-text document as the style sheet imports it: a
// name, a text and a paragraph style, the properties the template defines,
// and its parent and next template.
struct TQZRVDocumentStyleTemplate
{
    QString Name;
    rv::TFontInfo TextStyle;
    rv::TParaInfo ParaStyle;
    rv::TRVFontInfoProperties ValidTextProperties;
    rv::TRVParaInfoProperties ValidParaProperties;
    const TQZRVDocumentStyleTemplate* Parent = nullptr;
    const TQZRVDocumentStyleTemplate* Next = nullptr;
};
using TQZRVDocumentStyleTemplates = std::vector<std::unique_ptr<TQZRVDocumentStyleTemplate>>;

// The class name a template imports into: an outline heading's two-character
// prefix ("1 Heading") dropped, then the name up to its first ",", trimmed.
QString ImportedClassName(const TQZRVDocumentStyleTemplate& ATemplate);

// The properties the style sheet knows, as the import takes them over.
rv::TRVFontInfoProperties ImportedTextProperties();
rv::TRVParaInfoProperties ImportedParaProperties();
