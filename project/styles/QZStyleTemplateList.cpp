/*
 * Keeps ownership of the style template objects of a string list: each path that drops or replaces
 * an object deletes it. The destructor's call to Clear runs this class's version.
 */
#include "project/styles/QZStyleTemplateList.h"

#include "project/styles/QZRVStyleTemplate.h"

#include <QSet>

TQZStyleTemplateList::~TQZStyleTemplateList()
{
    Clear();
}

void TQZStyleTemplateList::Assign(const delphi::TPersistent& Source)
{
    if (&Source == this)
        return;
    // Objects are nulled through the base PutObject, so this class's overrides delete nothing if
    // the base Assign reaches them. Objects still in the list afterwards are kept, and the rest
    // are deleted.
    QSet<TQZRVStyleTemplate*> held;
    for (int index = 0; index < Count(); ++index) {
        held.insert(StyleTemplate(index));
        delphi::TStringList::PutObject(index, nullptr);
    }
    delphi::TStringList::Assign(Source);
    for (int index = 0; index < Count(); ++index)
        held.remove(StyleTemplate(index));
    qDeleteAll(held);
}

void TQZStyleTemplateList::Clear()
{
    for (int index = 0; index < Count(); ++index)
        delete StyleTemplate(index);
    delphi::TStringList::Clear();
}

void TQZStyleTemplateList::Delete(int Index)
{
    TQZRVStyleTemplate* styleTemplate = StyleTemplate(Index);
    // The object is fetched before the line goes, because its index is no longer valid afterwards.
    delphi::TStringList::Delete(Index);
    delete styleTemplate;
}

void TQZStyleTemplateList::PutObject(int Index, void* AObject)
{
    TQZRVStyleTemplate* old = StyleTemplate(Index);
    delphi::TStringList::PutObject(Index, AObject);
    // Putting back the object already held keeps it alive.
    if (old != AObject)
        delete old;
}

TQZRVStyleTemplate* TQZStyleTemplateList::StyleTemplate(int Index) const
{
    return static_cast<TQZRVStyleTemplate*>(Objects(Index));
}
