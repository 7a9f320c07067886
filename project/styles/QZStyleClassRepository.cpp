/*
 * Keeps a style class collection in step with a repository collection through each class's
 * repository mode. UpdateStyles copies repository classes in, CheckRemovedStyles lists bound
 * classes that the repository no longer has, and PerformActions carries out the chosen answers.
 * UnbindStyles returns every class to normal mode, and RemoveUnusedStyles deletes classes whose
 * template is unused and not locked.
 */
#include "project/styles/QZStyleClassCollection.h"

#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"

void TQZStyleClassCollection::UpdateStyles(const TQZStyleClassCollection& ASource, bool DoOverwrite)
{
    for (int index = 0; index < ASource.Count(); ++index) {
        const TQZStyleClassItem* source = ASource.GetItem(index);
        TQZStyleClassItem* item = Add(source->Name());
        // Without DoOverwrite, a class in overwritten mode keeps its own values; with it, every
        // source class is copied.
        if (!DoOverwrite && item->RepositoryMode() == qzscmOverwritten)
            continue;
        item->Assign(*source);
        // Set after Assign, so the class ends up bound to the repository whatever mode Assign left
        // in it.
        item->FRepositoryMode = qzscmRepository;
    }
}

void TQZStyleClassCollection::UnbindStyles()
{
    for (int index = 0; index < Count(); ++index)
        GetItem(index)->SetRepositoryMode(qzscmNormal);
}

bool TQZStyleClassCollection::CheckRemovedStyles(const TQZStyleClassCollection* ASource,
                                                 delphi::TStrings* AList, bool DoClearList)
{
    if (AList && DoClearList)
        AList->Clear();
    bool anyRemoved = false;
    for (int index = 0; index < Count(); ++index) {
        const TQZStyleClassItem* item = GetItem(index);
        if (item->RepositoryMode() == qzscmNormal)
            continue;
        // Normal classes are never listed, and a null ASource lists every bound class. Example: a
        // bound class "Note" missing from ASource adds the line "Note=remove".
        if (ASource && ASource->FindItem(item->Name()))
            continue;
        if (AList)
            AList->Add(item->Name() + QLatin1String("=remove"));
        anyRemoved = true;
    }
    return anyRemoved;
}

TQZStyleClassCollection::TChangedMode
TQZStyleClassCollection::PerformActions(const delphi::TStrings& AActions, bool ResetRemainingtyles)
{
    TChangedMode result = cmNone;
    for (int line = 0; line < AActions.Count(); ++line) {
        const QString name = AActions.Names(line);
        TQZStyleClassItem* item = FindItem(name);
        if (!item)
            continue;
        // The value "1" deletes the class and makes the result cmRemoved; any other value keeps
        // the class and unbinds it.
        if (AActions.ValueFromIndex(line) == u"1") {
            RemoveItem(name);
            result = cmRemoved;
        } else {
            item->SetRepositoryMode(qzscmNormal);
        }
    }
    if (ResetRemainingtyles)
        UnbindStyles();
    return result;
}

void TQZStyleClassCollection::RemoveUnusedStyles()
{
    // Runs backwards so that Delete does not shift classes not yet visited.
    for (int index = Count() - 1; index >= 0; --index) {
        const TQZStyleClassItem* item = GetItem(index);
        const TQZRVStyleTemplate* styleTemplate = item->StyleTemplateIfAny();
        if (!styleTemplate || styleTemplate->TempUsed() || item->ImportOptions().Contains(qzioStyleLocked))
            continue;
        CheckReadOnly();
        Delete(index);
    }
}
