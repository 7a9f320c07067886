/*
 * Reads a named picture from the Qt resources; an empty name or a missing file gives empty bytes.
 */
#include "gfx/RCData.h"

#include <QFile>

QByteArray RCDataResource(const QString& name)
{
    QFile file(QStringLiteral(":/rcdata/%1.png").arg(name));
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
