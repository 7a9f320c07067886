/*
 * Runs a folder watch on a worker thread that waits for a batch of changes, hands it to the main
 * thread through a queued call and blocks until the main thread has delivered it, then pauses
 * briefly before waiting again. The state both threads touch lives in a separately allocated
 * Shared block held by shared pointers, so a queued call that runs late finds either an expired
 * weak pointer or a null Owner and delivers nothing. Stop clears the handlers and Owner, sets the
 * stop flag under the lock, wakes the thread and joins it.
 */
#include "vcs/QZFileMonitorThread.h"

#include "core/QZStrUtils.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/inotify.h>

using platform::fswatch::FolderChange;
using platform::fswatch::FolderWatch;
using platform::fswatch::WatchMasks;

namespace {

// A pause after each handled batch lets the next one gather more changes.
constexpr std::chrono::milliseconds kWatchBatchPause(25);

} // namespace

bool QZWildcardMatch(const QString& AText, const QString& AMask, bool ACaseSensitive)
{
    // The core matcher folds ASCII only; the watch folds every letter of a file name.
    if (ACaseSensitive)
        return MatchesWildcard(AText, AMask, true);
    // Both sides are upper-cased before a case-sensitive match, so non-ASCII letters fold as well.
    return MatchesWildcard(AText.toUpper(), AMask.toUpper(), true);
}

// What the thread and the main thread share. The owner pointer is read and cleared on the
// main thread only; the rest under the lock.
struct TQZFileMonitorThread::Shared
{
    std::mutex Lock;
    std::condition_variable Changed;
    bool StopRequested = false;
    bool WalkDone = false;
    std::vector<FolderChange> Batch;
    TQZFileMonitorThread* Owner = nullptr;
};

WatchMasks TQZFileMonitorThread::NotifyMasks(TQZDirectoryWatchNotifyFilters ATypeFilter)
{
    // A name filter asks for creations, deletions and both halves of a move; attribute or security
    // asks for IN_ATTRIB on files and folders; size or last write asks for IN_MODIFY on files
    // only.
    constexpr uint32_t nameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    WatchMasks masks;
    if (ATypeFilter.Contains(qznfFilename))
        masks.files |= nameChanges;
    if (ATypeFilter.Contains(qznfDirname))
        masks.folders |= nameChanges;
    if (ATypeFilter.Contains(qznfAttribute) || ATypeFilter.Contains(qznfSecurity)) {
        masks.files |= IN_ATTRIB;
        masks.folders |= IN_ATTRIB;
    }
    if (ATypeFilter.Contains(qznfSize) || ATypeFilter.Contains(qznfLastWrite))
        masks.files |= IN_MODIFY;
    return masks;
}

TQZFileMonitorThread::TQZFileMonitorThread(const QString& AFileFilter,
                                           TQZDirectoryWatchNotifyFilters ATypeFilter,
                                           TQZDirectoryWatchNotifyEvent ACallback, bool ASubTree)
    : FDirectory(AFileFilter), FFolder(ExtractFilePathEx(AFileFilter)), FUpperMask(AFileFilter.toUpper()),
      FTypeFilter(ATypeFilter), FWatchSubTree(ASubTree), FOnFileChanged(std::move(ACallback)),
      FShared(std::make_shared<Shared>())
{
    // Without an application object the queued calls would have no target, and an empty folder
    // part has nothing to watch; the thread is then not started and Running stays false.
    if (!QCoreApplication::instance() || FFolder.isEmpty())
        return;
    if (!FWatch.open(FFolder, NotifyMasks(ATypeFilter), ASubTree))
        return;
    // Owner is set before the thread starts, so the first batch can already be delivered.
    FShared->Owner = this;
    // The thread holds its own shared pointer, keeping Shared alive until it returns; FWatch is
    // passed by reference and outlives the thread because Stop joins it before destruction.
    FThread = std::thread(&TQZFileMonitorThread::Execute, FShared, std::ref(FWatch));
}

TQZFileMonitorThread::~TQZFileMonitorThread()
{
    Stop();
}

void TQZFileMonitorThread::Stop()
{
    // Handlers and Owner are cleared first, on the main thread, so a walk already running or still
    // queued reports nothing further.
    FOnFileChanged = nullptr;
    FOnOverflow = nullptr;
    FShared->Owner = nullptr;
    {
        const std::lock_guard<std::mutex> guard(FShared->Lock);
        // The flag is set under the lock so neither of the thread's waits can miss it.
        FShared->StopRequested = true;
    }
    FShared->Changed.notify_all();
    FWatch.wake();
    // Only a thread started by the constructor is joinable.
    if (FThread.joinable())
        FThread.join();
}

void TQZFileMonitorThread::Execute(std::shared_ptr<Shared> AShared, FolderWatch& AWatch)
{
    std::vector<FolderChange> changes;
    for (;;) {
        {
            const std::lock_guard<std::mutex> guard(AShared->Lock);
            if (AShared->StopRequested)
                return;
        }
        // A wait without changes goes back to the stop check.
        if (!AWatch.wait(changes))
            continue;
        {
            const std::lock_guard<std::mutex> guard(AShared->Lock);
            if (AShared->StopRequested)
                return;
            // WalkDone is reset before the call is posted, so the wait below cannot see the flag
            // of an earlier walk.
            AShared->Batch = std::move(changes);
            AShared->WalkDone = false;
        }
        changes.clear();
        // A posted call rather than a blocking one: stopping on the main thread must not wait
        // for a walk that the main thread itself would have to run.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = std::weak_ptr<Shared>(AShared)] {
                // The weak pointer does not keep Shared alive; once the monitor and this thread
                // have both released it, the call does nothing.
                if (const std::shared_ptr<Shared> shared = weak.lock())
                    WalkRecords(shared);
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> lock(AShared->Lock);
        // Waiting for the walk keeps batches in order and never lets two deliveries overlap.
        AShared->Changed.wait(lock, [&] { return AShared->WalkDone || AShared->StopRequested; });
        // The predicate form returns true only when a stop was requested during the pause;
        // otherwise it times out after kWatchBatchPause and the loop goes on.
        if (AShared->Changed.wait_for(lock, kWatchBatchPause, [&] { return AShared->StopRequested; }))
            return;
    }
}

void TQZFileMonitorThread::WalkRecords(const std::shared_ptr<Shared>& AShared)
{
    std::vector<FolderChange> batch;
    {
        const std::lock_guard<std::mutex> guard(AShared->Lock);
        // The batch is taken out under the lock and delivered without it, so a handler can call
        // Stop, which takes the same lock.
        batch.swap(AShared->Batch);
    }
    // The thread goes on even when a handler raises.
    struct WalkDoneSignal
    {
        Shared& shared;
        ~WalkDoneSignal()
        {
            {
                const std::lock_guard<std::mutex> guard(shared.Lock);
                shared.WalkDone = true;
            }
            shared.Changed.notify_all();
        }
    } done{*AShared};
    for (const FolderChange& change : batch) {
        // A handler may stop or destroy the watch.
        if (!AShared->Owner)
            return;
        AShared->Owner->Deliver(change);
    }
}

void TQZFileMonitorThread::Deliver(const FolderChange& AChange)
{
    // An overflow goes only to the overflow handler and is not matched against the mask.
    if (AChange.action == platform::fswatch::faOverflow) {
        // The handler is copied before the call so that clearing it from inside the handler, as
        // Stop does, does not destroy the function being run.
        const TQZDirectoryWatchOverflowEvent handler = FOnOverflow;
        if (handler)
            handler(this);
        return;
    }
    const QString fileName = FFolder + AChange.name;
    // The full name, folder plus the reported name, is upper-cased to match the mask upper-cased
    // in the constructor.
    if (!FOnFileChanged || !MatchesWildcard(fileName.toUpper(), FUpperMask, true))
        return;
    const TQZDirectoryWatchNotifyEvent handler = FOnFileChanged;
    handler(this, fileName, quint32(AChange.action));
}
