#pragma once

#include "core/delphi/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace delphi {
class TMemoryStream;
}

// Pairs of 8-bit texts: every "from" is replaced by its "to".
using TQZTemplateReplacements = QList<QPair<QByteArray, QByteArray>>;
// A new stream holding the named template ("helpproject.xsd", "helpproject.xsl"),
// positioned at 0; null when there is no such template.
using TQZTemplateStreamHook = std::function<std::unique_ptr<delphi::TMemoryStream>(
    const QString& ATemplateName, const TQZTemplateReplacements& AReplacements)>;
// The date-time recorded for the named template.
using TQZTemplateDateHook = std::function<delphi::TDateTime(const QString& ATemplateName)>;

// Installed by the holder of the program's built-in templates (the schema and the style
// sheet that a folder project keeps beside its project file, in project/store/templates/).
extern TQZTemplateStreamHook TemplateStreamHook;
extern TQZTemplateDateHook TemplateDateHook;
