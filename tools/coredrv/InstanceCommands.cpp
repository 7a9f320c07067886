/*
 * The instance command drives the single-instance guard and the program family lock from the
 * shell. parseOptions turns the arguments into InstanceOptions. RunInstance then picks one action
 * by priority: holding the family, printing the count, storing the new-instance limit, or taking a
 * slot through PerformInstanceCheck and holding it. waitSeconds runs the Qt event loop for the
 * hold time. The --accept callback, installed before the check, prints handed-over command lines.
 */
#include "tools/coredrv/Command.h"

#include "platform/instance/Broadcast.h"
#include "platform/instance/FamilyLock.h"
#include "platform/instance/tluSingleInstance.h"
#include "shell/QZShellNames.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// -1 in holdSeconds and familyHoldSeconds means the option was not given; maxNewInstances stays
// empty until --max appears.
struct InstanceOptions
{
    bool count = false;
    bool accept = false;
    bool single = false;
    int holdSeconds = -1;
    int familyHoldSeconds = -1;
    std::optional<int> maxNewInstances;
};

// Everything after --single belongs to the command line that is handed over.
bool parseOptions(const QStringList& arguments, InstanceOptions& options)
{
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // --single ends parsing and succeeds, whatever options came before it.
        if (argument == QLatin1String("--single")) {
            options.single = true;
            return true;
        }
        // isNumber stays true for flags that take no value; toInt clears it when a number is bad.
        bool isNumber = true;
        if (argument == QLatin1String("--count"))
            options.count = true;
        else if (argument == QLatin1String("--accept"))
            options.accept = true;
        else if (argument == QLatin1String("--hold") && index + 1 < arguments.size())
            options.holdSeconds = arguments[++index].toInt(&isNumber);
        else if (argument == QLatin1String("--family-hold") && index + 1 < arguments.size())
            options.familyHoldSeconds = arguments[++index].toInt(&isNumber);
        else if (argument == QLatin1String("--max") && index + 1 < arguments.size())
            options.maxNewInstances = arguments[++index].toInt(&isNumber);
        else
            return false;
        // A value option with nothing after it falls to the else above, just like an unknown word,
        // so both fail the parse.
        if (!isNumber)
            return false;
    }
    // Without --single, at least one of --count, --hold, --family-hold or --max must be present;
    // --accept on its own fails.
    return options.count || options.holdSeconds >= 0 || options.familyHoldSeconds >= 0 ||
           options.maxNewInstances;
}

void waitSeconds(int seconds)
{
    // A zero or negative hold returns at once, which also covers the -1 default.
    if (seconds <= 0)
        return;
    // The timer quits the event loop after the delay, and exec blocks until then.
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Joins the program family as lingrove does, holds it, and on leaving as the last member
// posts the close broadcast.
int HoldFamily(int seconds, QTextStream& out)
{
    platform::instance::FamilyLock family(GlobalMutexName);
    // If joining fails, the command exits with 1 and does not wait.
    if (!family.join())
        return 1;
    out << "member" << Qt::endl;
    waitSeconds(seconds);
    // A false result from leave means other members remain, so no broadcast is posted.
    if (!family.leave()) {
        out << "others remain" << Qt::endl;
        return 0;
    }
    out << "broadcast to "
        << platform::instance::postBroadcast(CloseBroadcastMessageName, CloseBroadcastWordParameter,
                                             CloseBroadcastLongParameter)
        << Qt::endl;
    return 0;
}

int RunInstance(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    InstanceOptions options;
    if (!parseOptions(arguments, options)) {
        err << "instance: --count | --max N | --hold SECONDS [--max N] [--accept] | --family-hold SECONDS | "
               "--single [ARGUMENTS]\n";
        return 2;
    }
    // --family-hold takes priority over every other option.
    if (options.familyHoldSeconds >= 0)
        return HoldFamily(options.familyHoldSeconds, out);
    TtlSingleInstance& guard = TtlSingleInstance::SingleInstance();
    if (options.count) {
        out << guard.GetActiveInstanceCount() << '\n';
        return 0;
    }
    // --max without --hold or --single only stores the limit and returns.
    if (options.maxNewInstances && options.holdSeconds < 0 && !options.single) {
        guard.SetMaxNewInstances(*options.maxNewInstances);
        return 0;
    }
    // The callback is installed before PerformInstanceCheck. It prints each handed-over command
    // line and marks it handled.
    if (options.accept) {
        guard.SetOnNewInstanceLoad([&out](qint64, const QString& commandLine, bool& handled) {
            out << commandLine << Qt::endl;
            handled = true;
        });
    }
    // A missing --max passes -1. --single selects single-instance mode; otherwise the counter mode
    // is used. Example: --hold 5 --max 2 passes 2 with simInstanceCounter, prints the slot, then
    // waits 5 seconds.
    guard.PerformInstanceCheck(options.maxNewInstances.value_or(-1),
                               options.single ? simSingleInstance : simInstanceCounter);
    out << "slot " << guard.MyIndex() << Qt::endl;
    waitSeconds(options.holdSeconds);
    return 0;
}

const Command kInstanceCommands[] = {
    {"instance",
     "--count | --max N | --hold SECONDS [--max N] [--accept] | --family-hold SECONDS | --single [ARGUMENTS] "
     "   "
     "the single-instance guard: count the copies, limit starting copies, hold a slot (printing handed-over "
     "command lines), hold the program family and post the close broadcast as its last member, hand over "
     "this "
     "command line",
     1, 64, RunInstance},
};

} // namespace

std::span<const Command> InstanceCommands()
{
    return kInstanceCommands;
}
