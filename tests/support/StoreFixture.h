#pragma once

#include "core/QZSystemEnums.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TQZXmlDAL;

// Copies of a small project, as a folder and as an archive, in a temporary
// folder, with the registry and the rescue copies moved there too.
class StoreFixture : public testing::Test
{
protected:
    StoreFixture();
    ~StoreFixture() override;

    QString Root() const { return FRoot.path(); }
    // A new copy each call; the project file's full name.
    QString FolderProject();
    QString CompressedProject();
    // A new copy of a folder below the test data; the copy's folder with a trailing "/".
    QString CopyOfFixture(const QString& AFolder);

    static QByteArray FixtureBytes(const QString& AName);
    static QByteArray FixtureTopic(const QString& AName) { return FixtureBytes("topics/" + AName); }

    // Through the store.
    static TQZResultCode WriteTopic(TQZXmlDAL& AStore, const QString& AName, const QByteArray& AData);
    static QByteArray ReadTopic(TQZXmlDAL& AStore, const QString& AName,
                                TQZAccessReadMode AMode = qzrmVirtualized);

    // On the medium, beside the store.
    static QByteArray StoredTopic(const QString& AProject, const QString& AName);
    static QByteArray MediumBytes(const QString& AProject);
    static void WriteMedium(const QString& AProject, const QString& AName, const QByteArray& AData);
    static QStringList ListTree(const QString& AFolder);

    static void PumpEvents(int AMilliseconds);
    static void WaitUntilExists(const QString& APath);
    // A child process opens the project, writes the file, waits for its rescue
    // copy and is killed; the rescue copy's name, empty when none was written.
    static QString RunChildThatWritesAndIsKilled(const QString& AProject, const QString& AName,
                                                 const QByteArray& AData);
    static QString RegisteredRescueProject(const QString& ARescueFile);

private:
    QTemporaryDir FRoot;
    int FCopies = 0;
};
