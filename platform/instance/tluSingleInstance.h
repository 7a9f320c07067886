#pragma once

#include "platform/filelock/FileLock.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace platform::instance {
class InstanceFolder;
class InstanceServer;
} // namespace platform::instance

enum TtlSingleInstanceMode
{
    // A new copy that hands its command line to a running one ends unless that copy took it.
    simSingleInstance,
    // Every copy runs and registers, so that the running copies can be counted.
    simInstanceCounter,
};

// Called in a running copy with the process id and command line of a new copy; setting
// AHandled tells the new copy that its command line was taken.
using TPOnNewInstanceLoad =
    std::function<void(qint64 ANewInstance, const QString& ACommandLine, bool& AHandled)>;

// Coordinates the running copies of the program: how many may start at once, handing a new
// copy's command line to a running one, and counting the copies alive. Copies meet in a
// private folder of the user's runtime folder (see InstanceFolder); a registered copy
// answers on a local socket there. Used on the main thread; only one guard may exist.
class TtlSingleInstance
{
public:
    // The process-wide guard, made on first use.
    static TtlSingleInstance& SingleInstance();

    // Raises std::logic_error when a guard already exists.
    TtlSingleInstance();
    ~TtlSingleInstance();
    TtlSingleInstance(const TtlSingleInstance&) = delete;
    TtlSingleInstance& operator=(const TtlSingleInstance&) = delete;

    // Registers the first copy. A later copy ends the process (exit code 0) when more than
    // MaxNewInstances copies would be starting, hands its command line to the first running
    // copy that answers, ends in simSingleInstance mode unless that copy took it, and
    // otherwise registers in the first free slot.
    void PerformInstanceCheck(int AMaxNewInstances, TtlSingleInstanceMode AMode);

    // The registered copies that answer within 30 seconds, this one included.
    int GetActiveInstanceCount();

    // -1 means no limit; read as -1 while no copy has set it.
    int MaxNewInstances() const;
    void SetMaxNewInstances(int AValue);

    quint32 MsgTransportTimeout() const { return FMsgTransportTimeout; }
    void SetMsgTransportTimeout(quint32 AMilliseconds) { FMsgTransportTimeout = AMilliseconds; }

    const TPOnNewInstanceLoad& OnNewInstanceLoad() const { return FOnNewInstanceLoad; }
    void SetOnNewInstanceLoad(TPOnNewInstanceLoad AHandler) { FOnNewInstanceLoad = std::move(AHandler); }

    // This copy's slot, -1 while it is not registered.
    int MyIndex() const { return FMyIndex; }

private:
    void Register(const platform::instance::InstanceFolder& AFolder);
    bool HandleNewInstance(qint64 ANewInstance, const QString& ACommandLine);

    TPOnNewInstanceLoad FOnNewInstanceLoad;
    platform::filelock::LockHandle FSlot;
    QPointer<platform::instance::InstanceServer> FServer;
    int FMyIndex = -1;
    quint32 FMsgTransportTimeout = 30000;
};
