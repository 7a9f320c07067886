#pragma once

#include "core/QZSet.h"
#include "platform/fswatch/FolderWatch.h"

#include <QString>
#include <functional>
#include <memory>
#include <thread>

enum TQZDirectoryWatchNotifyFilter
{
    qznfFilename,
    qznfDirname,
    qznfAttribute,
    qznfSize,
    qznfLastWrite,
    qznfSecurity
};
using TQZDirectoryWatchNotifyFilters = TQZSet<TQZDirectoryWatchNotifyFilter, 6>;

class TQZFileMonitorThread;
// AMode: 1 added, 2 removed, 3 modified, 4 renamed from, 5 renamed to.
using TQZDirectoryWatchNotifyEvent =
    std::function<void(TQZFileMonitorThread* Sender, const QString& AFileName, quint32 AMode)>;
// The system dropped changes: anything below the folder may have changed.
using TQZDirectoryWatchOverflowEvent = std::function<void(TQZFileMonitorThread* Sender)>;

// The wildcard match of the folder watch: "?" is any one character and "*" any run,
// "/" and "\" included, so "<folder>/*.*" takes names with a "." in every subfolder.
bool QZWildcardMatch(const QString& AText, const QString& AMask, bool ACaseSensitive);

// Watches the folder part of a mask (with its subfolders when asked) on a thread of its own
// and reports each changed file whose full name matches the mask to the handler on the main
// thread, in the order the system gave them; the thread waits until they are handled.
// Create, stop and destroy it on the main thread.
class TQZFileMonitorThread
{
public:
    // Starts the thread when the folder can be watched; otherwise nothing runs and nothing
    // is ever reported.
    TQZFileMonitorThread(const QString& AFileFilter, TQZDirectoryWatchNotifyFilters ATypeFilter,
                         TQZDirectoryWatchNotifyEvent ACallback, bool ASubTree);
    ~TQZFileMonitorThread();
    TQZFileMonitorThread(const TQZFileMonitorThread&) = delete;
    TQZFileMonitorThread& operator=(const TQZFileMonitorThread&) = delete;

    // The inotify events each filter element asks for, for files and for folders.
    static platform::fswatch::WatchMasks NotifyMasks(TQZDirectoryWatchNotifyFilters ATypeFilter);

    const QString& Directory() const { return FDirectory; }
    TQZDirectoryWatchNotifyFilters TypeFilter() const { return FTypeFilter; }
    bool WatchSubTree() const { return FWatchSubTree; }
    bool Running() const { return FThread.joinable(); }

    void SetOnFileChanged(TQZDirectoryWatchNotifyEvent AHandler) { FOnFileChanged = std::move(AHandler); }
    void SetOnOverflow(TQZDirectoryWatchOverflowEvent AHandler) { FOnOverflow = std::move(AHandler); }

    // Clears the handlers, wakes the thread and waits for its end; nothing is reported after
    // it, also from within a handler.
    void Stop();

private:
    struct Shared;
    static void Execute(std::shared_ptr<Shared> AShared, platform::fswatch::FolderWatch& AWatch);
    static void WalkRecords(const std::shared_ptr<Shared>& AShared);
    void Deliver(const platform::fswatch::FolderChange& AChange);

    QString FDirectory;
    QString FFolder;
    QString FUpperMask;
    TQZDirectoryWatchNotifyFilters FTypeFilter;
    bool FWatchSubTree;
    TQZDirectoryWatchNotifyEvent FOnFileChanged;
    TQZDirectoryWatchOverflowEvent FOnOverflow;
    platform::fswatch::FolderWatch FWatch;
    std::shared_ptr<Shared> FShared;
    std::thread FThread;
};
