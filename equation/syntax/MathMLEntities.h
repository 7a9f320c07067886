#pragma once

#include <QString>
#include <QStringView>

// The named character references of the combined HTML and MathML set. ADefinition gets the
// entity's characters as five-digit hexadecimal references ("&#x000C6;").
bool FindEntity(QStringView AName, QString& ADefinition);
// The entity's characters themselves.
bool FindEntityCharacters(QStringView AName, QString& ACharacters);
// Named references outside CDATA sections become numeric ones; amp, lt, gt, apos and quot
// and unknown names stay as written.
void ReplaceMathMLEntities(QString& ADocument);
