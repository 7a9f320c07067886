#pragma once

#include "platform/scc/SccInterface.h"
#include "project/store/IQZVcsProvider.h"
#include "vcs/QZFileMonitorThread.h"
#include "vcs/QZSCCTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TQZSCCProvider;

// One file a provider lists, with its raw status.
struct TQZSCCFileEntry
{
    QString FileName;
    qint32 Status = 0;
};
using TQZSCCFileList = QList<TQZSCCFileEntry>;

// What the listing callback fills; an exception of Add stops the listing and is kept here,
// never thrown back through the provider.
struct TQZSCCListTarget
{
    std::function<void(const QString& AFileName, qint32 AStatus)> Add;
    std::exception_ptr Error;
};
// The provider calls these; they never let an exception out.
int32_t SCCPopulateListCallback(void* ACallerData, int32_t AAddKeep, int32_t AStatus,
                                const char* AFileName) noexcept;
int32_t SCCTextOutCallback(const char* AMessage, int32_t AKind) noexcept;

// One open provider project over one local folder. File arguments are one text, names one
// per line or separated by ";", each made a full name below UserDirectory; names reach the
// provider as UTF-8 with "/". A call naming more than QZSccMaxFiles files, or a folder,
// user, project or server longer than the provider's buffers, is refused with LastError.
class TQZSCCProject : public IQZVcsProject
{
public:
    TQZSCCProject(TQZSCCProvider* AProvider, const QString& ADirectory, const QString& AUser,
                  quintptr AWinHandle, void* AContext);
    ~TQZSCCProject() override;
    TQZSCCProject(const TQZSCCProject&) = delete;
    TQZSCCProject& operator=(const TQZSCCProject&) = delete;

    bool OpenProject(const QString& AServer, const QString& AProject, const QString& AUserName,
                     const QString& AComment) override;
    bool CloseProject();
    bool GetProjectPath(bool AllowNewProject);

    bool AddFiles(const QString& AFileDir, const QString& AComment) override;
    bool CheckInFiles(const QString& AFileDir, const QString& AComment) override;
    bool CheckoutFiles(const QString& AFileDir, const QString& AComment) override;
    bool UnCheckoutFiles(const QString& AFileDir) override;
    bool RemoveFiles(const QString& AFileDir, const QString& AComment) override;
    bool GetFiles(const QString& AFileDir);
    // Deletes the local copies of files deleted from the project (only inside
    // UserDirectory; other names are skipped and named in LastError), keeps checked-out
    // ones and gets the rest, below interface 1.3 without asking which changed.
    bool GetFilesOptimized(const QString& AFileDir) override;
    bool GetFileList(const QString& AFileDir, TQZSCCFileList& AList);
    bool CanCheckoutFiles(const QString& AFileDir);
    bool CanCheckinFiles(const QString& AFileDir);
    bool ShowDifferences(const QString& AFileName) override;
    bool ShowHistory(const QString& AFileNames) override;

    // Only sfInvalid when the provider cannot tell.
    TQZSCCQueryStatus GetFileStatus(const QString& AFileName) override;
    bool FileExistsOnServer(const QString& AFileName) override;
    void ClearFileStatusCache() override;
    void ClearFileStatusCacheEntry(const QString& AFileName) override;
    // The folder watch reports each changed file here; its status is asked again next time.
    void FileWatchChanged(const QString& AFileName, quint32 AMode);
    // Whether an open project watches its folder.
    bool FileWatchRunning() const { return FFileWatch && FFileWatch->Running(); }

    bool BeginBatch() override;
    bool EndBatch() override;
    bool InVCSOperation() const override { return FCallCounter > 0; }
    void SCCShowMessage(const QString& AText);

    // UserDirectory + "/" + the name unless it starts with UserDirectory (letter case
    // ignored); "\" becomes "/" and one trailing "/" goes.
    QString MakeFullFileName(const QString& AFileName) const;

    void* Context() const { return FContext; }
    QString UserDirectory() const { return FUserDirectory; }
    quintptr WinHandle() const { return FWinHandle; }
    QString Server() const override { return FServer; }
    void SetServer(const QString& AValue) override { FServer = AValue; }
    QString ProjectName() const { return FProjectName; }
    void SetProjectName(const QString& AValue) override { FProjectName = AValue; }
    QString UserName() const { return FUserName; }
    void SetUserName(const QString& AValue) override { FUserName = AValue; }
    TQZSCCProvider* Provider() const { return FProvider; }
    QString LastError() const override;
    QString LastInfo() const;

private:
    friend class TQZSCCOperationScope;
    struct CaseInsensitiveLess
    {
        bool operator()(const QString& a, const QString& b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };

    bool BeginOperation();
    void EndOperation();
    // Runs a provider call, turning an exception into false with its message in LastError.
    bool Guarded(const std::function<bool()>& ACall);
    QStringList FullFileNames(const QString& AFileDir) const;
    bool CheckFileCount(qsizetype ACount);
    bool FillBuffers(const QString& ALocalPath, const QString& AUser, const QString& AProjectName,
                     const QString& AServer);
    void ReadBuffers();
    bool QueryStatusList(const QStringList& AFiles, std::vector<qint32>& AStatus, bool AClearCache);
    bool RunOnFiles(const QString& AFileDir, bool AClearCache,
                    const std::function<qint32(int32_t, const char* const*)>& ACall);
    void RemoveCacheEntries(const QStringList& AFiles);
    bool Unsupported();
    // Watches every file below the mask's folder, names without a "." included; an overflow
    // forgets every cached status.
    void StartFileWatch(const QString& AMask);
    void StopFileWatch();

    std::array<char, QZSccLocalPathSize> FLocalPath{};
    std::array<char, QZSccUserSize> FUser{};
    std::array<char, QZSccProjectNameSize> FSccProjectName{};
    std::array<char, QZSccAuxPathSize> FSccAuxProjPath{};
    int FCallCounter = 0;
    int FBatchCount = 0;
    void* FContext = nullptr;
    QString FUserDirectory;
    QString FUserName;
    quintptr FWinHandle = 0;
    TQZSCCProvider* FProvider = nullptr;
    QString FProjectName;
    QString FServer;
    std::map<QString, qint32, CaseInsensitiveLess> FFileStatusCache;
    std::unique_ptr<TQZFileMonitorThread> FFileWatch;
};
