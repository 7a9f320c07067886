/*
 * Implements the process-wide bus. A singleton holds a listener list, a table of named objects and
 * three single-handler channels: two for commands, each with a lower-cased set of command names,
 * and one for configuration. Opening a channel replaces the installed handler unless it is the
 * same one, and closing succeeds only for the installed handler. A call goes to the handler
 * through a copy, and both a missing handler and any exception give a reply with success false and
 * a reason. ToJson writes the bus through a registered type description that writes handlers as
 * null and command sets as sorted name lists.
 */
#include "core/QZCommunicationBase.h"

#include "core/json/JSONObject.h"
#include "core/json/JSONRttiContext.h"

#include <algorithm>

namespace {

// Handlers bound to objects are the same only when both are set and method and object match.
template <class Handler> bool SameHandler(const Handler& a, const Handler& b)
{
    // Two empty handlers do not count as the same. Closing with an empty handler therefore never
    // succeeds, while opening an empty handler over an empty channel goes ahead and returns true.
    return a && b && a == b;
}

IJSONObject FailureReply(const QString& AReason)
{
    IJSONObject reply = NewJSONObject();
    reply->PutB(QStringLiteral("success"), false);
    reply->PutS(QStringLiteral("reason"), AReason);
    return reply;
}

IJSONObject NoChannelReply()
{
    return FailureReply(QStringLiteral("no channel active"));
}

IJSONObject UnhandledExceptionReply()
{
    return FailureReply(QStringLiteral("unhandled exception"));
}

// A handler's failure is reported in the reply; it must never reach the caller.
template <class Call> IJSONObject Guarded(Call&& call)
{
    // catch (...) takes an exception of any type, not only EQZException.
    try {
        return call();
    } catch (...) {
        return UnhandledExceptionReply();
    }
}

std::vector<QString> SortedNames(const QSet<QString>& ANames)
{
    // QSet order is unspecified, and sorting makes the written name lists come out in the same
    // order every time.
    std::vector<QString> names(ANames.cbegin(), ANames.cend());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TQZCommBase* TQZCommBase::Instance()
{
    // A function-local static, built on the first call and destroyed at program exit.
    static TQZCommBase bus;
    return &bus;
}

bool TQZCommBase::RegisterEventListener(const TQZEvent& AEventListener)
{
    // Empty handlers and duplicates are refused with false, so each handler appears at most once
    // in the list.
    if (!AEventListener || IsListening(AEventListener))
        return false;
    FEventListeners.push_back(AEventListener);
    return true;
}

bool TQZCommBase::UnRegisterEventListener(const TQZEvent& AEventListener)
{
    // Removes only the first equal entry, which is the only one because registration refuses
    // duplicates.
    const auto found = std::find(FEventListeners.begin(), FEventListeners.end(), AEventListener);
    if (found == FEventListeners.end())
        return false;
    FEventListeners.erase(found);
    return true;
}

bool TQZCommBase::InvokeEvent(const void*, TQZCommEventKind AEventKind, const IJSONObject& APayload)
{
    // Listeners may register or unregister during the broadcast; a copy keeps the walk
    // valid, and the check skips any listener removed meanwhile.
    const std::vector<TQZEvent> listeners = FEventListeners;
    bool continueBroadcast = true;
    for (const TQZEvent& listener : listeners) {
        if (!IsListening(listener))
            continue;
        listener(this, AEventKind, APayload, continueBroadcast);
        // A listener that clears continueBroadcast stops the listeners after it; InvokeEvent still
        // returns true.
        if (!continueBroadcast)
            break;
    }
    return true;
}

bool TQZCommBase::SetNamedInstance(const QString& AName, QObject* AInstance)
{
    // A null object removes the entry instead of being stored; the result is always true.
    if (AInstance)
        FNamedInstances.SetValueAsObject(AName, AInstance);
    else
        FNamedInstances.Delete(AName);
    return true;
}

QObject* TQZCommBase::GetNamedInstance(const QString& AName) const
{
    return FNamedInstances.GetAsObject(AName);
}

bool TQZCommBase::OpenCommandChannel(const TQZCommandEvent& AChannel, const QStringList& AAvailableCommands)
{
    return OpenChannel(FChannel, FCommandsAvailable, AChannel, AAvailableCommands);
}

bool TQZCommBase::CloseCommandChannel(const TQZCommandEvent& AChannel)
{
    if (!SameHandler(FChannel, AChannel))
        return false;
    // The command names stay: IsCommandAvailable keeps answering from the last opener.
    FChannel = nullptr;
    return true;
}

bool TQZCommBase::IsCommandAvailable(const QString& ACommand) const
{
    // Names were stored lower-cased, so letter case is ignored here: a channel opened with "Save"
    // lets "SAVE" match.
    return FCommandsAvailable.contains(ACommand.toLower());
}

IJSONObject TQZCommBase::PerformCommand(const QString& ACommand, const IJSONObject& APayload)
{
    return PerformOn(FChannel, ACommand, APayload);
}

bool TQZCommBase::OpenSystemChannel(const TQZCommandEvent& AChannel, const QStringList& AAvailableCommands)
{
    return OpenChannel(FSystemChannel, FSystemCommandsAvailable, AChannel, AAvailableCommands);
}

bool TQZCommBase::CloseSystemChannel(const TQZCommandEvent& AChannel)
{
    if (!SameHandler(FSystemChannel, AChannel))
        return false;
    FSystemChannel = nullptr;
    // Unlike the command channel, closing this one also forgets its command names.
    FSystemCommandsAvailable.clear();
    return true;
}

bool TQZCommBase::IsSystemCommandAvailable(const QString& ACommand) const
{
    return FSystemCommandsAvailable.contains(ACommand.toLower());
}

IJSONObject TQZCommBase::PerformSystemCommand(const QString& ACommand, const IJSONObject& APayload)
{
    return PerformOn(FSystemChannel, ACommand, APayload);
}

bool TQZCommBase::OpenConfigChannel(const TQZConfigEvent& AConfig)
{
    // Reopening with the installed handler is refused; any other handler, even an empty one,
    // replaces it.
    if (SameHandler(FConfig, AConfig))
        return false;
    FConfig = AConfig;
    return true;
}

bool TQZCommBase::CloseConfigChannel(const TQZConfigEvent& AConfig)
{
    if (!SameHandler(FConfig, AConfig))
        return false;
    FConfig = nullptr;
    return true;
}

IJSONObject TQZCommBase::PerformConfig(const QString& ALocation, const QString& AName, const QString& AAction,
                                       const IJSONObject& APayload)
{
    if (!FConfig)
        return NoChannelReply();
    // A copy, so that a handler closing its own channel does not destroy itself mid-call.
    const TQZConfigEvent handler = FConfig;
    return Guarded([&] { return handler(this, ALocation, AName, AAction, APayload); });
}

bool TQZCommBase::OpenChannel(TQZCommandEvent& AInstalled, QSet<QString>& ANames,
                              const TQZCommandEvent& AChannel, const QStringList& AAvailableCommands)
{
    // A refused reopen keeps the old names even when AAvailableCommands differ; a new handler
    // replaces the whole name set.
    if (SameHandler(AInstalled, AChannel))
        return false;
    AInstalled = AChannel;
    ANames.clear();
    for (const QString& command : AAvailableCommands)
        ANames.insert(command.toLower());
    return true;
}

IJSONObject TQZCommBase::PerformOn(const TQZCommandEvent& AChannel, const QString& ACommand,
                                   const IJSONObject& APayload)
{
    if (!AChannel)
        return NoChannelReply();
    // Copied for the same reason as the handler in PerformConfig.
    const TQZCommandEvent handler = AChannel;
    return Guarded([&] { return handler(this, ACommand, APayload); });
}

bool TQZCommBase::IsListening(const TQZEvent& AEventListener) const
{
    return std::find(FEventListeners.begin(), FEventListeners.end(), AEventListener) != FEventListeners.end();
}

IJSONObject TQZCommBase::ToJson(TJSONRttiContext* AContext) const
{
    // Registers the type on its first call, before ObjectToJSON writes this object.
    JsonType();
    return ObjectToJSON(this, AContext);
}

const TJSONRttiType* TQZCommBase::JsonType()
{
    using Builder = TJSONRttiBuilder<TQZCommBase>;
    // Builds a getter that reads one of the two name-set members through a pointer to member and
    // returns it sorted.
    const auto names = [](const QSet<QString> TQZCommBase::*field) {
        return std::function<std::vector<QString>(const TQZCommBase&)>(
            [field](const TQZCommBase& bus) { return SortedNames(bus.*field); });
    };
    // Shared by every handler field: returns an empty object whatever the bus holds.
    const auto handler = [](const TQZCommBase&) {
        return IJSONObject();
    };
    // Handlers and listeners are code and have no JSON form; they write as null.
    static const TJSONRttiType* type =
        Builder(QStringLiteral("QZCommunicationBase"), QStringLiteral("TQZCommBase"))
            .AsClass()
            .Accessor<IJSONObject>(QStringLiteral("FEventListeners"), handler, {}, JSONTypeInfo::Method())
            .Accessor<IJSONObject>(QStringLiteral("FNamedInstances"),
                                   [](const TQZCommBase& bus) { return bus.FNamedInstances.toJSON(); }, {})
            .Accessor<IJSONObject>(QStringLiteral("FChannel"), handler, {}, JSONTypeInfo::Method())
            .Accessor<std::vector<QString>>(QStringLiteral("FCommandsAvailable"),
                                            names(&TQZCommBase::FCommandsAvailable), {})
            .Accessor<IJSONObject>(QStringLiteral("FConfig"), handler, {}, JSONTypeInfo::Method())
            .Accessor<IJSONObject>(QStringLiteral("FSystemChannel"), handler, {}, JSONTypeInfo::Method())
            .Accessor<std::vector<QString>>(QStringLiteral("FSystemCommandsAvailable"),
                                            names(&TQZCommBase::FSystemCommandsAvailable), {})
            .Register();
    return type;
}
