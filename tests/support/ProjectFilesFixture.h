/*
 * Builds a project-file collection for tests and fakes the file-access hub of its XML source. The
 * read-list handler answers from folders, keyed by mask, and counts every call in readCount. The
 * notification handler keeps the message text of simple status notifications only. The constructor
 * wires the collection to that source and to the fake host as its DAL. AddEntry then adds entries
 * by href with a type and a build.
 */
#pragma once

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/xml/QZXMLSource.h"
#include "tests/support/FakeProjectHost.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

// A project-files collection whose hub lists folders from a map of mask to
// file names and records its status notifications.
class ProjectFilesFixture : public testing::Test
{
protected:
    ProjectFilesFixture()
    {
        TQZFileAccess& hub = source.FileAccess();
        hub.SetOnFileAccessReadList([this](const QString& mask, TQZStringList& list) {
            ++readCount;
            // readCount also counts calls for unknown masks, so a test can see that a folder was
            // asked for even when listing it failed with qzrcError.
            if (!folders.contains(mask))
                return qzrcError;
            for (const QString& name : folders.value(mask))
                list.Add(name);
            return qzrcOk;
        });
        hub.SetOnFileNotification([this](TQZNotificationType type, const TQZNotificationParams& params) {
            if (type == qzntSimpleStatus)
                statusTexts << params.MessageText;
            return TQZNotificationResult();
        });
        files.SetXMLSource(&source);
        files.SetDAL(&host);
    }

    TQZProjectFileItem* AddEntry(const QString& href, TQZProjectFileType type, const QString& build = "ALL")
    {
        TQZProjectFileItem* entry = files.Add(href);
        entry->SetFileType(type);
        // Without a build argument the entry gets "ALL".
        entry->SetBuild(build);
        return entry;
    }

    TQZXMLSource source{"project.xml", "project.xml", ""};
    FakeProjectHost host;
    // A reference into host, which is declared just above and so is constructed before this member
    // binds to it.
    TQZProjectFileCollection& files = host.ProjectFileEntries;
    QMap<QString, QStringList> folders;
    QStringList statusTexts;
    int readCount = 0;
};
