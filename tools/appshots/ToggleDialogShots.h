#pragma once

#include <QDir>

// The toggle dialog opened by the topic editor's command on the object dialogs' fixture:
// "toggle-text" on the text toggle with icons of the topic "links", "toggle-screenshot" on the
// picture toggle of the topic "objects".
bool SaveToggleDialogShots(const QDir& AOut);
