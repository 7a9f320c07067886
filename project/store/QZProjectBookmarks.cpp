/*
 * Deletes every bookmark with the given name from the project's list, then rebuilds the stored
 * "project.bookmarks" collection from what is left.
 */
#include "project/store/QZProjectBookmarks.h"

#include "core/QZFileInterfaces.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

void DeleteProjectBookmark(TQZDataAbstractionLayer& ADAL, const QString& AName)
{
    TQZStringList& bookmarks = ADAL.Project().Bookmarks();
    // Walking backwards keeps the indexes still to be checked valid after each Delete.
    for (int i = bookmarks.Count() - 1; i >= 0; --i) {
        if (bookmarks.Names(i).compare(AName, Qt::CaseInsensitive) == 0)
            bookmarks.Delete(i);
    }
    IQZPropertyItem* stored = ADAL.ProjectProperty(QStringLiteral("project.bookmarks"), true, qzdkCollection);
    // Clearing first keeps deleted names out of the stored collection; an empty list leaves it
    // empty.
    stored->Clear();
    for (int i = 0; i < bookmarks.Count(); ++i)
        stored->SetNamedValue(bookmarks.Names(i), bookmarks.ValueFromIndex(i));
}
