#pragma once

#include <QDir>

// The link dialog on the topic "links" of the object dialogs' fixture: "link-topic" (a topic
// link with its target chosen and the target shown in the preview) and "link-script" (a
// script link with its coloured script).
bool SaveLinkDialogShots(const QDir& AOut);
