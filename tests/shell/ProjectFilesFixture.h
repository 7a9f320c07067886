/*
 * A test fixture that opens projects in TQZXmlDAL stores it owns. SetUp points the registry and
 * the rescue copies into a temporary folder, registers the DAL and starts the repository services.
 * TearDown destroys the stores, stops the services and clears both folders. Open returns a store
 * that stays valid until TearDown.
 */
#pragma once

#include "core/QZStrUtils.h"
#include "platform/registry/Registry.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"
#include "tests/support/DemoProjects.h"
#include "topic/QZTopicStartup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The demonstration projects (and the link fixtures of tests/data/shell/links) opened in
// stores, with the registry and the rescue copies in a folder of the test's own.
class ProjectFilesFixture : public ::testing::Test
{
protected:
    // The topic unit is initialised once for the whole suite rather than for each test.
    static void SetUpTestSuite() { InitializeTopicUnit(); }

    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        platform::registry::setRegistryFolder(FScratch.filePath(QStringLiteral("registry")));
        TQZXmlDAL::SetRescueCopyFolder(FScratch.filePath(QStringLiteral("rescue")));
        TQZXmlDAL::Register();
        StartRepositoryServices();
    }
    void TearDown() override
    {
        // The stores are destroyed before the services stop and the folders are reset.
        FStores.clear();
        StopRepositoryServices();
        TQZXmlDAL::SetRescueCopyFolder(QString());
        platform::registry::setRegistryFolder(QString());
    }

    // A demonstration project ("manual_en") or the link fixture ("links"), open.
    TQZXmlDAL& Open(const QString& AName)
    {
        // "links" is the only name taken from the shell link fixtures, and it is opened read-only;
        // every other name is a demonstration project.
        const QString file = AName == QLatin1String("links")
                                 ? QStringLiteral(LINGROVE_TEST_DATA "/shell/links/links.qzxp")
                                 : Demo.ProjectFile(AName);
        auto store = std::make_unique<TQZXmlDAL>();
        const TQZProjectOpenFlags flags =
            AName == QLatin1String("links") ? TQZProjectOpenFlags{qzofReadOnly} : TQZProjectOpenFlags{};
        // A failed open is reported without stopping the test, and the store is still kept and
        // returned.
        EXPECT_EQ(store->ProjectOpen(file, flags, QString()), qzrcOk) << store->LastError().toStdString();
        FStores.push_back(std::move(store));
        // The store lives on the heap, so this reference survives later pushes that reallocate the
        // vector.
        return *FStores.back();
    }
    QString ProjectFolder(TQZXmlDAL& AStore) { return ExtractFilePathEx(AStore.ProjectName()); }

    TDemoProjects Demo;

private:
    QTemporaryDir FScratch;
    std::vector<std::unique_ptr<TQZXmlDAL>> FStores;
};
