/*
 * Assign defers to the source's AssignTo, whose default raises EConvertError naming both classes.
 */
#include "core/delphi/Persistent.h"

#include "core/delphi/Exceptions.h"

namespace delphi {

void TPersistent::Assign(const TPersistent& Source)
{
    Source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const
{
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassName(), Dest.ClassName()));
}

} // namespace delphi
