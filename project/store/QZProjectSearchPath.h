#pragma once

#include <QString>

class TQZDataAbstractionLayer;

// The project's search path in its stored form, each folder relative to ABaseFile (the
// folder of ABaseFile itself as ".\"), joined by ";"; empty for an empty search path.
QString SearchPathRelativeTo(TQZDataAbstractionLayer& ADAL, const QString& ABaseFile);
