#pragma once

#include <QString>

namespace delphi {
class TStream;
}
class TQZDataAbstractionLayer;
class TQZRichView;
class TQZTopicDocument;

// Reads a topic XML stream into the control's document (its header into a scratch
// document); on success AKeywords and ATitle take the topic's help keywords and title.
// False, with the control emptied, when the topic cannot be read.
bool ReadTopicTitleAndKeywords(delphi::TStream& AStream, TQZRichView& AView, QString& AKeywords,
                               QString& ATitle);
bool ReadTopicTitleAndKeywords(delphi::TStream& AStream, TQZRichView& AView);

// The project's text, table and image style classes applied to a document for the screen.
void ApplyProjectStyles(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument);
