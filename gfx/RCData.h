#pragma once

#include <QByteArray>
#include <QString>

// The program's pictures by resource name, kept as ":/rcdata/<NAME>.png"; empty when the
// program has no picture of that name.
QByteArray RCDataResource(const QString& name);
