#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <sys/types.h>

// Whether a process still runs; a killed process whose parent is gone may stay a zombie
// until someone reaps it, and a zombie does not count.
inline bool ProcessRunning(pid_t APid)
{
    if (::kill(APid, 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}
