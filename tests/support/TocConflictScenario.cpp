/*
 * Builds the two sides of the table-of-contents conflict. MoveLocally changes the open project's
 * tree in memory and marks the project modified without saving it. SaveOtherUsersVersion writes a
 * map file in which the same topic sits under another parent, with a modification time ahead of
 * now. The local side is meant to be applied to a store whose project was already read, before the
 * other version is written.
 */
#include "tests/support/TocConflictScenario.h"

#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QDateTime>
#include <QFileInfo>

namespace toc_conflict {

void MoveLocally(TQZDataAbstractionLayer& AStore)
{
    // Both kMovedID and kLocalParentID must be in the loaded table of contents; the lookups are
    // used without a check.
    TQZTopicRef* toc = AStore.Project().TableOfContents();
    TQZTopicRef* moved = toc->FindID(kMovedID);
    TQZTopicRef* owner = moved->OwnedBy();
    // The moved entry and its old owner get their change marks while the entry still sits under
    // that owner.
    moved->ChangedByUser(qzctSelfMoved);
    owner->ChangedByUser(qzctChildMoved);
    // Extract hands over the entry, and BindChildTopicRef takes it at Count(), after the parent's
    // last child.
    std::unique_ptr<TQZTopicRef> detached = owner->Extract(moved);
    TQZTopicRef* parent = toc->FindID(kLocalParentID);
    parent->BindChildTopicRef(std::move(detached), parent->Count(), nullptr);
    parent->ChangedByUser(qzctChildAdded);
    // Leaves the project dirty, so the local move counts as an unsaved change.
    AStore.ProjectModify(true);
}

bool SaveOtherUsersVersion(const QString& AProjectFile)
{
    // For a project file "/work/manual" this gives "/work/Maps/table_of_contents.xml".
    const QString file = QFileInfo(AProjectFile).path() + QStringLiteral("/Maps/table_of_contents.xml");
    // In this version topic 1005 sits under 1006, while 1002 keeps only 1003 and 1004.
    const QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map xmlns:xi="http://www.w3.org/2001/XInclude" defaulttopic="intro">
  <topicref type="topic" id="1001" modified="2024-05-06" icon="0" href="intro">
    <caption translate="true">Willkommen</caption>
  </topicref>
  <topicref type="topic" id="1002" modified="2024-05-06" icon="1" href="install">
    <caption translate="true">Erste Schritte</caption>
    <topicref type="topic" id="1003" modified="2024-05-20" icon="0" href="install">
      <caption translate="true">Installation</caption>
    </topicref>
    <topicref type="topic" id="1004" modified="2024-05-06" icon="0" href="quickstart">
      <caption translate="true">Schnellstart</caption>
    </topicref>
  </topicref>
  <topicref type="topic" id="1006" modified="2024-05-06" icon="0" href="troubleshooting">
    <caption translate="true">Fehlerbehebung</caption>
    <topicref type="topic" id="1005" modified="2024-06-10" icon="0" href="settings">
      <caption translate="true">Einstellungen</caption>
    </topicref>
  </topicref>
  <topicref type="topic" id="1008" modified="2024-05-06" icon="0" href="release_notes">
    <caption translate="true">Release notes</caption>
  </topicref>
  <topicref type="topic" id="1009" modified="2024-05-21" icon="0" href="glossar">
    <caption translate="true">Glossar</caption>
  </topicref>
</map>)";
    // A minute ahead of now makes the file newer than the project's read. If the write fails,
    // setLastModified is never tried and the result is false.
    return platform::fs::writeFile(file, text) &&
           platform::fs::setLastModified(file, QDateTime::currentDateTime().addSecs(60));
}

} // namespace toc_conflict
