#pragma once

#include <QDir>

// The Vistrel and snippet dialogs on the topic "media" of the object dialogs' fixture:
// "vistrel" with the package's preview read, "snippet" on the topic snippet and
// "snippet-pdf" on the PDF snippet.
bool SaveVistrelSnippetShots(const QDir& AOut);
