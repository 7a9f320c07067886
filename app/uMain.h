#pragma once

#include "app/uSession.h"
#include "core/json/JSONTypes.h"
#include "session/QZSessionNode.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <array>

class HtmlPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeView;
class TDeepLPluginForm;
class THelpRouter;
class TProjectDropPanel;
class TQZCommBase;
class TSessionsListEntry;
class TSessionsListModel;

// The session defaults that the main window loads and stores and every session window reads
// and changes: the editor area shown and its height, the options of a new session and the
// widths of the compare tree's size, date and build columns (0 for the session's own).
extern bool DefaultPreviewVisible;
extern int DefaultPreviewHeight;
extern qint32 DefaultSessionOptions;
extern std::array<int, 3> DefaultColWidths;

// The program's main window: the start page with the sessions list, one page per open
// session, the machine-translation panel and the report panel on the right. It answers the
// command bus's config and system channels and keeps its layout and the sessions list in the
// registry.
class TFrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmMain(QWidget* AParent = nullptr);
    ~TFrmMain() override;

    // Sessions.
    // The open session when exactly one is open; with more the plain message "multiple
    // sessions not implemented" and none.
    TFrmSession* CurrentSession();
    int SessionIndex(TFrmSession* ASession) const;
    // Closes the session when it agrees to (it offers to save its changes); its entry gets
    // its files and last position back.
    bool CloseSession(int Index);
    TFrmSession* NewSession(const QString& aTitle, const QStringList& Sources, const QList<bool>& Readonly);
    void CreateAndGotoSession(const QString& aTitle, const QStringList& Sources, const QList<bool>& Readonly,
                              const QString& LastIndex);
    bool GotoSession(TFrmSession* ASession);
    int SessionCount() const { return int(FSessions.size()); }

    // Panels.
    void ShowPlugin(bool Visible);
    void ShowReport(bool Visible);
    // Appends a line to the report's HTML, first emptying it with ClearReport; the session
    // becomes the report's owner.
    void Report(TFrmSession* ASession, const QString& AText, bool ClearReport);
    TFrmSession* ReportOwner() const { return FReportOwner; }
    void UpdateMainControls();

    // Start page and sessions list.
    TSessionsListModel* SessionsModel() const { return FSessionsModel; }
    // The current entry of the sessions list; setting it shows the entry's form or session.
    QItemSelectionModel* SessionsSelection() const;
    // The entry whose form the start page shows.
    TSessionsListEntry* ShownEntry() const { return FShownEntry; }
    // The number of the form the start page shows (1 new sibling, 2 and 3 projects).
    int ShownFormPage() const;
    bool StartPageShown() const;
    // Runs a link of the start page: "!url:" opens a web or mail address, "!help:" a help topic.
    void RunLinkCommand(const QString& AHref);

    // The window's actions by name: its menu items (the menus by their action), the session
    // keys and the sessions list's popup items.
    QAction* ActionNamed(const QString& AName) const;
    // The pages, the machine-translation panel and the report panel side by side.
    enum TMainPanel
    {
        mpPages,
        mpPlugin,
        mpReport
    };
    bool PanelShown(TMainPanel APanel) const;
    QRect PanelGeometry(TMainPanel APanel) const;
    TDeepLPluginForm* DeepLPlugin() const { return FDeeplPlugin; }
    // Whether the machine-translation panel shows while a session is open.
    void SetDeeplPluginVisible(bool AVisible) { FDeeplPluginVisible = AVisible; }

    // Command bus.
    IJSONObject ConfigChannel(TQZCommBase* Sender, const QString& ALocation, const QString& AName,
                              const QString& AAction, const IJSONObject& APayload);
    IJSONObject SystemChannel(TQZCommBase* Sender, const QString& ACommand, const IJSONObject& APayload);
    // Tells the plug-ins that the project configuration changed: a session became the active
    // one (AActive), or none is active any more.
    void NotifyConfigActive(bool AActive = true);
    void CloseBusChannels();

    // Layout.
    void LoadLayout();
    void SaveLayout();
    // The recent-sessions list goes to the registry also as a session opens, so a program
    // that ends abnormally still offers the session next time.
    void SaveSessionsList();
    // The session just opened, entered at the top of AGroup of the recent-sessions list.
    TSessionsListEntry* RememberSession(TSessionsListEntry* AGroup, const QString& ATitle,
                                        const QStringList& AFiles, const QList<bool>& AReadOnly,
                                        qint32 AOptions);

    // The main window's help step before the router: a help file on a network share is read
    // from a copy in the user's cache.
    bool HelpRouterHelp(int ACommand, const QVariant& AData, bool& ACallHelp);
    THelpRouter* HelpRouter() const { return FHelpRouter; }

    // Menu commands.
    void PreferencesClick();
    void AboutClick();

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    QTabWidget* pgMain;
    QWidget* TabStart;
    QWidget* pnlPlugin;
    QToolButton* btnClosePlugin;
    TDeepLPluginForm* FDeeplPlugin;
    QWidget* pnlReport;
    QToolButton* bntCloseReport;
    HtmlPanel* htReport;
    QSplitter* splitMain;

    QAction* actSave;
    QAction* actClose;
    QAction* mnuExport;
    QAction* mnuImport;
    QAction* mnuPreferences;
    QAction* mnuQuit;
    QMenu* mnuCompare;
    QAction* actFind;
    QAction* actFindRepeat;
    QAction* mnuCompareTimestamp;
    QAction* mnuCompareContent;
    QAction* mnuColumnsSortable;
    QAction* mnuResetTimestamps;
    QAction* mnuEditBreak;
    QAction* actToggleSessionPreview;
    QAction* actSessionSelectAll;
    QAction* actSessionDelete;
    QAction* actTogglePlugin;
    QAction* mnuHelpOverview;
    QAction* mnuAbout;

    QSplitter* splitLeft;
    QWidget* pnlStartLeft;
    QTreeView* treeSessions;
    QStackedWidget* pgSessions;
    HtmlPanel* Viewer;
    QMenu* mnuTreeSession;
    QAction* mnuOpenSession;
    QAction* mnuRenameSession;
    QAction* mnuPinSession;
    QAction* mnuUnpinSession;
    QAction* mnuDeleteSession;

    QWidget* tabSessionNewSibling;
    TProjectDropPanel* pnlNewSiblingSource;
    QLineEdit* edNewSiblingSource;
    QCheckBox* cbNewSiblingSourceReadonly;
    QComboBox* cbNewSiblingSourceLang;
    QLineEdit* edNewSiblingTarget;
    QComboBox* cbNewSiblingTargetLang;
    QComboBox* cbNewSiblingTargetCharset;
    QRadioButton* rbNewSiblingCopyAll;
    QRadioButton* rbNewSiblingCopyProject;
    QCheckBox* cbNewSiblingStatusTranslate;
    QPushButton* btnCreateLanguageSibling;
    HtmlPanel* pnlWarnXMLStructure = nullptr;

    QWidget* tabSession2Projects;
    TProjectDropPanel* pnl2Projects0;
    QLineEdit* ed2Projects0;
    QCheckBox* cb2ProjectsReadOnly0;
    QLabel* lb2ProjectsFiledate0;
    TProjectDropPanel* pnl2Projects1;
    QLineEdit* ed2Projects1;
    QLabel* lb2ProjectsFiledate1;
    QPushButton* btn2ProjectsOpen;

    QWidget* tabSession3Projects;
    TProjectDropPanel* pnl3Projects0;
    QLineEdit* ed3Projects0;
    QCheckBox* ed3ProjectsHide0;
    QLabel* lb3ProjectsFiledate0;
    TProjectDropPanel* pnl3Projects1;
    QLineEdit* ed3Projects1;
    QCheckBox* cb3ProjectsReadOnly1;
    QLabel* lb3ProjectsFiledate1;
    TProjectDropPanel* pnl3Projects2;
    QLineEdit* ed3Projects2;
    QLabel* lb3ProjectsFiledate2;
    QPushButton* btn3ProjectsOpen;

    void Loaded();
    void CreateMenus();
    void CreatePanels();
    void CreateStartPage();
    QWidget* CreateNewSiblingPage();
    QWidget* CreateTwoProjectsPage();
    QWidget* CreateThreeProjectsPage();
    QLineEdit* CreateProjectField(QWidget* AParent, QLabel* ADateLabel);
    // A column of a comparison form: its caption, the project field and below it an optional
    // read-only box and the file's date.
    TProjectDropPanel* CreateColumnPanel(QWidget* APage, const QString& ACaption, QLineEdit*& AField,
                                         QLabel*& ADateLabel, QCheckBox* AReadOnly);
    QPushButton* CreateOpenButton(QWidget* APage);
    void BrowseProjectFile(QLineEdit* AField);
    void FillLanguageLists();
    QList<TProjectDropPanel*> ProjectPanels() const;
    void AcceptProjectDrops(bool AAccept);
    void OpenBusChannels();
    void ApplyPanelWidths();
    void SaveSessionClick();
    void SessionPreviewToggled(TFrmSession* ASession);
    void CompareMenuPopup();
    void CloseSessionClick();
    // Runs a link of the report, which goes to the current session.
    void RunReportLink(const QString& AHref);

    // Start page handlers.
    void SessionsTreeChange(const QModelIndex& ACurrent);
    void ShowFixedEntryPage(TSessionsListEntry* AEntry);
    void ShowRememberedEntry(TSessionsListEntry* AEntry);
    void SessionsTreeDoubleClick(const QModelIndex& AIndex);
    void SessionsTreePopup(const QPoint& APosition);
    void SessionsTreeMenuClick(QAction* AAction);
    // Opens a session from the shown form (Sender is its open button) or the selected entry
    // (Sender is the popup item "Open Session").
    void SessionOpenClick(QObject* Sender);
    void SetCurrentEntry(const TSessionsListEntry* AEntry);
    // Groups that appear are shown open.
    void ExpandGroups(const QModelIndex& AParent, int AFirst, int ALast);
    void UpdateFileDate(const QString& AFileName, QLabel* ADateLabel);
    // What dropping files on a column panel does: the last project file among them fills
    // the panel's field.
    void ProjectFilesDropped(TProjectDropPanel* APanel, const QStringList& AFiles);

    // The "New Language Sibling" page: the master's language and XML-structure warning, the
    // target that follows the chosen language, and the create button.
    void InstallNewSiblingPage();
    // The master field was left, or a master chosen or dropped: its language is shown, the
    // sibling's file proposed and an outdated XML structure warned of.
    void edNewSiblingSourceExit();
    void TargetLanguageChanged();
    void CreateLanguageSiblingClick();

    // Settings of the plug-ins under their name, the API key in the secret store.
    void WritePluginSettings(const QString& AName, const IJSONObject& ASettings);
    IJSONObject ReadPluginSettings(const QString& AName);

    QList<TFrmSession*> FSessions;
    QPointer<TFrmSession> FReportOwner;
    QString FReportText;
    TSessionsListModel* FSessionsModel = nullptr;
    TSessionsListEntry* FShownEntry = nullptr;
    THelpRouter* FHelpRouter;
    int FSessionsListWidth = 0;
    int FPluginWidth = 0;
    int FReportWidth = 0;
    bool FChannelsOpen = false;
    bool FDeeplPluginVisible = false;
    bool FIsUpdating = true;
};
