#pragma once

#include "project/model/QZHrefIndex.h"
#include "project/xml/QZNamedCollection.h"

#include <QHash>
#include <QString>

class TQZProjectFileItem;

// The build of an override that was removed: it stays in memory so that a
// later read does not bring the override back, but it is not written.
extern const QString kDeletedFileModBuild;

// A per-file build override inside a project-files entry.
class TQZProjectFileModItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZProjectFileModItem"); }
    void Assign(const delphi::TPersistent& Source) override;

    const QString& Href() const { return FHRef; }
    void SetHref(const QString& Value);
    const QString& Build() const { return FBuild; }
    void SetBuild(const QString& Value);
    bool IsDeleted() const { return FBuild == kDeletedFileModBuild; }

private:
    QString FHRef;
    QString FBuild;
};

class TQZProjectFileModCollection
    : public TQZNamedCollection<TQZProjectFileModItem, &TQZProjectFileModItem::Href,
                                &TQZProjectFileModItem::SetHref>
{
public:
    explicit TQZProjectFileModCollection(TQZProjectFileItem* AFileItem) : FFileItem(AFileItem) {}
    QString ClassName() const override { return QStringLiteral("TQZProjectFileModCollection"); }

    TQZProjectFileItem* FileItem() const { return FFileItem; }
    // The override of that href (a deleted one comes back with an empty build), else a new one.
    TQZProjectFileModItem* Add(const QString& AHRef) override;
    // By the href index.
    TQZProjectFileModItem* FindItem(const QString& AHRef) const override;
    void ClearFileMods();
    bool HasWildcards() const { return FHasWildcards; }
    // The first override, in collection order, whose href as a mask matches AFileName.
    TQZProjectFileModItem* FindMatching(const QString& AFileName, bool ASkipDeleted) const;
    void FillXmlNode(TQZXMLSource* ACurSource);

protected:
    void Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action) override;

private:
    friend class TQZProjectFileModItem;

    void HrefChanged(TQZProjectFileModItem* AItem, const QString& AOldHRef);

    TQZProjectFileItem* FFileItem;
    TQZHrefIndex<TQZProjectFileModItem> FHrefIndex;
    bool FHasWildcards = false;
};

bool HasWildcardChars(const QString& AText);
