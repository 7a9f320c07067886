/*
 * Implements the per-file build overrides of a project-files entry and the collection that holds
 * them, keyed by href. An override's SetHref tells its collection, which re-keys its href index
 * and sets FHasWildcards once any href holds '*' or '?'. FindMatching uses the index while no href
 * has wildcards and scans in collection order otherwise. A withdrawn override stays in the
 * collection; FillXmlNode leaves such items out, and ClearFileMods deletes them along with
 * overrides for files the folder no longer lists.
 */
#include "project/model/QZProjectFileMods.h"

#include "core/QZStrUtils.h"
#include "project/model/QZProjectFileItem.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

// The build DeleteBuildOfFileName gives an override in place of removing it, so the item stays in
// the collection.
const QString kDeletedFileModBuild = QStringLiteral("\tDEL\t");

bool HasWildcardChars(const QString& AText)
{
    // Either character counts, so "readme?.txt" counts as a mask too.
    return AText.contains(QLatin1Char('*')) || AText.contains(QLatin1Char('?'));
}

void TQZProjectFileModItem::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZProjectFileModItem*>(&Source);
    if (!source)
        return;
    SetHref(source->FHRef);
    SetBuild(source->FBuild);
}

void TQZProjectFileModItem::SetHref(const QString& Value)
{
    if (Value == FHRef)
        return;
    const QString oldHRef = FHRef;
    FHRef = Value;
    MarkSourceModified();
    if (auto* mods = static_cast<TQZProjectFileModCollection*>(Collection()))
        mods->HrefChanged(this, oldHRef);
}

void TQZProjectFileModItem::SetBuild(const QString& Value)
{
    if (Value == FBuild)
        return;
    FBuild = Value;
    MarkSourceModified();
}

TQZProjectFileModItem* TQZProjectFileModCollection::Add(const QString& AHRef)
{
    TQZProjectFileModItem* item = TQZNamedCollection::Add(AHRef);
    // A withdrawn item that Add returns gets an empty build, which the caller then replaces.
    if (item->IsDeleted())
        item->SetBuild(QString());
    return item;
}

TQZProjectFileModItem* TQZProjectFileModCollection::FindItem(const QString& AHRef) const
{
    return FHrefIndex.Find(*this, AHRef);
}

void TQZProjectFileModCollection::HrefChanged(TQZProjectFileModItem* AItem, const QString& AOldHRef)
{
    // This only ever sets the flag: an href losing its wildcards leaves it set, and FindMatching
    // then keeps scanning.
    if (HasWildcardChars(AItem->Href()))
        FHasWildcards = true;
    FHrefIndex.HrefChanged(AItem, AOldHRef, AItem->Href());
}

void TQZProjectFileModCollection::Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action)
{
    TQZCustomCollection::Notify(Item, Action);
    // Additions keep the href index; every other notification drops it.
    if (Action != TCollectionNotification::Added)
        FHrefIndex.Invalidate();
}

// A wildcard entry keeps the overrides of the files its folder holds; its
// listing is read first when it was never read, but not for an entry without
// overrides, where it would decide nothing.
void TQZProjectFileModCollection::ClearFileMods()
{
    if (Count() == 0)
        return;
    const bool wildcard = FFileItem && FFileItem->IsWildcard();
    if (wildcard)
        FFileItem->LoadFileListToCache(false);
    for (int i = Count() - 1; i >= 0; --i) {
        const TQZProjectFileModItem* item = GetItem(i);
        // For a mask entry, an override survives only when it is not withdrawn and the cached
        // listing holds its href; for a single-file entry every override is deleted.
        if (!wildcard || item->IsDeleted() || !FFileItem->CachedListContains(item->Href()))
            Delete(i);
    }
}

TQZProjectFileModItem* TQZProjectFileModCollection::FindMatching(const QString& AFileName,
                                                                 bool ASkipDeleted) const
{
    // Without wildcard hrefs only an exact lookup is made.
    if (!FHasWildcards) {
        TQZProjectFileModItem* item = FindItem(AFileName);
        return item && !(ASkipDeleted && item->IsDeleted()) ? item : nullptr;
    }
    for (int i = 0; i < Count(); ++i) {
        TQZProjectFileModItem* item = GetItem(i);
        if (ASkipDeleted && item->IsDeleted())
            continue;
        // The first override in collection order whose href matches wins: with "a*.png" before
        // "ab.png", the name "ab.png" gets "a*.png".
        if (MatchesWildcard(AFileName, item->Href(), false))
            return item;
    }
    return nullptr;
}

void TQZProjectFileModCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    for (int i = 0; i < Count(); ++i) {
        const TQZProjectFileModItem* item = GetItem(i);
        if (item->IsDeleted())
            continue;
        // An item without an XML source of its own is written through ACurSource.
        TQZXMLSource* source = item->XMLSource() ? item->XMLSource() : ACurSource;
        QZProcessXMLSource(ACurSource, source, xe::File);
        source->XMLWriter()->AddHtmlTagClose(
            xe::FileMod, {MakeAttribute(xa::Href, item->Href()), MakeAttribute(xa::Build, item->Build())},
            QString());
    }
}
