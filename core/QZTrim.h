#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The run-time library's Trim: removes blanks and every control character
// (codes up to 32) at both ends. QString::trimmed differs: it keeps controls
// and removes Unicode spaces such as the no-break space.
QString TrimControls(const QString& text);
QByteArray TrimControls(const QByteArray& text);
QStringView TrimControls(QStringView text);
