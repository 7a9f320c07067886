#pragma once

#include <QString>

class TQZDataAbstractionLayer;
class TQZLink;
class TQZTopicDocument;

// Finds the content of an embedded topic and shows it in the item. ASource "file" names a
// file (a folder part counts from the project file, a bare name is looked up in the search
// path); no source the project's topic, else the topic of the project's repository; any
// other source the topic of the repository of that name. A PDF file becomes the item's
// picture of the first page of its "PAGERANGE"; an HTML file or a topic is read into a
// topic control of its own, set up like the control that shows ADocument, which becomes
// the item's embedded control. False when no content was found.
bool LoadSnippet(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument, TQZLink& ALink,
                 const QString& ASource, const QString& ATarget);
