#pragma once

#include <QString>

// Run-time settings of one store; other parts of the program read and set them.
class TQZRuntimeEnvironment
{
public:
    bool LiveSpelling = true;
    bool CanAutoBackup = true;
    qint32 AutoHelpStart = 1;
    qint32 AutoHelpIncrement = 1;
    QString LastImageDir;

    // Copies only the two switches.
    void Assign(const TQZRuntimeEnvironment& AEnv)
    {
        LiveSpelling = AEnv.LiveSpelling;
        CanAutoBackup = AEnv.CanAutoBackup;
    }
};
