#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform::svn {

// libsvn's node kinds.
enum TSvnNodeKind : int
{
    svnNodeNone,
    svnNodeFile,
    svnNodeDir,
    svnNodeUnknown,
    svnNodeSymlink,
};

// One notification of a running operation, in libsvn's numbering.
struct TSvnNotification
{
    QString Path;
    QString MimeType;
    int Action = 0;
    int NodeKind = svnNodeNone;
    int ContentState = 0;
    int PropState = 0;
    qint64 Revision = -1;
};

// The files of a conflict, full paths; empty where the working copy names none.
struct TSvnConflictFileNames
{
    QString Working;
    QString TheirsNew;
    QString BaseOld;
};

// The status of one working-copy item. TextStatus is the item's working-copy status kind
// (libsvn's svn_wc_status_kind numbering).
struct TSvnStatusEntry
{
    QString Path;
    int NodeKind = svnNodeNone;
    int TextStatus = 0;
    qint64 CommittedRevision = -1;
    TSvnConflictFileNames Conflict;
};

// A conflict met by an update, as libsvn describes it.
struct TSvnConflict
{
    bool IsText = false;
    int NodeKind = svnNodeNone;
    QString Path;
    QString MyFile;
    QString TheirFile;
    QString BaseFile;
    QString MergedFile;
};

// The answer to a conflict: Choice in libsvn's svn_wc_conflict_choice_t numbering (postpone
// unless changed); Abort stops the whole operation with ESvnCancelled.
struct TSvnConflictResolution
{
    int Choice = 0;
    QString ResultFile;
    bool Abort = false;
};

struct TSvnServerCertificate
{
    QString Hostname;
    QString Fingerprint;
    QString ValidFrom;
    QString ValidUntil;
    QString IssuerName;
};

// The answers a prompt hands back; a handler returns false to cancel.
struct TSvnPromptEvents
{
    std::function<bool(const QString& ARealm, QString& AUserName, QString& APassword, bool& ASave)> OnLogin;
    std::function<bool(const QString& ARealm, QString& AUserName, bool& ASave)> OnUserName;
    std::function<bool(const QString& ARealm, const TSvnServerCertificate& ACertificate, quint32 AFailures,
                       bool& ASave)>
        OnSSLServerTrust;
    std::function<bool(const QString& ARealm, QString& ACertFileName, bool& ASave)> OnSSLClientCert;
    std::function<bool(const QString& ARealm, QString& APassword, bool& ASave)> OnSSLClientPassword;
};

// A Subversion client over libsvn. Paths are full local paths (either separator) or URLs;
// every operation throws ESvnError with Subversion's message when it fails. One operation
// at a time; the prompts and call-backs run on the thread of the operation.
class TSvnClient
{
public:
    // AConfigDir holds libsvn's configuration, written so that libsvn keeps no password;
    // empty means lingrove's own folder under the user's configuration location.
    explicit TSvnClient(const QString& AConfigDir = QString());
    ~TSvnClient();
    TSvnClient(const TSvnClient&) = delete;
    TSvnClient& operator=(const TSvnClient&) = delete;

    static QString DefaultConfigDir();
    QString ConfigDir() const;

    TSvnPromptEvents Prompts;
    std::function<void(const TSvnNotification&)> OnNotify;
    std::function<void(const TSvnConflict&, TSvnConflictResolution&)> OnConflict;

    bool IsPathVersioned(const QString& APath);
    // The repository URL of a working-copy path.
    QString RepositoryUrl(const QString& APath);
    qint64 HeadRevision(const QString& AUrl);

    void Add(const QString& APath, bool ARecurse);
    void Delete(const QStringList& APaths, bool AForce, bool AKeepLocal);
    void Revert(const QStringList& APaths, bool ARecurse);
    // The new revision; -1 when nothing was committed.
    qint64 Commit(const QStringList& APaths, const QString& ALogMessage, bool ARecurse,
                  bool AKeepLocks = false);
    void Update(const QStringList& APaths, bool ARecurse, bool AIgnoreExternals = false);
    // AKeepObstructions: files already in ADestPath become the working files.
    qint64 Checkout(const QString& AUrl, const QString& ADestPath, bool ARecurse = true,
                    bool AIgnoreExternals = false, bool AKeepObstructions = false);
    void Import(const QString& APath, const QString& AUrl, const QString& ALogMessage, bool ARecurse = true);
    void Lock(const QStringList& APaths, const QString& AComment, bool ASteal);
    void Unlock(const QStringList& APaths, bool ABreak);
    void Resolve(const QString& APath, int AChoice, bool ARecurse);
    // Every item under APath (all, not only the changed ones), with the server's news when
    // AServer is set.
    void Status(const QString& APath, bool ARecurse, bool AServer,
                const std::function<void(const TSvnStatusEntry&)>& AReceiver);
    // The entries below AUrl at the head revision: their "/"-separated paths and kinds.
    void List(const QString& AUrl, bool ARecurse,
              const std::function<void(const QString& APath, int ANodeKind)>& AReceiver);
    TSvnConflictFileNames ConflictFiles(const QString& APath);

    // The libsvn side; defined in the sources.
    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace platform::svn
