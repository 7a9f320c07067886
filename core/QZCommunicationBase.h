#pragma once

#include "core/QZBoundHandler.h"
#include "core/QZNamedValues.h"
#include "core/QZSet.h"
#include "core/json/JSONTypes.h"

#include <QSet>
#include <QStringList>
#include <vector>

class TJSONRttiContext;
class TJSONRttiType;
class TQZCommBase;

enum TQZCommEventKind
{
    cekActivate,
    cekDeactivate,
    cekEditable,
    cekSelection,
    cekProjectConfigChanged,
    cekGetStatus,
    cekSetStatus
};

// The kind of control the user last entered, as editor payloads report it.
enum TQZControlKind
{
    ckEdit,
    ckMemo,
    ckRichView,
    ckTreeView,
    ckHTML,
    ckDataInfo,
    ckUnknown,
    ckNone
};

class IQZControlKindRetriever
{
public:
    virtual ~IQZControlKindRetriever() = default;
    virtual TQZControlKind GetControlKind() = 0;
};

// A control whose content is laid out for its own resolution.
class IQZPixelsPerInch
{
public:
    virtual ~IQZPixelsPerInch() = default;
    virtual int GetPixelsPerInch() = 0;
};

// Where a plug-in keeps its configuration.
enum TQZCommPluginScope
{
    cpsProject,
    cpsSystem
};
using TQZCommPluginScopes = TQZSet<TQZCommPluginScope, 2>;

using TQZCommandEvent =
    TQZBoundHandler<IJSONObject(TQZCommBase* Sender, const QString& ACommand, const IJSONObject& APayload)>;
using TQZConfigEvent =
    TQZBoundHandler<IJSONObject(TQZCommBase* Sender, const QString& ALocation, const QString& AName,
                                const QString& AAction, const IJSONObject& APayload)>;
using TQZEvent = TQZBoundHandler<void(TQZCommBase* Sender, TQZCommEventKind AEventKind,
                                      const IJSONObject& APayload, bool& AContinue)>;

// The in-process bus: three channels with at most one handler each, a set of
// event listeners and a table of published objects. Main thread only.
class TQZCommBase
{
public:
    TQZCommBase() = default;
    TQZCommBase(const TQZCommBase&) = delete;
    TQZCommBase& operator=(const TQZCommBase&) = delete;

    static TQZCommBase* Instance();

    bool RegisterEventListener(const TQZEvent& AEventListener);
    bool UnRegisterEventListener(const TQZEvent& AEventListener);
    // Sender is not passed on: every listener gets the bus as its sender.
    bool InvokeEvent(const void* Sender, TQZCommEventKind AEventKind, const IJSONObject& APayload);

    // An empty AInstance removes the name. A destroyed object reads as none.
    bool SetNamedInstance(const QString& AName, QObject* AInstance);
    QObject* GetNamedInstance(const QString& AName) const;

    bool OpenCommandChannel(const TQZCommandEvent& AChannel, const QStringList& AAvailableCommands);
    bool CloseCommandChannel(const TQZCommandEvent& AChannel);
    bool IsCommandAvailable(const QString& ACommand) const;
    IJSONObject PerformCommand(const QString& ACommand, const IJSONObject& APayload);

    bool OpenSystemChannel(const TQZCommandEvent& AChannel, const QStringList& AAvailableCommands);
    bool CloseSystemChannel(const TQZCommandEvent& AChannel);
    bool IsSystemCommandAvailable(const QString& ACommand) const;
    IJSONObject PerformSystemCommand(const QString& ACommand, const IJSONObject& APayload);

    bool OpenConfigChannel(const TQZConfigEvent& AConfig);
    bool CloseConfigChannel(const TQZConfigEvent& AConfig);
    bool IsConfigAvailable() const { return bool(FConfig); }
    IJSONObject PerformConfig(const QString& ALocation, const QString& AName, const QString& AAction,
                              const IJSONObject& APayload);

    IJSONObject ToJson(TJSONRttiContext* AContext = nullptr) const;
    static const TJSONRttiType* JsonType();

private:
    bool OpenChannel(TQZCommandEvent& AInstalled, QSet<QString>& ANames, const TQZCommandEvent& AChannel,
                     const QStringList& AAvailableCommands);
    IJSONObject PerformOn(const TQZCommandEvent& AChannel, const QString& ACommand,
                          const IJSONObject& APayload);
    bool IsListening(const TQZEvent& AEventListener) const;

    std::vector<TQZEvent> FEventListeners;
    TQZNamedValues FNamedInstances;
    TQZCommandEvent FChannel;
    QSet<QString> FCommandsAvailable;
    TQZConfigEvent FConfig;
    TQZCommandEvent FSystemChannel;
    QSet<QString> FSystemCommandsAvailable;
};
