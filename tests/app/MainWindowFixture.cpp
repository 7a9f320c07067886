#include "MainWindowFixture.h"

#include "app/SessionTreeItem.h"
#include "core/QZHooks.h"
#include "platform/crash/CrashReport.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/SecretStore.h"
#include "platform/shell/Shell.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZUserRegSettings.h"
#include "shell/uDM.h"
#include "tests/support/RegistrySeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

void MainWindowFixture::SetUp()
{
    ASSERT_TRUE(FHome.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("lingrove"));
    platform::registry::setRegistryFolder(Path(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(Path(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    platform::crash::setReportFolder(Path(QStringLiteral("crash")));
    platform::secrets::SecretStore::session().setNoticeHandler([](const QString&) {});
    platform::help::setBackend([this](const platform::help::HelpCall& ACall) {
        HelpCalls << ACall;
        return true;
    });
    platform::shell::setLauncher([this](const QString& AProgram, const QStringList& AArguments) {
        Started << (QStringList{AProgram} + AArguments);
        return true;
    });
    QZShowMessageHook = [this](void*, int, const QString& AText) {
        Messages << AText;
    };
    QZAskQuestionHook = [this](void*, int, const QString&, const QStringList&, const QString&) {
        ++QuestionsAsked;
        return QuestionAnswer;
    };
    UserSettings = new TQZUserRegSettings;
    FDataModule = std::make_unique<TDM>();
}

void MainWindowFixture::TearDown()
{
    Window.reset();
    FDataModule.reset();
    delete UserSettings;
    UserSettings = nullptr;
    QZShowMessageHook = nullptr;
    QZAskQuestionHook = nullptr;
    platform::shell::setLauncher({});
    platform::help::setBackend({});
    platform::crash::setReportFolder(QString());
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(QString());
}

void MainWindowFixture::UseSeed(const char* ASeed)
{
    ASSERT_TRUE(CopyRegistrySeed(QStringLiteral(LINGROVE_TEST_DATA "/app/registry/") + QLatin1String(ASeed),
                                 platform::registry::registryFolder(), FHome.path()));
}

TFrmMain& MainWindowFixture::OpenWindow()
{
    Window = std::make_unique<TFrmMain>();
    return *Window;
}

void MainWindowFixture::CloseWindow()
{
    Window->close();
    Window.reset();
}

QString MainWindowFixture::RegistryText() const
{
    QFile file(platform::registry::registryFolder() + QStringLiteral("/current-user.reg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString MainWindowFixture::CopyOfProject()
{
    const QString source = QStringLiteral(LINGROVE_TEST_DATA "/project/store/folder");
    const QString target = Path(QStringLiteral("project%1").arg(++FCopies));
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + file.mid(source.size());
        platform::fs::makePath(QFileInfo(copy).path());
        QFile::copy(file, copy);
    }
    return target + QStringLiteral("/project.qzxp");
}

TFrmSession* MainWindowFixture::OpenTwoProjectSession()
{
    Window->treeSessions->setCurrentItem(Entry(QStringLiteral("Compare 2 Projects")));
    Window->ed2Projects0->setText(CopyOfProject());
    Window->ed2Projects1->setText(CopyOfProject());
    EXPECT_TRUE(Window->btn2ProjectsOpen->isEnabled());
    Window->btn2ProjectsOpen->click();
    return Window->CurrentSession();
}

TSessionTreeItem* MainWindowFixture::Entry(const QString& ACaption) const
{
    const QList<QTreeWidgetItem*> found =
        Window->treeSessions->findItems(ACaption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : static_cast<TSessionTreeItem*>(found.front());
}

QStringList MainWindowFixture::GroupEntries(const QString& AGroup) const
{
    const QList<QTreeWidgetItem*> groups = Window->treeSessions->findItems(AGroup, Qt::MatchExactly);
    QStringList captions;
    for (int index = 0; !groups.isEmpty() && index < groups.front()->childCount(); ++index)
        captions << groups.front()->child(index)->text(0);
    return captions;
}
