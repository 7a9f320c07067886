#pragma once

#include "session/TocConflictTree.h"

#include <QString>

class TQZDataAbstractionLayer;
class TQZTopicRef;

// The resolution of one table of contents that a re-read found changed on disk while it had
// unsaved local changes: the local version (Tree1, a working copy merged with the disk
// version) against the main version read from disk (Tree2), the rows the user restores to
// the main version, and the local tree written back into the project.
class TTocConflicts
{
public:
    explicit TTocConflicts(TQZDataAbstractionLayer& ADAL);
    // Frees a working copy that is still there.
    ~TTocConflicts();
    TTocConflicts(const TTocConflicts&) = delete;
    TTocConflicts& operator=(const TTocConflicts&) = delete;

    TQZDataAbstractionLayer& DAL() const { return FDAL; }
    // The title of the table of contents being resolved.
    const QString& Title() const { return FTitle; }
    // The local version cannot be written back.
    bool LocalReadOnly() const;

    void InitializeTempCopy(qint64 AID);
    void LoadCompareTOC(bool ADoAutoMerge, qint64 AIDOfTOC, bool DoCompareTrees);
    // Without conflicts and with DoCopyOnNoConflicts the merged structure goes into the
    // project at once.
    bool GetHasConflicts(bool DoCopyOnNoConflicts, qint64 AIDOfTOC);

    // A row of the main tree together with its children.
    void Restore(TTocConflictRow* ARow);
    // Every marked row of the main tree.
    void RestoreAll();
    // The local tree becomes the structure of the project's table of contents.
    void ApplyLocalTree();

    TTocConflictTree Tree1;
    TTocConflictTree Tree2;

private:
    void Rebuild(TQZTopicRef& AParent, const TTocConflictRow& ARow, TQZTopicRef& AReuseOwner);
    void ApplyStructure(TQZTopicRef* ATarget);

    TQZDataAbstractionLayer& FDAL;
    qint64 FTOCID = 0;
    QString FTitle;
};
