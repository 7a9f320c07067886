/*
 * Wraps a QString message in std::runtime_error as UTF-8 and turns it back into a QString on
 * request.
 */
#include "platform/svn/SvnError.h"

namespace platform::svn {

ESvnError::ESvnError(const QString& AMessage) : std::runtime_error(AMessage.toUtf8().toStdString()) {}

QString ESvnError::Message() const
{
    return QString::fromUtf8(what());
}

} // namespace platform::svn
