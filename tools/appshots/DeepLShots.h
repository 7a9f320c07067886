#pragma once

#include <QDir>

// The DeepL panel against a fake service, on its own beside a stand-in for the main window's
// part of the bus: "deepl-translate", "deepl-error", "deepl-protected", "deepl-glossaries",
// "deepl-about", and the glossary dialog in both modes ("glossary-edit-local",
// "glossary-edit-api").
bool SaveDeepLShots(const QDir& AOut);
