/*
 * Wraps one project of a source-control provider reached through its table of entry points. Each
 * operation either fills fixed-size byte buffers or builds a UTF-8 list of full file names, calls
 * the entry point and passes its return code to SCCCheck. Most operations run inside Guarded, so a
 * std::exception becomes the provider's last error and false, and a missing entry point gives
 * Unsupported. A status cache keyed by full file name answers status questions without calling the
 * provider; file operations, the folder watch started by OpenProject and its overflow event drop
 * entries from it. TQZSCCOperationScope counts nested operations so GetFilesOptimized can tell
 * whether it runs outermost.
 */
#include "vcs/QZSCCProject.h"

#include "core/QZFileUtils.h"
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "vcs/QZSCCNameList.h"
#include "vcs/QZSCCProvider.h"

#include <QRegularExpression>
#include <cstring>
#include <optional>

// Counts one named operation for its lifetime, exceptions included.
class TQZSCCOperationScope
{
public:
    explicit TQZSCCOperationScope(TQZSCCProject& AProject)
        : FProject(AProject), FOutermost(AProject.BeginOperation())
    {}
    // The counter is lowered in the destructor, so an operation that throws still ends its count.
    ~TQZSCCOperationScope() { FProject.EndOperation(); }
    TQZSCCOperationScope(const TQZSCCOperationScope&) = delete;
    TQZSCCOperationScope& operator=(const TQZSCCOperationScope&) = delete;

    bool Outermost() const { return FOutermost; }

private:
    TQZSCCProject& FProject;
    const bool FOutermost;
};

namespace {

// A status buffer as large as the most files one call may name, whatever the provider writes.
std::vector<qint32> SccStatusBuffer()
{
    // One zeroed entry for the most files a call may name; CheckFileCount keeps every call within
    // this size.
    return std::vector<qint32>(QZSccMaxFiles, 0);
}

QStringList SccSplitFileArgument(const QString& AFileDir)
{
    QString text = AFileDir;
    // Both ";" and line breaks separate names, a CR before LF is dropped and empty entries are
    // skipped, so "a;b\r\n;c" gives "a", "b" and "c".
    text.replace(u';', u'\n');
    QStringList names;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            names << line;
    }
    return names;
}

bool IsSccSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

QString SccBufferText(const char* ABuffer, std::size_t ASize)
{
    // The text stops at the first zero byte or at the buffer's end, so a buffer filled completely
    // by the provider still gives a bounded string.
    return QString::fromUtf8(ABuffer, qsizetype(strnlen(ABuffer, ASize)));
}

} // namespace

int32_t SCCPopulateListCallback(void* ACallerData, int32_t, int32_t AStatus, const char* AFileName) noexcept
{
    auto* target = static_cast<TQZSCCListTarget*>(ACallerData);
    // Without a target or an add handler the callback only returns 1, the same value as after a
    // successful add.
    if (!target || !target->Add)
        return 1;
    try {
        target->Add(QString::fromUtf8(AFileName ? AFileName : ""), AStatus);
        return 1;
    } catch (...) {
        target->Error = std::current_exception();
        return 0;
    }
}

// Messages of the provider are not shown.
int32_t SCCTextOutCallback(const char*, int32_t) noexcept
{
    return 0;
}

TQZSCCProject::TQZSCCProject(TQZSCCProvider* AProvider, const QString& ADirectory, const QString& AUser,
                             quintptr AWinHandle, void* AContext)
    : FContext(AContext), FUserDirectory(ADirectory), FUserName(AUser), FWinHandle(AWinHandle),
      FProvider(AProvider)
{
    // Without a window handle one is taken from the application hook, except for the qzpvPushOk
    // vendor.
    if (FWinHandle == 0 && FProvider->ProviderVendor() != qzpvPushOk && SCCApplicationWindowHook())
        FWinHandle = SCCApplicationWindowHook()();
    const QByteArray local = FUserDirectory.toUtf8();
    // The folder is copied only when it leaves room for a terminating zero; otherwise the buffer
    // is left as it is.
    if (local.size() < qsizetype(FLocalPath.size()))
        std::memcpy(FLocalPath.data(), local.constData(), std::size_t(local.size()));
}

QString TQZSCCProject::LastError() const
{
    return FProvider->LastError();
}

QString TQZSCCProject::LastInfo() const
{
    return FProvider->LastInfo();
}

bool TQZSCCProject::BeginOperation()
{
    // Only the call that finds the counter at zero reports true: an outer operation gets true, any
    // nested one false.
    return FCallCounter++ == 0;
}

void TQZSCCProject::EndOperation()
{
    // The guard keeps an unpaired end from pushing the counter below zero.
    if (FCallCounter > 0)
        --FCallCounter;
}

// Only std::exception is turned into a last error and false; any other exception passes through.
bool TQZSCCProject::Guarded(const std::function<bool()>& ACall)
{
    try {
        return ACall();
    } catch (const std::exception& error) {
        FProvider->SetLastError(QString::fromUtf8(error.what()));
        return false;
    }
}

bool TQZSCCProject::Unsupported()
{
    // -14 is the same code the file operations return for a missing entry point, so both paths
    // report through SCCCheck alike.
    return FProvider->SCCCheck(-14);
}

QString TQZSCCProject::MakeFullFileName(const QString& AFileName) const
{
    const QString name = platform::fs::toSlashes(AFileName);
    const QString folder = platform::fs::toSlashes(FUserDirectory);
    QString result = name;
    // A name that already starts with the project folder, compared case-insensitively with slashes
    // unified, is kept; any other is placed inside the folder. With folder "/p", "src/a.c" becomes
    // "/p/src/a.c".
    if (name.left(folder.size()).compare(folder, Qt::CaseInsensitive) != 0)
        result = folder + u'/' + name;
    // A trailing slash is dropped, so "/p/x/" becomes "/p/x" and names of folders match cache keys
    // without one.
    if (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

QStringList TQZSCCProject::FullFileNames(const QString& AFileDir) const
{
    QStringList names;
    for (const QString& name : SccSplitFileArgument(AFileDir))
        names << MakeFullFileName(name);
    return names;
}

bool TQZSCCProject::CheckFileCount(qsizetype ACount)
{
    // Too many names set a last error and give false before anything is sent to the provider.
    if (ACount <= QZSccMaxFiles)
        return true;
    FProvider->SetLastError(QStringLiteral("%1 files at once are more than the provider accepts (%2 at most)")
                                .arg(ACount)
                                .arg(int(QZSccMaxFiles)));
    return false;
}

// Refuses a value longer than its buffer instead of cutting it.
bool TQZSCCProject::FillBuffers(const QString& ALocalPath, const QString& AUser, const QString& AProjectName,
                                const QString& AServer)
{
    struct Field
    {
        QByteArray Value;
        char* Buffer;
        std::size_t Size;
        const char* What;
    };
    const Field fields[] = {
        {ALocalPath.toUtf8(), FLocalPath.data(), FLocalPath.size(), "local folder"},
        {AUser.toUtf8(), FUser.data(), FUser.size(), "user name"},
        {AProjectName.toUtf8(), FSccProjectName.data(), FSccProjectName.size(), "project name"},
        {AServer.toUtf8(), FSccAuxProjPath.data(), FSccAuxProjPath.size(), "server"},
    };
    // Every value is checked before any buffer is written, so a refusal leaves all four buffers as
    // they were; a buffer of N bytes takes at most N - 1 to keep its terminating zero.
    for (const Field& field : fields) {
        if (field.Value.size() >= qsizetype(field.Size)) {
            FProvider->SetLastError(
                QStringLiteral("The %1 is longer than the provider accepts (%2 bytes at most): %3")
                    .arg(QString::fromLatin1(field.What))
                    .arg(field.Size - 1)
                    .arg(QString::fromUtf8(field.Value)));
            return false;
        }
    }
    for (const Field& field : fields) {
        // Zeroing the whole buffer first leaves no bytes of an earlier, longer value after the new
        // one.
        std::memset(field.Buffer, 0, field.Size);
        std::memcpy(field.Buffer, field.Value.constData(), std::size_t(field.Value.size()));
    }
    return true;
}

void TQZSCCProject::ReadBuffers()
{
    // Adopts what the provider wrote back into the buffers, local folder and user name included.
    FServer = SccBufferText(FSccAuxProjPath.data(), FSccAuxProjPath.size());
    FProjectName = SccBufferText(FSccProjectName.data(), FSccProjectName.size());
    FUserDirectory = SccBufferText(FLocalPath.data(), FLocalPath.size());
    FUserName = SccBufferText(FUser.data(), FUser.size());
}

TQZSCCProject::~TQZSCCProject()
{
    StopFileWatch();
}

bool TQZSCCProject::OpenProject(const QString& AServer, const QString& AProject, const QString& AUserName,
                                const QString& AComment)
{
    // The watch is stopped during the open and restarted, on the user folder with its subfolders,
    // only when the open succeeds.
    StopFileWatch();
    const bool opened = Guarded([&] {
        if (!FillBuffers(FUserDirectory, AUserName, AProject, AServer))
            return false;
        const auto open = FProvider->EntryPoints().SccOpenProject;
        if (!open)
            return Unsupported();
        // The comment's temporary UTF-8 bytes live until the end of the full expression, so the
        // pointer stays valid for the whole call.
        return FProvider->SCCCheck(open(FContext, FWinHandle, FUser.data(), FSccProjectName.data(),
                                        FLocalPath.data(), FSccAuxProjPath.data(),
                                        AComment.toUtf8().constData(), SCCTextOutCallback, 1));
    });
    if (opened)
        StartFileWatch(FUserDirectory + QStringLiteral("/*"));
    return opened;
}

void TQZSCCProject::StartFileWatch(const QString& AMask)
{
    StopFileWatch();
    // Any change of a file drops that file's cache entry; the lambdas capture this, and the
    // destructor stops the watch, joining its thread, before the project goes away.
    FFileWatch = std::make_unique<TQZFileMonitorThread>(
        AMask, TQZDirectoryWatchNotifyFilters{qznfFilename, qznfAttribute, qznfLastWrite, qznfSecurity},
        [this](TQZFileMonitorThread*, const QString& AFileName, quint32 AMode) {
            FileWatchChanged(AFileName, AMode);
        },
        true);
    // An overflow may hide any change below the folder, so the whole cache is dropped.
    FFileWatch->SetOnOverflow([this](TQZFileMonitorThread*) { ClearFileStatusCache(); });
}

void TQZSCCProject::StopFileWatch()
{
    FFileWatch.reset();
}

bool TQZSCCProject::CloseProject()
{
    StopFileWatch();
    return Guarded([&] {
        const auto close = FProvider->EntryPoints().SccCloseProject;
        return close ? FProvider->SCCCheck(close(FContext)) : Unsupported();
    });
}

bool TQZSCCProject::GetProjectPath(bool AllowNewProject)
{
    return Guarded([&] {
        // A provider whose name matches "QVCS*" is never offered a new project and gets "default"
        // when it leaves the project name empty.
        const bool qvcs = MatchesWildcard(FProvider->ProviderName(), QStringLiteral("QVCS*"), false);
        if (!FillBuffers(FUserDirectory, FUserName, FProjectName, FServer))
            return false;
        const auto getPath = FProvider->EntryPoints().SccGetProjPath;
        if (!getPath)
            return Unsupported();
        // The provider may change newProject, which is passed by address.
        int32_t newProject = AllowNewProject && !qvcs ? 1 : 0;
        if (!FProvider->SCCCheck(getPath(FContext, FWinHandle, FUser.data(), FSccProjectName.data(),
                                         FLocalPath.data(), FSccAuxProjPath.data(), 0, &newProject)))
            return false;
        ReadBuffers();
        if (FProjectName.isEmpty() && qvcs)
            FProjectName = QStringLiteral("default");
        return true;
    });
}

bool TQZSCCProject::RunOnFiles(const QString& AFileDir, bool AClearCache,
                               const std::function<qint32(int32_t, const char* const*)>& ACall)
{
    // The scope makes any operation called from inside the provider call count as nested.
    const TQZSCCOperationScope operation(*this);
    return Guarded([&] {
        const QStringList files = FullFileNames(AFileDir);
        if (!CheckFileCount(files.size()))
            return false;
        const TQZNamePointerList names(files);
        if (!FProvider->SCCCheck(ACall(names.Count(), names.Items())))
            return false;
        // Only operations that change the files' state ask for their cache entries to be dropped,
        // so the next query asks the provider again.
        if (AClearCache)
            RemoveCacheEntries(files);
        return true;
    });
}

bool TQZSCCProject::AddFiles(const QString& AFileDir, const QString& AComment)
{
    const auto add = FProvider->EntryPoints().SccAdd;
    const QByteArray comment = AComment.toUtf8();
    return RunOnFiles(AFileDir, false, [&](int32_t ACount, const char* const* ANames) {
        if (!add)
            return -14;
        // One zeroed option per file plus one more.
        const std::vector<int32_t> options(std::size_t(ACount) + 1, 0);
        return add(FContext, FWinHandle, ACount, ANames, comment.constData(), options.data(), nullptr);
    });
}

bool TQZSCCProject::CheckInFiles(const QString& AFileDir, const QString& AComment)
{
    const auto checkin = FProvider->EntryPoints().SccCheckin;
    const QByteArray comment = AComment.toUtf8();
    return RunOnFiles(AFileDir, true, [&](int32_t ACount, const char* const* ANames) {
        return checkin ? checkin(FContext, FWinHandle, ACount, ANames, comment.constData(), 0, nullptr) : -14;
    });
}

bool TQZSCCProject::CheckoutFiles(const QString& AFileDir, const QString& AComment)
{
    const auto checkout = FProvider->EntryPoints().SccCheckOut;
    const QByteArray comment = AComment.toUtf8();
    return RunOnFiles(AFileDir, true, [&](int32_t ACount, const char* const* ANames) {
        return checkout ? checkout(FContext, FWinHandle, ACount, ANames, comment.constData(), 0, nullptr)
                        : -14;
    });
}

bool TQZSCCProject::UnCheckoutFiles(const QString& AFileDir)
{
    const auto uncheckout = FProvider->EntryPoints().SccUncheckout;
    return RunOnFiles(AFileDir, true, [&](int32_t ACount, const char* const* ANames) {
        return uncheckout ? uncheckout(FContext, FWinHandle, ACount, ANames, 0, nullptr) : -14;
    });
}

bool TQZSCCProject::RemoveFiles(const QString& AFileDir, const QString& AComment)
{
    const auto remove = FProvider->EntryPoints().SccRemove;
    const QByteArray comment = AComment.toUtf8();
    return RunOnFiles(AFileDir, false, [&](int32_t ACount, const char* const* ANames) {
        return remove ? remove(FContext, FWinHandle, ACount, ANames, comment.constData(), 0, nullptr) : -14;
    });
}

bool TQZSCCProject::GetFiles(const QString& AFileDir)
{
    const auto get = FProvider->EntryPoints().SccGet;
    // 3: every file of the named folders, with their subfolders.
    return RunOnFiles(AFileDir, true, [&](int32_t ACount, const char* const* ANames) {
        return get ? get(FContext, FWinHandle, ACount, ANames, 3, nullptr) : -14;
    });
}

bool TQZSCCProject::ShowHistory(const QString& AFileNames)
{
    const auto history = FProvider->EntryPoints().SccHistory;
    return RunOnFiles(AFileNames, false, [&](int32_t ACount, const char* const* ANames) {
        return history ? history(FContext, FWinHandle, ACount, ANames, 0, nullptr) : -14;
    });
}

bool TQZSCCProject::ShowDifferences(const QString& AFileName)
{
    const TQZSCCOperationScope operation(*this);
    return Guarded([&] {
        const auto diff = FProvider->EntryPoints().SccDiff;
        if (!diff)
            return Unsupported();
        return FProvider->SCCCheck(
            diff(FContext, FWinHandle, platform::fs::toSlashes(AFileName).toUtf8().constData(), 0, nullptr));
    });
}

bool TQZSCCProject::GetFileList(const QString& AFileDir, TQZSCCFileList& AList)
{
    const TQZSCCOperationScope operation(*this);
    return Guarded([&] {
        const QStringList folders = FullFileNames(AFileDir);
        if (!CheckFileCount(folders.size()))
            return false;
        const auto populate = FProvider->EntryPoints().SccPopulateList;
        if (!populate)
            return Unsupported();
        // The target collects each reported name and status into AList and keeps any exception a
        // handler raised.
        TQZSCCListTarget target;
        target.Add = [&AList](const QString& AFileName, qint32 AStatus) {
            AList.append({AFileName, AStatus});
        };
        std::vector<qint32> status = SccStatusBuffer();
        // 0: the get command; 1: the names are folders.
        const auto list = [&](const QStringList& ANames) {
            const TQZNamePointerList names(ANames);
            const qint32 result = populate(FContext, 0, names.Count(), names.Items(), SCCPopulateListCallback,
                                           &target, status.data(), 1);
            // A handler's exception is rethrown here, after the provider call has returned, so
            // Guarded reports it.
            if (target.Error)
                std::rethrow_exception(target.Error);
            return FProvider->SCCCheck(result);
        };
        // For the qzpvMicrosoftVSS vendor the folders are listed one call at a time; any other
        // gets them all in one call.
        if (FProvider->ProviderVendor() != qzpvMicrosoftVSS)
            return list(folders);
        bool ok = true;
        for (const QString& folder : folders)
            ok = list(QStringList{folder});
        return ok;
    });
}

bool TQZSCCProject::QueryStatusList(const QStringList& AFiles, std::vector<qint32>& AStatus, bool AClearCache)
{
    // Dropping the named entries first forces the provider to be asked for them again.
    if (AClearCache)
        RemoveCacheEntries(AFiles);
    // The buffer always has the full size, whatever the number of files.
    AStatus = SccStatusBuffer();
    if (!CheckFileCount(AFiles.size()))
        return false;
    bool allCached = true;
    // The cache answers only when every file is in it; the loop stops at the first miss.
    for (qsizetype index = 0; index < AFiles.size() && allCached; ++index) {
        const auto hit = FFileStatusCache.find(AFiles[index]);
        allCached = hit != FFileStatusCache.end();
        if (allCached)
            AStatus[std::size_t(index)] = hit->second;
    }
    if (allCached)
        return true;
    // Statuses copied before the miss are cleared, so the provider fills every entry from zero.
    std::fill(AStatus.begin(), AStatus.end(), 0);
    const auto query = FProvider->EntryPoints().SccQueryInfo;
    if (!query)
        return Unsupported();
    const TQZNamePointerList names(AFiles);
    if (!FProvider->SCCCheck(query(FContext, names.Count(), names.Items(), AStatus.data())))
        return false;
    for (qsizetype index = 0; index < AFiles.size(); ++index)
        FFileStatusCache.emplace(AFiles[index], AStatus[std::size_t(index)]);
    return true;
}

bool TQZSCCProject::CanCheckoutFiles(const QString& AFileDir)
{
    const TQZSCCOperationScope operation(*this);
    return Guarded([&] {
        const QStringList files = FullFileNames(AFileDir);
        std::vector<qint32> status;
        if (!QueryStatusList(files, status, false))
            return false;
        const TQZSCCQueryStatus refused{sfInvalid, sfCheckedOutToAnotherUser, sfDeletedFromProject,
                                        sfNoMoreVersionsAllowed};
        for (qsizetype index = 0; index < files.size(); ++index) {
            // A file fails as soon as its status and the refused set have a flag in common.
            if (!(SCCStatusToQueryStatus(status[std::size_t(index)]) * refused).IsEmpty())
                return false;
        }
        return true;
    });
}

bool TQZSCCProject::CanCheckinFiles(const QString& AFileDir)
{
    const TQZSCCOperationScope operation(*this);
    return Guarded([&] {
        const QStringList files = FullFileNames(AFileDir);
        std::vector<qint32> status;
        if (!QueryStatusList(files, status, false))
            return false;
        const TQZSCCQueryStatus needed{sfNotControlled, sfCheckedOutByCurrentUser, sfCheckedOutToCurrentUser};
        for (qsizetype index = 0; index < files.size(); ++index) {
            // Each file needs at least one of the needed flags; a file with none makes the answer
            // false.
            if ((SCCStatusToQueryStatus(status[std::size_t(index)]) * needed).IsEmpty())
                return false;
        }
        return true;
    });
}

TQZSCCQueryStatus TQZSCCProject::GetFileStatus(const QString& AFileName)
{
    const QString name = MakeFullFileName(AFileName);
    const auto hit = FFileStatusCache.find(name);
    if (hit != FFileStatusCache.end())
        return SCCStatusToQueryStatus(hit->second);
    // A status set is returned rather than a bool, so exceptions are caught here instead of
    // through Guarded.
    try {
        const auto query = FProvider->EntryPoints().SccQueryInfo;
        if (!query) {
            Unsupported();
            return TQZSCCQueryStatus{sfInvalid};
        }
        const TQZNamePointerList names(QStringList{name});
        std::vector<qint32> status = SccStatusBuffer();
        // A failed query gives sfInvalid and is not cached, so the next call asks again.
        if (!FProvider->SCCCheck(query(FContext, 1, names.Items(), status.data())))
            return TQZSCCQueryStatus{sfInvalid};
        FFileStatusCache.emplace(name, status[0]);
        return SCCStatusToQueryStatus(status[0]);
    } catch (const std::exception& error) {
        FProvider->SetLastError(QString::fromUtf8(error.what()));
        return TQZSCCQueryStatus{sfInvalid};
    }
}

bool TQZSCCProject::FileExistsOnServer(const QString& AFileName)
{
    const TQZSCCQueryStatus status = GetFileStatus(AFileName);
    return status.Contains(sfControlled) && !status.Contains(sfDeletedFromProject);
}

void TQZSCCProject::ClearFileStatusCache()
{
    FFileStatusCache.clear();
}

void TQZSCCProject::ClearFileStatusCacheEntry(const QString& AFileName)
{
    FFileStatusCache.erase(MakeFullFileName(AFileName));
}

void TQZSCCProject::FileWatchChanged(const QString& AFileName, quint32)
{
    // The kind of change is not looked at: any change drops the file's entry.
    ClearFileStatusCacheEntry(AFileName);
}

void TQZSCCProject::RemoveCacheEntries(const QStringList& AFiles)
{
    for (const QString& file : AFiles)
        FFileStatusCache.erase(file);
}

bool TQZSCCProject::BeginBatch()
{
    bool result = true;
    const auto begin = FProvider->EntryPoints().SccBeginBatch;
    // Only the outermost BeginBatch calls the provider, yet the count rises even when that call
    // fails, so every BeginBatch still needs its EndBatch.
    if (FBatchCount == 0 && begin)
        result = Guarded([&] { return FProvider->SCCCheck(begin(FContext)); });
    ++FBatchCount;
    return result;
}

bool TQZSCCProject::EndBatch()
{
    // The post-decrement lets only the call that takes the count from 1 to 0 end the provider's
    // batch: Begin, Begin, End, End calls begin at the first and end at the last.
    const int count = FBatchCount--;
    const auto end = FProvider->EntryPoints().SccEndBatch;
    if (count == 1 && end)
        return Guarded([&] { return FProvider->SCCCheck(end(FContext)); });
    return true;
}

void TQZSCCProject::SCCShowMessage(const QString& AText)
{
    FProvider->SCCShowMessage(AText);
}

bool TQZSCCProject::GetFilesOptimized(const QString& AFileDir)
{
    const TQZSCCOperationScope operation(*this);
    // Nested inside another operation, the qzpvPushOk vendor gets nothing done and success
    // reported.
    if (!operation.Outermost() && FProvider->ProviderVendor() == qzpvPushOk)
        return true;
    return Guarded([&] {
        const QString root = platform::fs::toSlashes(FUserDirectory);
        // The disk path of a name inside the project folder; provider names that climb out,
        // lie elsewhere or lead out through a symlink have none.
        const auto diskPath = [&root](const QString& AFullName) -> std::optional<QString> {
            if (!AFullName.startsWith(root + u'/', Qt::CaseInsensitive))
                return std::nullopt;
            return platform::fs::confinedJoin(root, AFullName.mid(root.size() + 1));
        };
        // The map keeps each full name once, case-insensitively and sorted, so the names and paths
        // lists built from it stay parallel.
        std::map<QString, QString, CaseInsensitiveLess> files;
        QStringList skipped;
        const auto take = [&](const QString& AFullName) {
            if (files.count(AFullName))
                return;
            if (const std::optional<QString> path = diskPath(AFullName))
                files.emplace(AFullName, *path);
            else if (!skipped.contains(AFullName))
                skipped << AFullName;
        };
        TQZSCCFileList provided;
        // The outcome of GetFileList is not checked; whatever it appended is still taken.
        GetFileList(AFileDir, provided);
        for (const TQZSCCFileEntry& entry : provided)
            take(platform::fs::toSlashes(entry.FileName));
        for (const QString& entry : SccSplitFileArgument(AFileDir)) {
            const QString full =
                MakeFullFileName(entry) + (IsSccSeparator(entry.back()) ? QStringLiteral("/") : QString());
            const qsizetype slash = full.lastIndexOf(u'/');
            const QString folder = full.left(slash);
            QString mask = full.mid(slash + 1);
            if (mask.isEmpty())
                mask = QStringLiteral("*.*");
            WalkScanDir(folder + u'/', mask, false,
                        [&](const TQZScanHit& AHit) { take(folder + u'/' + AHit.Name); });
        }

        QStringList names;
        QStringList paths;
        for (const auto& [name, path] : files) {
            names << name;
            paths << path;
        }
        std::vector<qint32> status;
        // Fresh statuses are asked for, and the buffer is cut to one entry per name so its indexes
        // match names in the removals below.
        bool ok = QueryStatusList(names, status, true);
        status.resize(std::size_t(names.size()));
        if (ok) {
            // Walking backwards keeps names, status and the unshortened paths aligned at every
            // index still to visit.
            for (qsizetype index = names.size() - 1; index >= 0; --index) {
                if (!SCCStatusToQueryStatus(status[std::size_t(index)]).Contains(sfDeletedFromProject))
                    continue;
                // A file deleted from the project is made writable, removed from disk and dropped
                // from the list.
                platform::fs::setReadOnly(paths[index], false);
                platform::fs::removeFile(paths[index]);
                names.removeAt(index);
                status.erase(status.begin() + index);
            }
            for (qsizetype index = names.size() - 1; index >= 0; --index) {
                // Files checked out by the current user are dropped so the get leaves their local
                // copies alone.
                if (SCCStatusToQueryStatus(status[std::size_t(index)]).Contains(sfCheckedOutByCurrentUser)) {
                    names.removeAt(index);
                    status.erase(status.begin() + index);
                }
            }
        }
        const auto enumChanged = FProvider->EntryPoints().SccEnumChangedFiles;
        // With the enumeration entry point only files the provider marks non-zero stay; without it
        // every remaining file is fetched.
        if (ok && enumChanged && !names.isEmpty()) {
            const TQZNamePointerList list(names);
            std::vector<qint32> changed = SccStatusBuffer();
            ok = FProvider->SCCCheck(
                enumChanged(FContext, FWinHandle, list.Count(), list.Items(), changed.data()));
            for (qsizetype index = names.size() - 1; ok && index >= 0; --index) {
                if (changed[std::size_t(index)] == 0)
                    names.removeAt(index);
            }
        }
        const auto get = FProvider->EntryPoints().SccGet;
        if (ok && !names.isEmpty()) {
            const TQZNamePointerList list(names);
            ok = get ? FProvider->SCCCheck(get(FContext, FWinHandle, list.Count(), list.Items(), 0, nullptr))
                     : Unsupported();
        }
        // Fetched files lose their cache entries so their new state is queried afresh.
        if (ok)
            RemoveCacheEntries(names);
        // Skipped names make the result false even when the get succeeded, with the list of them
        // as the last error.
        if (!skipped.isEmpty()) {
            FProvider->SetLastError(QStringLiteral("Names outside the project folder were skipped: %1")
                                        .arg(skipped.join(QStringLiteral("; "))));
            return false;
        }
        return ok;
    });
}
