#pragma once

#include <QString>

namespace delphi {
class TStrings;
}

class TQZPropertyDefaultCollection;
class TQZPropertyDefaultItem;

// A config value's group and name as one property key: "project.title".
QString MakeConfigKey(const QString& AGroup, const QString& AName);

// The process-wide property defaults; created with the defaults of
// RegisterDefaultProperties on first use.
TQZPropertyDefaultCollection& PropertyDefaults();
TQZPropertyDefaultItem* AddPropertyDefault(const QString& AName, const QString& ADefaultValue,
                                           bool ATranslate);
TQZPropertyDefaultItem* FindPropertyDefault(const QString& AName);
void ListPropertyDefaultNames(delphi::TStrings& AList);
void RegisterDefaultProperties();
