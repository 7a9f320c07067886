#pragma once

#include <QDir>

// The object edit dialogs, each opened by the topic editor's command on the topic "objects" of
// the object dialogs' fixture: "picture", "hotspots", "margins", "anchor", "qr-code",
// "condition", "variable", "comment", "link-list", "html-code" and "figure-caption", then the
// link dialog's shots (LinkDialogShots.h) and the toggle dialog's two pages
// (ToggleDialogShots.h). A dialog this build does not have is skipped with a line on stderr.
bool SaveObjectDialogShots(const QDir& AOut);
