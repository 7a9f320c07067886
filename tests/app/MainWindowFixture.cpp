/*
 * Implements the fixture's setup and its helpers. SetUp points the registry, rescue copies and
 * crash reports into a temporary folder, and it installs hooks that record help calls, started
 * programs, messages and questions. It then creates the user settings and data module before any
 * window exists, and TearDown releases these largely in reverse order. The helpers open the window
 * and sessions, copy a sample project, and read or change the sessions list through the window's
 * model and selection model.
 */
#include "MainWindowFixture.h"

#include "app/SessionsListModel.h"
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
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

void MainWindowFixture::SetUp()
{
    // Every folder below lies inside FHome, so a temporary folder that could not be made stops the
    // test here.
    ASSERT_TRUE(FHome.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("lingrove"));
    platform::registry::setRegistryFolder(Path(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(Path(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    platform::crash::setReportFolder(Path(QStringLiteral("crash")));
    platform::secrets::SecretStore::session().setNoticeHandler([](const QString&) {});
    // Each help request is appended to HelpCalls and reported as handled by returning true.
    platform::help::setBackend([this](const platform::help::HelpCall& ACall) {
        HelpCalls << ACall;
        return true;
    });
    // Each start request is kept as one list, the program followed by its arguments, for example
    // {"xdg-open", address}.
    platform::shell::setLauncher([this](const QString& AProgram, const QStringList& AArguments) {
        Started << (QStringList{AProgram} + AArguments);
        return true;
    });
    QZShowMessageHook = [this](void*, int, const QString& AText) {
        Messages << AText;
    };
    // Every question increases QuestionsAsked and is answered with QuestionAnswer, which a test
    // sets to kSave, kDiscard or kCancel before the question comes.
    QZAskQuestionHook = [this](void*, int, const QString&, const QStringList&, const QString&) {
        ++QuestionsAsked;
        return QuestionAnswer;
    };
    // The settings and data module are created last, after the folders and hooks are set, so they
    // exist before any OpenWindow call.
    UserSettings = new TQZUserRegSettings;
    FDataModule = std::make_unique<TDM>();
}

void MainWindowFixture::TearDown()
{
    // The window is destroyed first, before the data module and the settings are released.
    Window.reset();
    FDataModule.reset();
    delete UserSettings;
    // Set to null so the global does not point at freed settings between this test and the next
    // SetUp.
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
    // Copies the named seed folder into the registry folder; FHome's path is passed along, and the
    // header describes it as taking the place of @DIR@.
    ASSERT_TRUE(CopyRegistrySeed(QStringLiteral(LINGROVE_TEST_DATA "/app/registry/") + QLatin1String(ASeed),
                                 platform::registry::registryFolder(), FHome.path()));
}

TFrmMain& MainWindowFixture::OpenWindow()
{
    // Assigning a new window destroys any previous one first, so a test that opens again after
    // CloseWindow sees what the first window stored.
    Window = std::make_unique<TFrmMain>();
    return *Window;
}

void MainWindowFixture::CloseWindow()
{
    // close() runs the window's close handling before the object is destroyed, which is what
    // writes the registry entries read later by RegistryText.
    Window->close();
    Window.reset();
}

QString MainWindowFixture::RegistryText() const
{
    QFile file(platform::registry::registryFolder() + QStringLiteral("/current-user.reg"));
    // A missing or unreadable file gives an empty string instead of a failure.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString MainWindowFixture::CopyOfProject()
{
    const QString source = QStringLiteral(LINGROVE_TEST_DATA "/project/store/folder");
    // FCopies is increased before use, so successive calls give project1, project2 and so on, and
    // each copy lands in a folder of its own.
    const QString target = Path(QStringLiteral("project%1").arg(++FCopies));
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + file.mid(source.size());
        // QFile::copy does not create missing folders, so the subfolder is made first.
        platform::fs::makePath(QFileInfo(copy).path());
        QFile::copy(file, copy);
    }
    return target + QStringLiteral("/project.qzxp");
}

TFrmSession* MainWindowFixture::OpenTwoProjectSession()
{
    SelectEntry(QStringLiteral("Compare 2 Projects"));
    Control<QLineEdit>("ed2Projects0")->setText(CopyOfProject());
    Control<QLineEdit>("ed2Projects1")->setText(CopyOfProject());
    auto* open = Control<QPushButton>("btn2ProjectsOpen");
    // click() on a disabled button does nothing, so the enabled state is checked first to give a
    // clearer failure.
    EXPECT_TRUE(open->isEnabled());
    open->click();
    return Window->CurrentSession();
}

TFrmSession* MainWindowFixture::OpenDemoSession(const QStringList& AProjects)
{
    QStringList files;
    for (const QString& project : AProjects)
        files << Demo.ProjectFile(project);
    // The caption joins the project names, for example "manual_en <--> manual_de", and one false
    // flag is passed per file.
    Window->CreateAndGotoSession(AProjects.join(QStringLiteral(" <--> ")), files,
                                 QList<bool>(files.size(), false), QString());
    return Window->CurrentSession();
}

TSessionsListEntry* MainWindowFixture::Entry(const QString& ACaption) const
{
    const TSessionsListModel* model = Window->SessionsModel();
    // The search starts at the first top-level row, recurses into the groups and stops after one
    // hit; a caption used by two entries gives the first one found.
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, ACaption, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
    return found.isEmpty() ? nullptr : model->Entry(found.front());
}

void MainWindowFixture::SelectEntry(const TSessionsListEntry* AEntry)
{
    // The current index is set through the window's selection model, which is how a click would
    // change it.
    Window->SessionsSelection()->setCurrentIndex(Window->SessionsModel()->IndexOf(AEntry),
                                                 QItemSelectionModel::ClearAndSelect);
}

QString MainWindowFixture::CurrentCaption() const
{
    return Window->SessionsSelection()->currentIndex().data().toString();
}

QString MainWindowFixture::GroupAt(int ARow) const
{
    return Window->SessionsModel()->index(ARow, 0).data().toString();
}

QStringList MainWindowFixture::GroupEntries(const QString& AGroup) const
{
    const TSessionsListModel* model = Window->SessionsModel();
    QStringList captions;
    // Every top-level row with that caption adds its children, so a missing group gives an empty
    // list.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex group = model->index(row, 0);
        if (group.data().toString() != AGroup)
            continue;
        for (int child = 0; child < model->rowCount(group); ++child)
            captions << model->index(child, 0, group).data().toString();
    }
    return captions;
}

QAction* MainWindowFixture::Action(const char* AName) const
{
    QAction* action = Window->ActionNamed(QLatin1String(AName));
    EXPECT_NE(action, nullptr) << AName;
    return action;
}
