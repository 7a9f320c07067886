/*
 * Test fixture that copies the dv_master and dv_other test projects into a temporary root and
 * opens each copy through its own TQZXmlDAL. It first points the registry folder and the
 * rescue-copy folder at that root. The destructor closes both stores before it clears those global
 * folders, so the stores never run while the folders are reset.
 */
#include "tests/controls/data/DataViewProjects.h"

#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"

#include <QDirIterator>

namespace {

// Copies every file under the project's test data folder, subfolders included, to ARoot/AName,
// keeping each relative path. It returns the project file named after the project, e.g.
// "dv_master" gives ARoot/dv_master/dv_master.qzxp. A file that cannot be read is written empty.
QString CopyProject(const QString& AName, const QString& ARoot)
{
    const QString source = QStringLiteral(LINGROVE_TEST_DATA "/controls/") + AName;
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // file.mid(source.size()) keeps the relative part, which starts with the separator.
        const QString target = ARoot + u'/' + AName + file.mid(source.size());
        platform::fs::makePath(QFileInfo(target).path());
        platform::fs::writeFile(target, platform::fs::readFile(file).value_or(QByteArray()));
    }
    return ARoot + u'/' + AName + u'/' + AName + QStringLiteral(".qzxp");
}

// A failed open is recorded as a test failure, with the store's last error, but the store is still
// returned.
std::unique_ptr<TQZXmlDAL> Open(const QString& AProject)
{
    auto store = std::make_unique<TQZXmlDAL>();
    EXPECT_EQ(store->ProjectOpen(AProject, {}, QString()), qzrcOk) << store->LastError().toStdString();
    return store;
}

} // namespace

DataViewProjects::DataViewProjects()
{
    platform::registry::setRegistryFolder(Root() + "/registry");
    TQZXmlDAL::SetRescueCopyFolder(Root() + "/rescue");
    FMaster = Open(CopyProject(QStringLiteral("dv_master"), Root()));
    FOther = Open(CopyProject(QStringLiteral("dv_other"), Root()));
}

DataViewProjects::~DataViewProjects()
{
    // Stores close first, while the rescue and registry folders still point into the temporary
    // root.
    FOther.reset();
    FMaster.reset();
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(QString());
}

bool DataViewProjects::MasterHas(const QString& AFileName)
{
    // Both lookups must succeed: the descriptor entry, limited to topic and baggage files, and the
    // existing file itself.
    return FMaster->Project().FindExistingFile(AFileName, {qzpftTopic, qzpftBaggage}) &&
           FMaster->Project().FileGetExisting(AFileName);
}
