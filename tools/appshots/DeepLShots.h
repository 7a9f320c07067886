#pragma once

#include <QDir>

class TFrmMain;

// The DeepL panel against a fake service, on its own beside a stand-in for the main window's
// part of the bus: "deepl-translate", "deepl-error", "deepl-protected", "deepl-glossaries",
// "deepl-about", and the glossary dialog in both modes ("glossary-edit-local",
// "glossary-edit-api").
bool SaveDeepLShots(const QDir& AOut);

// "bulk-translate": the dialog over a session of the demonstration projects copied into
// AFolder, with three table-of-contents entries selected.
bool SaveBulkTranslateShot(TFrmMain& AMain, const QString& AFolder, const QDir& AOut);
