#pragma once

#include "richtext/model/RVDocument.h"

#include <QTextDocument>

namespace rv {
class EditorControl;
}

// The benchmark's document: 5,000 paragraphs of running text with bold runs and
// links, and a 3 x 3 table every 500 paragraphs, built once for our engine and once
// for QTextDocument with the same text.
namespace RichTextBenchDocument {

constexpr int ParagraphCount = 5000;
constexpr int LayoutWidth = 600;
constexpr int ViewHeight = 600;

void Build(rv::TRVDocument& document);
void Build(QTextDocument& document);
// The document in an editor control shown at the layout width.
void Build(rv::EditorControl& editor);

} // namespace RichTextBenchDocument
