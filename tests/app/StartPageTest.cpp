#include "CompareTreeView.h"
#include "MainWindowFixture.h"

#include "app/ProjectDropPanel.h"
#include "app/SessionTreeItem.h"
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/HtmlPanel.h"
#include "shell/QZShellNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

#include "../shell/ModalDialogs.h"

namespace {

void dropFiles(QWidget* APanel, const QStringList& AFiles)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : AFiles)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // The drop goes to the widget the drag entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(APanel, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(APanel, &drop);
}

} // namespace

TEST_F(MainWindowFixture, TheOpenButtonsWantExistingFilesThatDiffer)
{
    TFrmMain& window = OpenWindow();
    const QString first = CopyOfProject();
    const QString second = CopyOfProject();
    const struct
    {
        QString left;
        QString right;
        bool enabled;
    } cases[] = {
        {first, second, true},
        // One file in two letter cases.
        {first, QString(first).replace(QStringLiteral("project1"), QStringLiteral("PROJECT1")), false},
        {first, Path(QStringLiteral("missing.qzxp")), false},
        {QString(), second, false},
    };
    for (const auto& entry : cases) {
        window.ed2Projects0->setText(entry.left);
        window.ed2Projects1->setText(entry.right);
        EXPECT_EQ(window.btn2ProjectsOpen->isEnabled(), entry.enabled) << entry.right.toStdString();
    }
    window.ed2Projects0->setText(first);
    EXPECT_FALSE(window.lb2ProjectsFiledate0->text().isEmpty());
    window.ed2Projects0->setText(Path(QStringLiteral("missing.qzxp")));
    EXPECT_TRUE(window.lb2ProjectsFiledate0->text().isEmpty());
}

TEST_F(MainWindowFixture, AColumnTakesOnlyDroppedFolderProjects)
{
    TFrmMain& window = OpenWindow();
    window.ed2Projects0->setText(QStringLiteral("kept.qzxp"));

    dropFiles(window.pnl2Projects0, {Path(QStringLiteral("packed.qzxz"))});
    EXPECT_EQ(window.ed2Projects0->text(), QStringLiteral("kept.qzxp"));

    dropFiles(window.pnl2Projects0, {Path(QStringLiteral("a.qzxp")), Path(QStringLiteral("notes.txt")),
                                     Path(QStringLiteral("B.QZXP"))});
    EXPECT_EQ(window.ed2Projects0->text(), Path(QStringLiteral("B.QZXP")));
    EXPECT_TRUE(window.ed2Projects1->text().isEmpty());
}

TEST_F(MainWindowFixture, PinUnpinRenameAndDeleteRememberedSessions)
{
    UseSeed("three_sessions");
    TFrmMain& window = OpenWindow();

    window.treeSessions->setCurrentItem(Entry(QStringLiteral("Handbook DE")));
    window.mnuUnpinSession->trigger();
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList());
    EXPECT_TRUE(
        window.treeSessions->findItems(QStringLiteral("Pinned Sessions"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")).front(), QStringLiteral("Handbook DE"));

    window.treeSessions->setCurrentItem(Entry(QStringLiteral("Quick start FR")));
    window.mnuPinSession->trigger();
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList{QStringLiteral("Quick start FR")});
    EXPECT_EQ(window.treeSessions->topLevelItem(1)->text(0), QStringLiteral("Pinned Sessions"));
    EXPECT_EQ(window.treeSessions->topLevelItem(2)->text(0), QStringLiteral("Recent Sessions"));

    WhenModalOpens<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->labelText(), QStringLiteral("New Title"));
        dialog->setTextValue(QString());
        dialog->accept();
    });
    window.mnuRenameSession->trigger();
    EXPECT_EQ(GroupEntries(QStringLiteral("Pinned Sessions")), QStringList{QString()});

    window.mnuDeleteSession->trigger();
    EXPECT_TRUE(
        window.treeSessions->findItems(QStringLiteral("Pinned Sessions"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")),
              (QStringList{QStringLiteral("Handbook DE"), QStringLiteral("Reference manual ES")}));
}

TEST_F(MainWindowFixture, ARememberedSessionShowsItsFilesAndReopensAsANewEntryWithItsTranslationSettings)
{
    UseSeed("three_sessions");
    TFrmMain& window = OpenWindow();

    window.treeSessions->setCurrentItem(Entry(QStringLiteral("Handbook DE")));
    EXPECT_EQ(window.pgSessions->currentIndex(), 3);
    EXPECT_EQ(window.ed3Projects0->text(), Path(QStringLiteral("handbook-8/handbook.qzxp")));
    EXPECT_TRUE(window.ed3ProjectsHide0->isChecked());

    window.treeSessions->setCurrentItem(Entry(QStringLiteral("Quick start FR")));
    window.SessionOpenClick(window.btn2ProjectsOpen);

    // The seed's files do not exist: each side reports it, the session opens all the same.
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(window.SessionCount(), 1);
    const QStringList recent = GroupEntries(QStringLiteral("Recent Sessions"));
    EXPECT_EQ(recent, (QStringList{QStringLiteral("Quick start FR"), QStringLiteral("Reference manual ES")}));
    TSessionTreeItem* reopened = Entry(QStringLiteral("Quick start FR"));
    EXPECT_EQ(reopened->Session, window.CurrentSession());
    EXPECT_EQ(reopened->Node.DeepL_Target, QStringLiteral("FR"));
    EXPECT_EQ(reopened->Node.Files.size(), 2);
    EXPECT_EQ(window.CurrentSession()->FSessionNode, &reopened->Node);
}

TEST_F(MainWindowFixture, ThreeProjectsWithTheOlderHiddenOpenTwoColumnsAndRememberAllThree)
{
    TFrmMain& window = OpenWindow();
    window.treeSessions->setCurrentItem(Entry(QStringLiteral("Compare 3 Projects")));
    const QStringList projects = {CopyOfProject(), CopyOfProject(), CopyOfProject()};
    window.ed3Projects0->setText(projects[0]);
    window.ed3Projects1->setText(projects[1]);
    window.ed3Projects2->setText(projects[2]);
    window.ed3ProjectsHide0->setChecked(true);
    window.btn3ProjectsOpen->click();

    ASSERT_EQ(window.SessionCount(), 1);
    EXPECT_EQ(window.CurrentSession()->ColumnCount(), 2);
    EXPECT_TRUE(window.mnuCompareContent->isChecked());
    const TSessionNode& node = window.CurrentSession()->FSessionNode[0];
    EXPECT_EQ(node.Files, projects);
    EXPECT_EQ(node.Readonly, (QList<bool>{true, true, false}));
    EXPECT_EQ(node.Options & (1 << coLeftSideHidden), 1 << coLeftSideHidden);

    QuestionAnswer = 1;
    ASSERT_TRUE(window.CloseSession(0));
    window.treeSessions->setCurrentItem(Entry(QStringLiteral("Compare 2 Projects")));
    window.treeSessions->setCurrentItem(Entry(QStringLiteral("project.qzxp")));
    EXPECT_EQ(window.pgSessions->currentIndex(), 3);
    EXPECT_EQ(window.ed3Projects0->text(), projects[0]);
    EXPECT_TRUE(window.ed3ProjectsHide0->isChecked());
}

TEST_F(MainWindowFixture, AnOpenSessionKeepsTheStartPageAwayAndItsEntryCannotBeDeleted)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    TSessionTreeItem* entry = Entry(QStringLiteral("project.qzxp"));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->Session, session);
    QWidget* page = window.pgMain->currentWidget();
    ASSERT_NE(page, window.TabStart);

    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        QTest::keyClick(&CompareTree(*session), Qt::Key_Tab, modifiers);
        EXPECT_EQ(window.pgMain->currentWidget(), page);
    }

    // Even when asked directly, the entry stays: the session reads it on its commands.
    window.treeSessions->setCurrentItem(entry);
    window.mnuDeleteSession->trigger();
    EXPECT_EQ(Entry(QStringLiteral("project.qzxp")), entry);
    EXPECT_TRUE(Messages.value(Messages.size() - 1).contains(QStringLiteral("Close it before")))
        << Messages.join(u'\n').toStdString();
    TCompareNode* topic =
        session->Model().GetNodeID(session->Model().rootTopics, QStringLiteral("setup"), -1);
    ASSERT_NE(topic, nullptr);
    session->OnEditorSave(topic->Handle(), 1, {});
    EXPECT_EQ(session->FSessionNode, &entry->Node);

    // Closed, the session gives the start page and the entry back.
    ASSERT_TRUE(window.CloseSession(0));
    EXPECT_EQ(window.pgMain->currentWidget(), window.TabStart);
    window.treeSessions->setCurrentItem(entry);
    window.mnuDeleteSession->trigger();
    EXPECT_EQ(Entry(QStringLiteral("project.qzxp")), nullptr);
}

TEST_F(MainWindowFixture, StoredCountsBeyondWhatTheProgramWritesAreCapped)
{
    {
        platform::registry::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(RegistryRootKey, true));
        // One entry too many, and an entry that claims more files and glossaries than any session has.
        registry.WriteString(QStringLiteral("MRUCount"),
                             QString::number(TSessionNode::kMaxStoredEntries + 1));
        registry.WriteString(
            QStringLiteral("MRU0"),
            QStringLiteral("title=Crafted\tfilecount=2147483647\tfile0=/a.qzxp\tfile2=/c.qzxp\t"
                           "deepl.protected=2147483647\tdeepl.protected0=/g.txt\t"));
        registry.WriteString(QStringLiteral("MRU") + QString::number(TSessionNode::kMaxStoredEntries),
                             QStringLiteral("title=Beyond\t"));
    }
    OpenWindow();
    EXPECT_EQ(GroupEntries(QStringLiteral("Recent Sessions")), QStringList{QStringLiteral("Crafted")});
    const TSessionNode& crafted = Entry(QStringLiteral("Crafted"))->Node;
    EXPECT_EQ(crafted.Files, (QStringList{QStringLiteral("/a.qzxp"), QString(), QStringLiteral("/c.qzxp")}));
    EXPECT_EQ(crafted.Readonly.size(), 3);
    ASSERT_EQ(crafted.DeepL_LocalGlossaries.size(), TSessionNode::kMaxLocalGlossaries);
    EXPECT_EQ(crafted.DeepL_LocalGlossaries.front(), QStringLiteral("/g.txt"));
}

TEST_F(MainWindowFixture, EveryWayOfChoosingTheMasterReadsItAndProposesTheSibling)
{
    TFrmMain& window = OpenWindow();
    const QString master = Demo.ProjectFile(QStringLiteral("manual_en"));
    const QString folder = ExtractFileDirEx(master);
    const struct
    {
        const char* way;
        std::function<void()> choose;
    } ways[] = {
        {"typed",
         [&] {
             window.edNewSiblingSource->setText(master);
             Q_EMIT window.edNewSiblingSource->editingFinished();
         }},
        {"ellipsis",
         [&] {
             WhenModalOpens<QFileDialog>([&master](QFileDialog* dialog) {
                 // The dialog takes what stands in its name field.
                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(master);
                 QMetaObject::invokeMethod(dialog, "accept");
             });
             window.edNewSiblingSource->actions().value(0)->trigger();
         }},
        {"dropped",
         [&] {
             dropFiles(window.pnlNewSiblingSource, {master});
         }},
    };
    for (const auto& way : ways) {
        window.treeSessions->setCurrentItem(Entry(QStringLiteral("New Language Sibling")));
        window.cbNewSiblingSourceLang->setCurrentIndex(-1);
        window.cbNewSiblingTargetLang->setCurrentIndex(-1);
        window.pnlWarnXMLStructure->hide();
        way.choose();
        EXPECT_EQ(window.edNewSiblingSource->text(), master) << way.way;
        EXPECT_EQ(window.cbNewSiblingSourceLang->currentData().toUInt(), 1033u) << way.way;
        EXPECT_EQ(window.edNewSiblingTarget->text(), folder + QStringLiteral("_EN-US/manual_en.qzxp"))
            << way.way;
        // The demonstration master has no "TIDYXML": its structure is outdated.
        EXPECT_FALSE(window.pnlWarnXMLStructure->isHidden()) << way.way;
        window.treeSessions->setCurrentItem(Entry(QStringLiteral("Compare 2 Projects")));
    }

    window.treeSessions->setCurrentItem(Entry(QStringLiteral("New Language Sibling")));
    dropFiles(window.pnlNewSiblingSource, {master});
    window.cbNewSiblingTargetLang->setCurrentIndex(window.cbNewSiblingTargetLang->findData(1031u));
    const QString target = folder + QStringLiteral("_DE-DE/manual_en.qzxp");
    EXPECT_EQ(window.edNewSiblingTarget->text(), target);
    ASSERT_TRUE(window.btnCreateLanguageSibling->isEnabled());
    window.btnCreateLanguageSibling->click();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    ASSERT_EQ(window.SessionCount(), 1);
    EXPECT_EQ(window.CurrentSession()->GetDAL(1)->ProjectName(), target);
}
