#pragma once

#include "richtext/model/RVColor.h"

#include <QColor>

namespace rv {

// A colour of the model as Qt draws it; clNone gives fallback.
QColor QColorOf(TColor color, const QColor& fallback = QColor());

} // namespace rv
