#pragma once

#include <QString>

class TQZDataAbstractionLayer;

// A version conflict of the table of contents of the translation "manual_de" of the
// demonstration projects: the user moved "Einstellungen" below "Erste Schritte" and has not
// saved, while another user moved it below "Fehlerbehebung" and saved.
namespace toc_conflict {

constexpr qint64 kMovedID = 1005;
constexpr qint64 kLocalParentID = 1002;
constexpr qint64 kMainParentID = 1006;

// The local move, as a drag in the tree makes it.
void MoveLocally(TQZDataAbstractionLayer& AStore);
// The other user's "Maps/table_of_contents.xml" beside the project file, written later than
// the project was read; false when it cannot be written.
bool SaveOtherUsersVersion(const QString& AProjectFile);

} // namespace toc_conflict
