#pragma once

#include <QDir>

// The object edit dialogs, each opened by the topic editor's command on the object dialogs'
// fixture: "picture", "hotspots", "margins", "anchor", "qr-code", "condition", "variable",
// "comment", "link-list", "html-code" and "figure-caption" on the topic "objects", and the
// toggle dialog's two pages (ToggleDialogShots.h). A dialog this build does not have is skipped
// with a line on stderr.
bool SaveObjectDialogShots(const QDir& AOut);
