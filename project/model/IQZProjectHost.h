#pragma once

#include "core/QZSystemEnums.h"
#include "project/model/QZReadAheadScope.h"
#include "project/model/QZTopicRefTypes.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class IQZFile;
class TQZXMLSource;
class TQZTopicRef;
class TQZDataAbstractionLayer;
class TQZProjectFileItem;
class TQZProjectFileCollection;
class TQZTopicInfoCacheEntry;

// What the project-model collections need from the project descriptor and its
// store. The descriptor implements it; the collections never see the store's
// class, so they stay below it.
class IQZProjectHost
{
public:
    virtual ~IQZProjectHost() = default;

    // The store the descriptor works on; the collections only keep the pointer.
    virtual TQZDataAbstractionLayer* DAL() const = 0;
    // A reader brackets its work so that what it adds is not taken for user changes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual bool IsUpdating() const = 0;

    // The project file's own source.
    virtual TQZXMLSource* MainXMLSource() const = 0;
    // The source "Maps/table_of_contents.xml", created on first request.
    virtual TQZXMLSource* GetTOCXMLSource() = 0;

    // Tables of contents: the main one, and the first root of each set of roots.
    virtual TQZTopicRef* TableOfContents() const = 0;
    virtual TQZTopicRef* MainTOCOf(TQZResolveKind AKind) const = 0;
    // A new root bound to this project, not yet in any list.
    virtual std::unique_ptr<TQZTopicRef> CreateTOCEntry(const QString& AName, TQZTopicInternalKind AKind) = 0;
    // Appends ARoot to the project's list (qzlmDefault) or to the re-read copy's list.
    virtual TQZTopicRef* AddTOCEntry(std::unique_ptr<TQZTopicRef> ARoot, TQZXmlProjectLoadMode ALoadMode) = 0;
    // The main roots of merged child projects whose stores are open, in the set AKind names.
    virtual std::vector<TQZTopicRef*> MergedChildTOCs(TQZResolveKind AKind) = 0;

    // Navigation references: "child::title-or-name".
    virtual TQZTopicRef* ResolveTopicRef(const QString& AHRef) = 0;
    virtual TQZTopicRef* ResolveTopicRefEx(const QString& AHRef, TQZResolveKind AResolveKind) = 0;

    // Stored files.
    virtual QString TopicIDToFileName(const QString& ATopicID) const = 0;
    virtual IQZFile* FileGet(const QString& AFileName) = 0;
    virtual IQZFile* GetTopicFile(const QString& ATopicID) = 0;
    virtual bool TopicExists(const QString& ATopicID) = 0;
    virtual void AddMatchedFile(const QString& AFileName, TQZProjectFileType AFileType,
                                const QString& ABuild) = 0;
    // Lets the store read the files ahead that the caller reads next, in this order; null
    // where it does not.
    virtual std::unique_ptr<TQZReadAheadScope> ReadAhead(const QStringList& AFileNames)
    {
        Q_UNUSED(AFileNames);
        return nullptr;
    }

    // Whether the store works with manual check-out under version control.
    virtual bool VCSManualCheckOut() const = 0;

    // Project files and the topic info cache.
    virtual QString ProjectName() const = 0;
    virtual std::vector<TQZTopicRef*> TOCRoots() const = 0;
    // The topic entry whose listing holds the topic's file (NameExistsInFileList without extension).
    virtual TQZProjectFileItem* FindTopic(const QString& ATopicID) = 0;
    virtual TQZProjectFileCollection& ProjectFiles() = 0;
    // The cached facts of a topic of this project; null when the project keeps no cache.
    virtual TQZTopicInfoCacheEntry* GetTopicInfoByTopicID(const QString& ATopicID, bool DoRefresh) = 0;
    virtual void ClearTopicInfoByFileName(const QString& AFileName) = 0;

    // Version-control state of one stored file.
    virtual bool SupportsVCS() const = 0;
    virtual TQZSCCQueryStatus VCSStatus(const QString& AFileName) = 0;
    virtual bool SvnIsOnline() const = 0;
    virtual TQZSvnFileStatus SvnStatus(const QString& AFileName) = 0;
    virtual bool TFSIsOnline() const = 0;
    virtual TQZTFSChangeTypes TFSFileStatus(const QString& AFileName) = 0;
};
