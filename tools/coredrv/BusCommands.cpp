#include "tools/coredrv/Command.h"

#include "core/QZCommunicationBase.h"
#include "core/json/ObjectJSON.h"

// A walk through the command bus: a command before any channel is open, a
// channel that echoes its payload, a listener that hears a selection event,
// and the same command once the channel is closed again.
namespace {

IJSONObject Echo(TQZCommBase*, const QString& command, const IJSONObject& payload)
{
    IJSONObject reply = TJSONObject::Create();
    reply->PutB(QStringLiteral("success"), true);
    reply->PutS(QStringLiteral("command"), command);
    reply->PutO(QStringLiteral("echo"), payload);
    return reply;
}

int DemonstrateBus(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    TQZCommBase& bus = *TQZCommBase::Instance();
    const IJSONObject payload =
        TJSONObject::ParseString(arguments.value(0, QStringLiteral("{\"text\":\"Hallo\"}")));
    const QString command = QStringLiteral("ReplaceText");

    out << "before open: " << bus.PerformCommand(command, payload)->AsJSON() << '\n';

    const TQZCommandEvent channel = TQZCommandEvent::bind(&Echo);
    bus.OpenCommandChannel(channel, {command});
    out << "open:        " << bus.PerformCommand(command, payload)->AsJSON() << '\n';

    const TQZEvent listener = [&out](TQZCommBase*, TQZCommEventKind kind, const IJSONObject& event, bool&) {
        out << "listener:    event " << int(kind) << ' ' << event->AsJSON() << '\n';
    };
    bus.RegisterEventListener(listener);
    bus.InvokeEvent(nullptr, cekSelection, payload);
    bus.UnRegisterEventListener(listener);

    bus.CloseCommandChannel(channel);
    out << "closed:      " << bus.PerformCommand(command, payload)->AsJSON() << '\n';
    return 0;
}

const Command kBusCommands[] = {
    {"bus-demo", "[payload-json]    send a command and an event through the command bus", 0, 1,
     DemonstrateBus},
};

} // namespace

std::span<const Command> BusCommands()
{
    return kBusCommands;
}
