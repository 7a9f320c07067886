/*
 * Returns a message only when QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY are all unset or empty.
 */
#include "app/DisplayCheck.h"

#include <QtGlobal>

QString MissingDisplayReason()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("lingrove needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.");
}
