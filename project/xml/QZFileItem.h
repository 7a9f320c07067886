/*
 * Declares the file item: inline accessors for plain state, and the operations that reach the
 * store through the bound XML source's file access. The owning list, the source and the
 * environment are friends so that only they bind an item to a source. Copying is deleted since
 * lists and indexes hold items by address.
 */
#pragma once

#include "core/QZFileInterfaces.h"

#include <cstddef>
#include <memory>

namespace delphi {
class TStringList;
}

class TQZXMLSource;
class TQZFileAccess;

// One stored file of a project, reached through the hub of the XML source
// whose file list owns it.
class TQZFileItem : public IQZFile
{
public:
    explicit TQZFileItem(const QString& AFileName);
    ~TQZFileItem() override;
    TQZFileItem(const TQZFileItem&) = delete;
    TQZFileItem& operator=(const TQZFileItem&) = delete;
    // A project makes and frees one item per stored file, by the ten thousand.
    static void* operator new(std::size_t size);
    static void operator delete(void* item, std::size_t size) noexcept;

    QString GetFileName() const override { return FFileName; }
    void SetFileName(const QString& Value) override;
    TQZFileStatus GetFileStatus() const override { return FFileStatus; }
    void SetFileStatus(TQZFileStatus Value) override { FFileStatus = Value; }
    bool GetModified() const override { return FModified; }
    void SetModified(bool Value) override;
    bool GetFileExists() override;
    bool GetPhysicalFileExists() override;
    delphi::TDateTime GetLastModified() override;
    void SetLastModified(delphi::TDateTime Value) override { FLastModified = Value; }
    TQZFileProperties GetFileProperties() const override { return FFileProperties; }
    void SetFileProperties(const TQZFileProperties& Value) override { FFileProperties = Value; }
    bool GetCheckChanged() const override { return FCheckChanged; }
    void SetCheckChanged(bool Value) override { FCheckChanged = Value; }
    bool GetIsProjectFile() const override { return FIsProjectFile; }
    void SetIsProjectFile(bool Value) override { FIsProjectFile = Value; }
    QString GetOldFileName() const override { return FTempOldFileName; }
    void SetOldFileName(const QString& Value) override { FTempOldFileName = Value; }
    QString GetNewFileName() const override { return FTempNewFileName; }
    void SetNewFileName(const QString& Value) override { FTempNewFileName = Value; }
    TQZSvnFileStatus GetSvnStatus() const override { return FSvnStatus; }
    void SetSvnStatus(TQZSvnFileStatus Value) override { FSvnStatus = Value; }
    void UpdateFileProperties() override;
    TQZResultCode LockFile() override;
    TQZResultCode UnlockFile() override;
    bool FileIsLocked() override;
    bool SourceFileChanged() override;
    QString GetWriteDenyReason() override;
    TQZResultCode GetDataStream(std::unique_ptr<delphi::TStream>& AStream, TQZAccessReadMode AMode) override;
    TQZResultCode ReadDataStream(delphi::TStream& AStream, TQZAccessReadMode AMode) override;
    TQZResultCode WriteDataStream(delphi::TStream& AStream, delphi::TDateTime AModified) override;
    TQZResultCode DeleteFile() override;
    TQZResultCode CanModify() override;
    TQZResultCode StartModify() override;
    TQZResultCode CommitFile() override;
    TQZResultCode RevertChanges() override;
    delphi::TMemoryStream& TemporaryData() override;
    delphi::TStrings& TemporaryVariables() override;
    void ReloadCheckSum(quint32 ThisCheckSum) override;
    quint32 CheckSum() const override { return FFileCheckSum; }
    qint32 GetContentHash(qint32 ASalt) override;

    // Sets the baseline directly, without asking the store.
    void SetCheckSum(quint32 Value) { FFileCheckSum = Value; }
    // Like GetPhysicalFileExists, but asserts rather than returning false when unbound.
    bool SourceFileAvailable();
    // Removes the item from its XML source's list, which frees it.
    void DeleteSelf();

    TQZFileType FileType() const { return FFileType; }
    void SetFileType(TQZFileType Value) { FFileType = Value; }
    QString ExtractedFileName() const;
    TQZXMLSource* XMLSource() const { return FXMLSource; }

private:
    // These bind and unbind items through the private SetXMLSource.
    friend class TQZFileList;
    friend class TQZXMLSource;
    friend class TQZXMLSourceEnvironment;

    // Set and cleared by the owning list; binding runs UpdateFileProperties.
    void SetXMLSource(TQZXMLSource* Value);
    TQZFileAccess& Access(); // asserts that the item belongs to a source
    delphi::Variant FileInfo(TQZFileInfoType AInfo);
    void Rename(const QString& Value);

    QString FFileName;
    TQZFileStatus FFileStatus = qzfsClosed;
    TQZFileType FFileType = qzftContent;
    bool FModified = false;
    // Not owned; null while the item is in no list bound to an environment.
    TQZXMLSource* FXMLSource = nullptr;
    // 0 means no time was set; GetLastModified then falls back to FFileProperties.
    delphi::TDateTime FLastModified = 0;
    // Set by LockFile and StartModify; cleared only through SetCheckChanged.
    bool FCheckChanged = false;
    TQZSvnFileStatus FSvnStatus = svnStatusNone;
    // Cache of the store's properties, refreshed by UpdateFileProperties on binding, renaming and
    // writing.
    TQZFileProperties FFileProperties;
    // The checksum SourceFileChanged compares the store's current one against.
    quint32 FFileCheckSum = 0;
    bool FIsProjectFile = false;
    // Made lazily by TemporaryData and TemporaryVariables, and freed with the item.
    std::unique_ptr<delphi::TMemoryStream> FTempData;
    std::unique_ptr<delphi::TStringList> FTempVariables;
    // Only kept for callers; nothing in the item reads them.
    QString FTempOldFileName;
    QString FTempNewFileName;
};
