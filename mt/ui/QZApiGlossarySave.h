#pragma once

#include "core/json/JSONTypes.h"

#include <QString>
#include <QStringList>

// The service's limits for one glossary.
inline constexpr int kMaxGlossaryTermBytes = 1024;
inline constexpr qint64 kMaxGlossaryBytes = 10000000;

// Checks the entry lines of a service glossary and creates it with the account of AConfig.
// Blank lines are dropped and every line becomes "source<TAB>target" (a line without a tab
// maps its text to itself); a repeated source (case-sensitive) or a term over the limits
// stops with Message. ALanguagePair reads "DE 🡒 EN". On success CanClose is set and the
// glossary AEditedID (when not empty) is deleted, since the service cannot change one; a
// failure there leaves CanClose set and says so in Message. No lines: nothing happens.
void SaveApiGlossary(const IJSONObject& AConfig, const QString& AName, const QString& ALanguagePair,
                     QStringList& ALines, const QString& AEditedID, bool& CanClose, QString& Message);
