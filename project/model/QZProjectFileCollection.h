/*
 * Holds the project-files entries of a project as TQZProjectFileItem objects keyed by href. It
 * builds on a named collection that reads and writes each key through TQZProjectFileItem::Href and
 * SetHref. Exact href lookups go through FHrefIndex. An entry keeps that index current by calling
 * HrefChanged from its own SetHref while it belongs to this collection. The host set with SetDAL
 * serves every entry, which reaches it through its GetDAL. The filtered searches and list builders
 * take a set of file types and pass over entries of other types.
 */
#pragma once

#include "core/QZSystemEnums.h"
#include "project/model/QZHrefIndex.h"
#include "project/model/QZProjectFileItem.h"
#include "project/xml/QZNamedCollection.h"

#include <QHash>
#include <QString>

class IQZProjectHost;

// The "project-files" element: every topic and baggage file of a project, by entries.
class TQZProjectFileCollection
    : public TQZNamedCollection<TQZProjectFileItem, &TQZProjectFileItem::Href, &TQZProjectFileItem::SetHref>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZProjectFileCollection"); }

    // The host the entries reach through their GetDAL; until SetDAL is called it stays null, and
    // the entries' host file lookups then return null.
    IQZProjectHost* DAL() const { return FDAL; }
    void SetDAL(IQZProjectHost* Value) { FDAL = Value; }

    TQZProjectFileItem* AddMatchedFile(const QString& AFileName, TQZProjectFileType AFileType,
                                       const QString& DefaultBuild);
    TQZProjectFileItem* AddFile(const QString& AFileName, TQZProjectFileType AFileType);
    TQZProjectFileItem* AddFileWithPath(const QString& AFileName, TQZProjectFileType AFileType,
                                        bool CreateWildcardedItem, const QString& DefaultBuild);
    // Both by the href index.
    TQZProjectFileItem* FindItem(const QString& AHRef) const override;
    int FindItemIndex(const QString& AHRef) const override;

    // Filtered searches: the first entry, in collection order, whose type is in AFilter.
    TQZProjectFileItem* FindExistingFile(const QString& AFileName, TQZProjectFileTypes AFilter);
    int FindExistingFileIndex(const QString& AFileName, TQZProjectFileTypes AFilter);
    TQZProjectFileItem* FindExistingName(const QString& AName, TQZProjectFileTypes AFilter,
                                         bool WithoutExtension);
    int FindExistingNameIndex(const QString& AName, TQZProjectFileTypes AFilter, bool WithoutExtension);
    TQZProjectFileItem* FindMatchingFile(const QString& AFileName, TQZProjectFileTypes AFilter) const;
    int FindMatchingFileIndex(const QString& AFileName, TQZProjectFileTypes AFilter) const;
    TQZProjectFileItem* FindMatchingName(const QString& AName, TQZProjectFileTypes AFilter,
                                         bool WithoutExtension) const;
    int FindMatchingNameIndex(const QString& AName, TQZProjectFileTypes AFilter, bool WithoutExtension) const;

    QString GetFullFileNameOfFileName(const QString& AFileName, TQZProjectFileTypes AFilter);
    int ItemCount(TQZProjectFileTypes AFilter) const;

    // Lists over all entries whose type is in AFilter.
    void AssignFileList(TAnsiStrings& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignFileList(delphi::TStrings& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignFileListW(TQZStringList& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignFileAndBuildListW(TQZStringList& AList, TQZProjectFileTypes AFilter, bool WithPath);
    void AssignKeyList(TAnsiStrings& AList, TQZProjectFileTypes AFilter);
    void AssignKeyList(delphi::TStrings& AList, TQZProjectFileTypes AFilter);
    void AssignKeyListW(TQZStringList& AList, TQZProjectFileTypes AFilter);
    void AssignKeyAndBuildListW(TQZStringList& AList, TQZProjectFileTypes AFilter);
    void AssignKeyListCount(TQZStringList& AList, TQZProjectFileTypes AFilter);
    void AssignTopicIDCounts(QHash<QString, qint32>& ADictionary, TQZProjectFileTypes AFilter);

    void LoadFileListToCache();
    void SortFiles();

    void MarkAsUnprocessed() override;
    void DeleteUnprocessed() override;
    void ClearChangedFlags() override;
    void FillXmlNode(TQZXMLSource* ACurSource);

protected:
    void Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action) override;

private:
    // Lets an entry's SetHref call the private HrefChanged with the href it had before the change.
    friend class TQZProjectFileItem;

    // Re-keys FHrefIndex for AItem, moving it from AOldHRef to the href the item now holds.
    void HrefChanged(TQZProjectFileItem* AItem, const QString& AOldHRef);
    template <class Match> int FindIndex(TQZProjectFileTypes AFilter, Match AMatch) const;

    IQZProjectHost* FDAL = nullptr;
    // Exact href lookup behind FindItem and FindItemIndex, kept in step by HrefChanged.
    TQZHrefIndex<TQZProjectFileItem> FHrefIndex;
};

// Both file types.
TQZProjectFileTypes AllProjectFileTypes();
