#pragma once

#include "project/model/IQZProjectHost.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/xml/QZXMLSourceEnvironment.h"

#include "core/QZFileInterfaces.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <map>

// A stored file held in memory by the fake project.
class FakeStoredFile : public IQZFile
{
public:
    // SetFileName changes this name, but the key under which FakeProjectHost::Files holds the file
    // does not change.
    explicit FakeStoredFile(const QString& AFileName) : FFileName(AFileName) {}

    // These are the bytes that the three stream methods read and write.
    QByteArray Content;
    // When this is false, GetDataStream and ReadDataStream return qzrcError.
    bool Readable = true;
    // This flag decides CanModify and StartModify. WriteDataStream does not check it.
    bool Modifiable = true;
    // GetWriteDenyReason returns this whatever Modifiable is.
    QString DenyReason;
    // SetFileStatus ignores its argument, so a test changes the status through this field.
    TQZFileStatus Status = qzfsOpened;
    // GetLastModified returns this, and WriteDataStream does not update it.
    delphi::TDateTime Modified = 0;

    QString GetFileName() const override { return FFileName; }
    void SetFileName(const QString& Value) override { FFileName = Value; }
    TQZFileStatus GetFileStatus() const override { return Status; }
    void SetFileStatus(TQZFileStatus) override {}
    // This stays false even after WriteDataStream has changed Content.
    bool GetModified() const override { return false; }
    void SetModified(bool) override {}
    // Both existence checks answer true for every file, including ones never written.
    bool GetFileExists() override { return true; }
    bool GetPhysicalFileExists() override { return true; }
    delphi::TDateTime GetLastModified() override { return Modified; }
    void SetLastModified(delphi::TDateTime) override {}
    TQZFileProperties GetFileProperties() const override { return {}; }
    void SetFileProperties(const TQZFileProperties&) override {}
    bool GetCheckChanged() const override { return false; }
    void SetCheckChanged(bool) override {}
    bool GetIsProjectFile() const override { return false; }
    void SetIsProjectFile(bool) override {}
    QString GetOldFileName() const override { return {}; }
    void SetOldFileName(const QString&) override {}
    QString GetNewFileName() const override { return {}; }
    void SetNewFileName(const QString&) override {}
    TQZSvnFileStatus GetSvnStatus() const override { return svnStatusNone; }
    void SetSvnStatus(TQZSvnFileStatus) override {}
    void UpdateFileProperties() override {}
    // Locking always succeeds, and FileIsLocked always answers false.
    TQZResultCode LockFile() override { return qzrcOk; }
    TQZResultCode UnlockFile() override { return qzrcOk; }
    bool FileIsLocked() override { return false; }
    bool SourceFileChanged() override { return false; }
    QString GetWriteDenyReason() override { return DenyReason; }
    TQZResultCode GetDataStream(std::unique_ptr<delphi::TStream>& AStream, TQZAccessReadMode AMode) override;
    TQZResultCode ReadDataStream(delphi::TStream& AStream, TQZAccessReadMode AMode) override;
    TQZResultCode WriteDataStream(delphi::TStream& AStream, delphi::TDateTime AModified) override;
    TQZResultCode DeleteFile() override { return qzrcOk; }
    TQZResultCode CanModify() override { return Modifiable ? qzrcOk : qzrcError; }
    TQZResultCode StartModify() override { return Modifiable ? qzrcOk : qzrcError; }
    TQZResultCode CommitFile() override { return qzrcOk; }
    TQZResultCode RevertChanges() override { return qzrcOk; }
    delphi::TMemoryStream& TemporaryData() override;
    delphi::TStrings& TemporaryVariables() override;
    void ReloadCheckSum(quint32) override {}
    // The checksum and the content hash are fixed at 0, whatever the content is.
    quint32 CheckSum() const override { return 0; }
    qint32 GetContentHash(qint32) override { return 0; }

private:
    QString FFileName;
    std::unique_ptr<delphi::TMemoryStream> FTemporaryData;
    std::unique_ptr<delphi::TStrings> FTemporaryVariables;
};

// A project in memory: its XML sources, its three sets of table-of-contents
// roots, stored files by name and merged child projects by name.
class FakeProjectHost : public IQZProjectHost
{
public:
    FakeProjectHost();
    ~FakeProjectHost() override;

    // This owns the XML sources. MainXMLSource and GetTOCXMLSource work through it.
    TQZXMLSourceEnvironment Environment{QStringLiteral("project.qzxp")};
    // The constructor creates the front element. TableOfContents, MainTOCOf, ResolveTopicRef and
    // ResolveTopicRefEx read front(), so this list must not be emptied.
    std::vector<std::unique_ptr<TQZTopicRef>> TOCList;
    std::vector<std::unique_ptr<TQZTopicRef>> CopyTOCList;
    // This stays null until a test sets it. MainTOCOf(qzrkTempTOC) returns it.
    std::unique_ptr<TQZTopicRef> TempTOC;
    // The keys are lower-cased names, and each file keeps its name in the original case.
    std::map<QString, std::unique_ptr<FakeStoredFile>> Files;
    // These pointers are not owned. ChildOf matches the keys without case and uses the key "FILE"
    // for hrefs without "::".
    std::map<QString, FakeProjectHost*> Children;
    // BeginUpdate and EndUpdate raise and lower this counter, so updates nest, and IsUpdating
    // holds while it is above zero.
    int UpdateCount = 0;
    bool ManualCheckOut = false;

    // Puts a topic file "topics/<id>.xml" with that content.
    FakeStoredFile* PutTopic(const QString& ATopicID, const QByteArray& AContent);
    // Holds one "name|build" entry for each call to AddMatchedFile.
    QStringList MatchedFiles;
    // Files that AddMatchedFile creates refuse changes with this reason when it is set.
    QString RefuseNewFiles;

    TQZDataAbstractionLayer* DAL() const override;
    void BeginUpdate() override { ++UpdateCount; }
    void EndUpdate() override { --UpdateCount; }
    bool IsUpdating() const override { return UpdateCount > 0; }
    TQZXMLSource* MainXMLSource() const override { return Environment.MainXMLSource(); }
    TQZXMLSource* GetTOCXMLSource() override;
    // This is the first entry of TOCList.
    TQZTopicRef* TableOfContents() const override { return TOCList.front().get(); }
    TQZTopicRef* MainTOCOf(TQZResolveKind AKind) const override;
    std::unique_ptr<TQZTopicRef> CreateTOCEntry(const QString& AName, TQZTopicInternalKind AKind) override;
    TQZTopicRef* AddTOCEntry(std::unique_ptr<TQZTopicRef> ARoot, TQZXmlProjectLoadMode ALoadMode) override;
    std::vector<TQZTopicRef*> MergedChildTOCs(TQZResolveKind AKind) override;
    TQZTopicRef* ResolveTopicRef(const QString& AHRef) override;
    TQZTopicRef* ResolveTopicRefEx(const QString& AHRef, TQZResolveKind AResolveKind) override;
    QString TopicIDToFileName(const QString& ATopicID) const override;
    IQZFile* FileGet(const QString& AFileName) override;
    IQZFile* GetTopicFile(const QString& ATopicID) override { return FileGet(TopicIDToFileName(ATopicID)); }
    bool TopicExists(const QString& ATopicID) override;
    void AddMatchedFile(const QString& AFileName, TQZProjectFileType AFileType,
                        const QString& ABuild) override;
    bool VCSManualCheckOut() const override { return ManualCheckOut; }

    // Project files, the topic info cache and version control.
    QString Name = QStringLiteral("project.qzxp");
    // FindTopic searches these entries for topic files, and ProjectFiles hands them out.
    TQZProjectFileCollection ProjectFileEntries;
    TQZTopicInfoCacheList TopicInfoCache;
    // ClearTopicInfoByFileName only records names here and leaves TopicInfoCache untouched.
    QStringList ClearedTopicInfo;
    // SupportsVCS, SvnIsOnline and TFSIsOnline return these flags as they are set.
    bool VCSSupported = false;
    bool SvnOnline = false;
    bool TFSOnline = false;
    // These answer the status queries by exact file name, without lower-casing.
    QMap<QString, TQZSCCQueryStatus> VCSStatuses;
    QMap<QString, TQZSvnFileStatus> SvnStatuses;
    QMap<QString, TQZTFSChangeTypes> TFSStatuses;
    // Each of the three status queries adds one, whether or not its map holds the name.
    int VCSQueries = 0;

    QString ProjectName() const override { return Name; }
    std::vector<TQZTopicRef*> TOCRoots() const override;
    TQZProjectFileItem* FindTopic(const QString& ATopicID) override;
    TQZProjectFileCollection& ProjectFiles() override { return ProjectFileEntries; }
    TQZTopicInfoCacheEntry* GetTopicInfoByTopicID(const QString& ATopicID, bool DoRefresh) override;
    void ClearTopicInfoByFileName(const QString& AFileName) override { ClearedTopicInfo.append(AFileName); }
    bool SupportsVCS() const override { return VCSSupported; }
    TQZSCCQueryStatus VCSStatus(const QString& AFileName) override;
    bool SvnIsOnline() const override { return SvnOnline; }
    TQZSvnFileStatus SvnStatus(const QString& AFileName) override;
    bool TFSIsOnline() const override { return TFSOnline; }
    TQZTFSChangeTypes TFSFileStatus(const QString& AFileName) override;

private:
    // Splits an href at "::" into a child name and a path.
    FakeProjectHost* ChildOf(const QString& AHRef, QString& APath) const;
};
