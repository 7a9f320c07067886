#pragma once

#include "core/QZStringList.h"
#include "core/QZSystemEnums.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/StringList.h"
#include "project/model/QZLazyLines.h"
#include "project/model/QZVersionControlTypes.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IQZFile;
class IQZProjectHost;
class TQZProjectFileItem;
class TQZTopicRef;
struct TQZTopicFacts;

// Where each topic stands in the tables of contents: the first topic node of
// each root, in list order. Built once for filling many entries.
class TQZTopicRefIndex
{
public:
    struct Hit
    {
        TQZTopicRef* Root;
        TQZTopicRef* Node;
    };

    explicit TQZTopicRefIndex(const std::vector<TQZTopicRef*>& ARoots);
    // Empty for a topic in no table of contents; valid while the index lives.
    const std::vector<Hit>& Find(const QString& ATopicID) const;

private:
    QHash<QString, std::vector<Hit>> FHits;
};

// What the views show about one topic of one project, evaluated on the first
// question and kept until it is cleared.
class TQZTopicInfoCacheEntry
{
public:
    // "project::topic" names the project without giving its store.
    explicit TQZTopicInfoCacheEntry(const QString& ATopicRef);
    ~TQZTopicInfoCacheEntry();
    TQZTopicInfoCacheEntry(const TQZTopicInfoCacheEntry&) = delete;
    TQZTopicInfoCacheEntry& operator=(const TQZTopicInfoCacheEntry&) = delete;
    // A project makes and frees one entry per topic, by the ten thousand.
    static void* operator new(std::size_t size);
    static void operator delete(void* entry, std::size_t size) noexcept;

    IQZProjectHost* GetDAL() const { return FDAL; }
    void SetDAL(IQZProjectHost* Value);
    const QString& DALName() const { return FDALName; }
    const QString& TopicName() const { return FTopicName; }
    TQZProjectFileItem* ProjectFile() const { return FProjectFile; }
    void SetProjectFile(TQZProjectFileItem* Value) { FProjectFile = Value; }
    bool IsInTOC() const { return FIsInTOC; }
    TQZTopicRef* TopicRef() const { return FTopicRef; }
    void SetTopicRef(TQZTopicRef* Value) { FTopicRef = Value; }
    const delphi::TStringList& TOCNames() const { return FTOCNames.Get(); }
    bool Evaluated() const { return FEvaluated; }

    // Free slots for callers.
    TQZTopicRef* TemporaryRef = nullptr;
    QString Build;
    bool Written = false;

    void EvaluateTopic();
    // The same, finding the topic's nodes through an index of the tables of contents.
    void EvaluateTopic(const TQZTopicRefIndex& AIndex);
    void ParseTopic(IQZFile& AFileItem);

    QString GetTopicTitle();
    void SetTopicTitle(const QString& Value) { FTopicTitle = Value; }
    QString GetTopicStatus();
    void SetTopicStatus(const QString& Value) { FTopicStatus = Value; }
    QString GetTopicClass();
    void SetTopicClass(const QString& Value) { FTopicClass = Value; }
    bool GetTopicExists();
    void SetTopicExists(bool Value) { FTopicExists = Value; }
    QString GetLastEditedBy();
    void SetLastEditedBy(const QString& Value) { FLastEditedBy = Value; }
    delphi::TDateTime GetLastModified();
    void SetLastModified(delphi::TDateTime Value) { FLastModified = Value; }
    quint32 GetFileSize();
    void SetFileSize(quint32 Value) { FFileSize = Value; }
    QString GetTOCNames() const;
    const TQZStringList& Keywords() const { return FKeywords.Get(); }
    const TQZStringList& AKeywords() const { return FAKeywords.Get(); }

    TQZSCCQueryStatus GetVCSStatus();
    void SetVCSStatus(TQZSCCQueryStatus Value);
    TQZSvnFileStatus GetSvnStatus();
    TQZTFSChangeTypes GetTFSChangeType();
    void SetTFSChangeType(TQZTFSChangeTypes Value);

    void Clear();
    void ClearVCSInfo();
    void ClearSvnInfo();
    void ClearTFSInfo();
    void Assign(const TQZTopicInfoCacheEntry* AItem);

private:
    friend class TQZTopicInfoCacheList;

    template <class FindNodes> void Evaluate(FindNodes AFindNodes);
    // All of an evaluation but reading the topic's file: nothing when there is nothing to
    // evaluate, else the file to read (null when the topic has none).
    template <class FindNodes>
    std::optional<IQZFile*> PrepareEvaluation(FindNodes AFindNodes,
                                              const std::function<IQZFile*()>& AGetFile);
    // The texts of the facts move into the entry.
    void TakeScan(TQZTopicFacts&& AFacts, IQZFile& AFileItem, qint64 ASize);
    void AddTOCName(TQZTopicRef* ARoot, TQZTopicRef* ANode);
    QString TopicFileName() const;

    bool FEvaluated = false;
    QString FTopicName;
    bool FIsInTOC = false;
    QString FDALName;
    IQZProjectHost* FDAL = nullptr;
    TQZTopicRef* FTopicRef = nullptr;
    QString FTopicTitle;
    QString FTopicStatus;
    QString FTopicClass;
    TQZProjectFileItem* FProjectFile = nullptr;
    quint32 FFileSize = 0;
    bool FTopicExists = false;
    TQZLazyLines<TQZStringList> FKeywords;
    TQZLazyLines<TQZStringList> FAKeywords;
    TQZSCCQueryStatus FVCSStatus;
    bool FVCSStatusEvaluated = false;
    TQZSvnFileStatus FSvnStatus = svnStatusUnversioned;
    bool FSvnStatusEvaluated = false;
    TQZTFSChangeTypes FTFSChangeType;
    bool FTFSChangeEvaluated = false;
    TQZLazyLines<delphi::TStringList> FTOCNames;
    QString FLastEditedBy;
    delphi::TDateTime FLastModified = 0;
};

// The entries of the topic info cache, sorted by "project::topic" without
// regard to case. The cache owns its entries; a line's object points at its
// entry, valid while the line stays in the list.
class TQZTopicInfoCacheList : public TQZStringList
{
public:
    TQZTopicInfoCacheList();
    ~TQZTopicInfoCacheList() override;
    QString ClassName() const override { return QStringLiteral("TQZTopicInfoCacheList"); }

    static QString EntryKey(const QString& AName, const IQZProjectHost* ADAL);

    // Null when the key is already present.
    TQZTopicInfoCacheEntry* AddEntry(const QString& AName, IQZProjectHost* ADAL);
    TQZTopicInfoCacheEntry* FindEntry(const QString& AName, const IQZProjectHost* ADAL) const;
    void RemoveEntry(const QString& AName, const IQZProjectHost* ADAL);
    // The entry moves to the new name's key; null when the old name has none.
    TQZTopicInfoCacheEntry* RenameEntry(const QString& AName, const QString& ANewName, IQZProjectHost* ADAL);
    TQZTopicInfoCacheEntry* AddClone(const TQZTopicInfoCacheEntry* AEntry);
    TQZTopicInfoCacheEntry* GetItem(int Index) const;
    void SetItem(int Index, const TQZTopicInfoCacheEntry* Value);
    TQZTopicInfoCacheEntry* GetNamedItem(const QString& AName) const;
    void SetNamedItem(const QString& AName, const TQZTopicInfoCacheEntry* AItem);
    // The entries a bulk fill added.
    struct TAddedEntries
    {
        // By case-folded topic ID.
        QHash<QString, TQZTopicInfoCacheEntry*> ByFoldedID;
        // For each topic ID given, in order: the entry added under its case-folded ID, if any.
        std::vector<TQZTopicInfoCacheEntry*> ByIndex;
    };
    // Adds and evaluates an entry for every topic ID that has none yet, with
    // one index of the tables of contents for all of them.
    TAddedEntries AddEvaluatedEntries(const QStringList& ATopicIDs, IQZProjectHost* ADAL);

    void Delete(int Index) override;
    void Clear() override;

private:
    TQZTopicInfoCacheEntry* Own(std::unique_ptr<TQZTopicInfoCacheEntry> AEntry);
    // AFileNames: the stored file of each entry, null where its project file names it.
    static void
    EvaluateBatch(const std::vector<std::pair<QString, std::unique_ptr<TQZTopicInfoCacheEntry>>>& AEntries,
                  const std::vector<QString>& AFileNames, const TQZTopicRefIndex& AIndex,
                  IQZProjectHost& ADAL);

    std::vector<std::unique_ptr<TQZTopicInfoCacheEntry>> FEntries;
};
