#pragma once

#include "core/json/JSONTypes.h"
#include "mt/QZLocalGlossary.h"
#include "session/BulkTranslation.h"

#include <QString>
#include <optional>

// The bulk translation's call through the DeepL service: each text goes the recipe's way
// with the configuration's key and base address ("apikey", "baseurl"), the languages (an
// empty source lets the service detect it), the service glossary (empty for none) and, when
// given, the protected words. A failure reads "Translation failed", with ": " and the
// service's message when it sent one, else "Too much data" for status 413 or "Error " and the
// status; it carries the service's status.
TBulkTranslateCall DeepLBulkTranslateCall(const IJSONObject& AConfig, const QString& ASourceLanguage,
                                          const QString& ADestLanguage, const QString& AGlossaryID,
                                          const std::optional<TLocalGlossary>& ALocalGlossary);
