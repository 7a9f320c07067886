#pragma once

#include <QString>

// The reference ("T") of the snippet the topic editor inserted last: the snippet dialog
// preselects it for the next new snippet. It lives as long as the program.
QString LastSnippetReference();
void SetLastSnippetReference(const QString& AReference);
