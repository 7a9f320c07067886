/*
 * Ties the folder, client and server together into one guard per process. PerformInstanceCheck
 * holds the folder's state lock while it decides: the first copy stores the starting limit and
 * registers, and a later copy checks the limit and leaves a starting marker. Outside the lock,
 * that later copy then hands its command line to a running copy before registering or exiting.
 * Registering takes a slot and starts a server whose hand-overs reach the OnNewInstanceLoad
 * handler. The remaining methods read or change the shared limit and ask the registered copies
 * whether they are alive.
 */
#include "platform/instance/tluSingleInstance.h"

#include "platform/instance/InstanceClient.h"
#include "platform/instance/InstanceFolder.h"
#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/InstanceServer.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

using platform::instance::InstanceFolder;

namespace {

constexpr int kAliveTimeoutMs = 30000;

TtlSingleInstance*& currentGuard()
{
    // The one guard of the process, set by the constructor and cleared by the destructor of that
    // same object.
    static TtlSingleInstance* guard = nullptr;
    return guard;
}

// The arguments joined by blanks; one that holds a blank, a quote or a backslash goes in
// double quotes, with a backslash before each quote and backslash in it.
QString commandLine()
{
    QStringList parts;
    for (QString argument : QCoreApplication::arguments()) {
        // An argument without blanks, quotes or backslashes goes as it is. An empty one still gets
        // quotes, so it shows as "".
        if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[\\s\"\\\\]")))) {
            parts << argument;
            continue;
        }
        // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes
        // are not doubled again: say "hi" becomes "say \"hi\"".
        argument.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        parts << u'"' + argument + u'"';
    }
    return parts.join(u' ');
}

// The answer of the first registered copy, in slot order, that answers in time.
std::optional<qint32> handOver(const InstanceFolder& folder, int timeoutMs)
{
    const QByteArray request = platform::instance::handOverRequest(commandLine());
    // Copies are asked one at a time, each with the full timeout, so the wait can add up over many
    // slots. Any answer, a refusal included, ends the search.
    for (int slot : folder.heldSlots()) {
        const auto answers =
            platform::instance::exchangeWithAll({folder.socketPath(slot)}, request, timeoutMs);
        if (answers.front())
            return answers.front();
    }
    return std::nullopt;
}

} // namespace

TtlSingleInstance& TtlSingleInstance::SingleInstance()
{
    static std::unique_ptr<TtlSingleInstance> made;
    // A guard built directly is returned as it is; only when none exists is one made and kept by
    // this function.
    if (!currentGuard())
        made = std::make_unique<TtlSingleInstance>();
    return *currentGuard();
}

TtlSingleInstance::TtlSingleInstance()
{
    if (currentGuard())
        throw std::logic_error("Only one copy of TtlSingleInstance can be used on one application");
    currentGuard() = this;
}

TtlSingleInstance::~TtlSingleInstance()
{
    // FServer is empty once the application has deleted the server, and the delete then does
    // nothing.
    delete FServer.data();
    FSlot.release();
    if (currentGuard() == this)
        currentGuard() = nullptr;
}

void TtlSingleInstance::PerformInstanceCheck(int AMaxNewInstances, TtlSingleInstanceMode AMode)
{
    InstanceFolder folder(InstanceFolder::pathForRunningProgram());
    QString error;
    // Without a usable folder the copy runs on alone, neither limited nor registered.
    if (!folder.open(error)) {
        qWarning("Running copies cannot be coordinated: %s", qPrintable(error));
        return;
    }
    platform::filelock::LockHandle marker;
    {
        const InstanceFolder::StateLock lock(folder);
        // Only the first copy sets the limit; the value later copies pass is not stored.
        if (!folder.anyCopyAlive()) {
            folder.setMaxNewInstances(AMaxNewInstances);
            Register(folder);
            return;
        }
        const qint32 maxNewInstances = folder.maxNewInstances();
        // With a limit of 2 and two copies starting, 2 < 3 and this copy exits; a limit of 0 turns
        // every later copy away.
        if (maxNewInstances >= 0 && maxNewInstances < folder.startingCount() + 1)
            std::exit(0);
        // Taking the marker under the same lock as the count keeps two copies from both seeing
        // room for one more.
        marker = folder.markStarting();
    }
    // The hand-over runs outside the lock, so other starting copies are not kept waiting for it.
    const std::optional<qint32> answer = handOver(folder, int(FMsgTransportTimeout));
    {
        const InstanceFolder::StateLock lock(folder);
        folder.unmarkStarting(marker);
    }
    // A copy that nobody answered still runs in counter mode, where every copy must be counted.
    if (AMode != simInstanceCounter && answer != platform::instance::kHandOverTaken)
        std::exit(0);
    const InstanceFolder::StateLock lock(folder);
    Register(folder);
}

void TtlSingleInstance::Register(const InstanceFolder& AFolder)
{
    // With every slot taken, the copy runs unregistered, MyIndex stays -1 and other copies cannot
    // reach it.
    FMyIndex = AFolder.takeFreeSlot(FSlot);
    if (FMyIndex < 0)
        return;
    // The application owns the server, so it closes before the application goes.
    auto* server = new platform::instance::InstanceServer(
        [this](qint64 newInstance, const QString& line) { return HandleNewInstance(newInstance, line); },
        QCoreApplication::instance());
    QString error;
    if (!server->listen(AFolder.socketPath(FMyIndex), error)) {
        qWarning("This copy cannot be reached by others: %s", qPrintable(error));
        // Giving the slot back keeps other copies from listing a slot whose socket nobody serves.
        delete server;
        FSlot.release();
        FMyIndex = -1;
        return;
    }
    FServer = server;
}

bool TtlSingleInstance::HandleNewInstance(qint64 ANewInstance, const QString& ACommandLine)
{
    bool handled = false;
    // With no handler set, handled stays false and the new copy is told its command line was
    // refused.
    if (FOnNewInstanceLoad)
        FOnNewInstanceLoad(ANewInstance, ACommandLine, handled);
    return handled;
}

int TtlSingleInstance::GetActiveInstanceCount()
{
    const InstanceFolder folder(InstanceFolder::pathForRunningProgram());
    // isSound does not create the folder, so asking before any copy has made it gives 0.
    if (!folder.isSound())
        return 0;
    QStringList sockets;
    for (int slot : folder.heldSlots()) {
        // This copy's own slot reads as held; it is counted below without a request.
        if (slot != FMyIndex)
            sockets << folder.socketPath(slot);
    }
    int count = FMyIndex >= 0 ? 1 : 0;
    for (const auto& answer :
         platform::instance::exchangeWithAll(sockets, platform::instance::aliveRequest(), kAliveTimeoutMs)) {
        if (answer == platform::instance::kAliveReply)
            ++count;
    }
    return count;
}

int TtlSingleInstance::MaxNewInstances() const
{
    InstanceFolder folder(InstanceFolder::pathForRunningProgram());
    // Without the folder there is no stored limit, and that reads as no limit.
    if (!folder.isSound())
        return -1;
    const InstanceFolder::StateLock lock(folder);
    return folder.maxNewInstances();
}

void TtlSingleInstance::SetMaxNewInstances(int AValue)
{
    InstanceFolder folder(InstanceFolder::pathForRunningProgram());
    QString error;
    // Unlike the getter, this creates the folder, so the value is there for the copies that come
    // later.
    if (!folder.open(error))
        return;
    const InstanceFolder::StateLock lock(folder);
    folder.setMaxNewInstances(AValue);
}
