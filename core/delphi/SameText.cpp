/*
 * Compares two texts with Qt's case-insensitive comparison and reports true only on a zero result.
 */
#include "core/delphi/SameText.h"

namespace delphi {

bool SameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace delphi
