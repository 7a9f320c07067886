#pragma once

#include "session/BulkTranslation.h"
#include "session/SessionContext.h"
#include "session/SessionModel.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QAbstractButton;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeView;
class TCompareTreeModel;
class TFrmGenericEditor;
class TFrmTopicEditor;
class TFrmMain;
class TQZRichView;
class TQZStoreHandle;
class TSessionNode;
// The window of one session: the projects of its two or three sides side by side in one
// compare tree, the toolbar that saves, refreshes and closes them, a header over the side
// groups with each project's language, marks and file, and below the tree the editor of
// the focused entry. The last side is the translation, the one before it the master, side 0
// of three an older master shown greyed.
class TFrmSession : public QWidget, public ISessionContext
{
    Q_OBJECT

public:
    explicit TFrmSession(QWidget* AOwner = nullptr);
    ~TFrmSession() override;

    TSessionModel& Model() { return FModel; }
    const TSessionModel& Model() const { return FModel; }

    // Sides.
    int ColumnCount() const { return FModel.ColumnCount(); }
    // Sets the number of sides and creates the editors; the current count changes nothing.
    void SetColumnCount(int Value);
    TQZDataAbstractionLayer* GetDAL(int AIndex) const { return FModel.GetDAL(AIndex); }
    bool OpenProject(int ASide, const QString& AFilename, bool AReadOnly);
    bool Modified() const { return FModel.Modified(); }
    // Yes to the question saves what the topic editor still holds as well.
    bool CanClose()
    {
        return FModel.CanClose([this] { return StorePendingEdits(); });
    }
    void UpdateSide(int ASide);
    // While set, the tree draws nothing, loads no editor and the buttons do nothing.
    bool IsUpdating() const { return FModel.IsUpdating(); }
    void SetIsUpdating(bool Value) { FModel.SetIsUpdating(Value); }

    // Display.
    // Refreshes the buttons and, with StructureChanged, the header over the side groups.
    void UpdateControls(bool StructureChanged, bool SelectionChanged);
    // Shares the free width among the name columns and lines the header and the editors up
    // with the side groups.
    void UpdateColumns();
    // Hints of the tree follow the user settings.
    void ApplyUserSettings();
    // What a hint's topic preview reads for a side: its store and its topic editor's text.
    TQZStoreHandle* HintStore(int ASide);
    TQZRichView* HintSource(int ASide) const;
    TCompareFunc CompareFunc() const { return FModel.CompareFunc(); }
    void CompareBy(TCompareFunc AMethod);
    void DoCompareTree(TCompareNode* ANode);
    void SetTreeSessionSortable(bool Value);
    // Shows the plain message "select all" and changes nothing.
    void SelectAll();
    // Binds both editors to the stores of the sides.
    void InitEditors();

    // Focus and navigation.
    void SetCurrentSide(int Value);
    TCompareNode* FocusedNode() const;
    // The selected nodes in tree order; with IncludeChildren every selected node that is
    // present on TestSideNotEmpty (any side with -1) is expanded and its descendants join.
    std::vector<TCompareNode*> GetSelectedNodes(bool IncludeChildren, int TestSideNotEmpty);
    // Clears the selection, then focuses and selects the node in the name column of the
    // current side, so that the editors load it.
    void SelectNode(TCompareNode* ANode);
    // The selection becomes exactly these nodes; the focus stays where it is.
    void SetSelectedNodes(const std::vector<TCompareNode*>& ANodes);
    // Expands or collapses the node, with ARecursive every node below it too.
    void SetExpanded(TCompareNode* ANode, bool AExpanded, bool ARecursive);
    void GotoTOC(const QString& ATopicID);
    void GotoTopic(const QString& ATopicID);
    void GotoNode(TCompareNode* ARoot, const QString& AID);
    // A section root's ID, ":" and the focused node's ID; empty without a focused node.
    QString LastIndex() const { return FModel.LastIndex(FocusedNode()); }
    QString GetTOCCaption(const QString& AID, int ASide) const { return FModel.GetTOCCaption(AID, ASide); }
    void EditorCommand(const QString& ACommand);
    const QString& StatusText() const { return FStatusText; }
    bool PreviewVisible() const { return FPreviewVisible; }
    // Shows or collapses the editor panel; a height of 0 keeps the remembered one.
    void ShowPreview(bool Visible, int PreviewHeight);
    void btnTogglePreviewClick();

    // Translation flags and the tree menu.
    // Sets the menu's states; ASender is popTree for the tree's own menu.
    void UpdateSessionActions(QObject* ASender);
    void popTranslateFlagClick(QAction* ASender);
    // Deletes the selected entries on the current side after the confirmation.
    void popDeleteClick();
    void ToggleTranslateFlag(bool TypeTranslate);
    // 0 the focused node's section, 1 the selected nodes, 2 nodes to translate, 3 nodes with
    // differences, -1 collapse.
    void ExpandCollapseNodesClick(int ATag);
    // A click in a "T" column toggles "Translation required" of the focused node.
    void treeCompareColumnClick(int AColumn, Qt::KeyboardModifiers AShift);

    // Toolbar.
    void btnSaveClick(QObject* ASender);
    void btnCloseClick(QObject* ASender);
    void btnCloseAllClick();
    void btnRefreshClick(QObject* ASender);
    void btnOpenOneSideClick(QObject* ASender);

    // Bulk translation of the translation's entries through the DeepL plug-in.
    void btnTranslateClick();
    void BulkTranslate();
    // The translation of one run: each text goes to the DeepL service with the plug-in's
    // settings, the chosen languages and service glossary (empty for none) and, with
    // AApplyLocalGlossary, the plug-in's protected words.
    TBulkTranslateCall DoTranslate(const QString& ASourceLang, const QString& ADestLang,
                                   const QString& AApiGlossary, bool AApplyLocalGlossary) const;

    // Swapping sides, resetting time stamps, finding entries and a project's language.
    void btnSwapClick();
    void SwapSides(int FromSide, int ToSide);
    void ResetTimestamps();
    // Shows the find window (bound to this session), or searches with its settings; a
    // repeated search begins after the focused node and wraps once.
    void FindText(bool AShowDlg, bool ARepeat);
    void dlgFindFind();
    void btnLangClick(int ASide);

    // The entries of the tree's menu; the main window's Compare menu repeats them.
    QList<QAction*> TreeMenuActions() const;
    // Saves the master and the translation, as the toolbar's "Save All" does.
    void SaveAll();

    // What the window shows, for checks.
    // The header over a side group: the project's language (its button enabled while the side
    // is open), its file and the marks of unsaved changes and a read-only project.
    QString SideLanguage(int ASide) const;
    bool CanChangeLanguage(int ASide) const;
    QString SideFileName(int ASide) const;
    bool MarkedModified(int ASide) const;
    bool MarkedReadOnly(int ASide) const;
    // The toolbar's buttons, by what they do: whether one is enabled, and a click on it.
    enum TToolbarButton
    {
        tbSaveLeft,
        tbSaveRight,
        tbSaveAll,
        tbRefreshLeft,
        tbRefreshRight,
        tbCloseLeft,
        tbCloseRight,
        tbCloseAll,
        tbPreview,
        tbSwap,
        tbCopy,
        tbSync,
        tbTranslate
    };
    bool ButtonEnabled(TToolbarButton AButton) const;
    void ClickButton(TToolbarButton AButton);
    // "Copy": the direction it copies in (-1 leftwards, 1 rightwards, 0 none) and its glyph.
    int CopyDirection() const;
    int CopyImageIndex() const;
    // The text of the tree menu's "Translation required" entry.
    QString TranslateFlagText() const;
    // How long a dragged column waits before the other side groups follow it.
    void SetColumnResizeDelay(int AMilliseconds);

    // ISessionContext
    TTreeData* NodeData(TNodeHandle ANode) override;
    int CurrentSide() const override;
    void OnModify(int ASide) override;
    void OnEditorEnter(int ASide) override;
    void OnEditorSave(TNodeHandle ANode, int ASide, const QStringList& AValues) override;
    void OnCommand(const QString& ACommand) override { EditorCommand(ACommand); }

    // Set by the main window.
    std::function<void(TFrmSession*)> OnPreviewToggled;
    std::function<void(TFrmSession*)> OnStatusTextChanged;
    // The sessions-list entry of this session, null until the main window sets it.
    TSessionNode* FSessionNode = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    QWidget* tbSession;
    QToolButton* btnOpenLeft;
    QToolButton* btnOpenRight;
    QToolButton* btnSaveLeft;
    QToolButton* btnSaveRight;
    QToolButton* btnSaveAll;
    QToolButton* btnRefreshLeft;
    QToolButton* btnRefreshRight;
    QToolButton* btnCloseLeft;
    QToolButton* btnCloseRight;
    QToolButton* btnCloseAll;
    QToolButton* btnPreview;
    QToolButton* btnToggleDeepL;
    QToolButton* btnReport;
    QToolButton* btnSwap;
    QToolButton* btnCopy;
    QToolButton* btnSync;
    QToolButton* btnTranslate;
    QWidget* pnlHeader;
    std::array<QWidget*, 3> pnlHeaderSide;
    std::array<QPushButton*, 3> btnLang;
    std::array<QLabel*, 3> lbReadOnly;
    std::array<QLabel*, 3> lbModified;
    std::array<QLabel*, 3> lbSourcefile;
    QLabel* lbDivider1;
    QLabel* lbDivider2;
    QTreeView* treeCompare;
    QSplitter* splitBottom;
    QWidget* pnlPreview;
    QWidget* pnlTogglePreview;
    QToolButton* btnTogglePreview;
    QMenu* popTree;
    QAction* popCopyRight;
    QAction* popCopyLeft;
    QAction* popDelete;
    QAction* popSelectChildren;
    QAction* popOpenExternal;
    QAction* popTranslateFlag;
    QAction* popTranslateComplete;
    QAction* popGotoTopic;
    QAction* popGotoTOC;
    QMenu* popExpandNodes;
    QAction* popExpandNodesSection;
    QAction* popExpandNodesSelected;
    QAction* popExpandNodesTranslate;
    QAction* popExpandNodesNotEqual;
    QAction* popCollapseNodes;
    QAction* popSync;
    QAction* popBulktranslate;
    QTimer ColumnResizeTimer;

    void Loaded();
    void CreateToolbar();
    void CreateHeader();
    void CreateTree();
    void CreatePreview();
    void CreateTreeMenu();
    QToolButton* ToolButton(const QString& ACaption, const QString& AHint, int AImage);
    QAbstractButton* Button(TToolbarButton AButton) const;
    void UpdateCopyButton();
    // "Translate" and "Bulk Translate..." need a focused entry and a translation that can change.
    bool CanBulkTranslate() const;
    TFrmMain* MainForm() const;
    bool CloseSide(int ASide, const QString& AQuestion);
    // What a reset of the tree model takes from the view: the focused and selected nodes.
    void SaveViewState();
    void RestoreViewState();
    void SortTree();
    void FocusChanged();
    void LoadTreeData(TCompareNode* ANode, int ASide);
    // The editor that shows the node stores its pending edits; false keeps the focus there.
    bool SaveTreeData(TNodeHandle ANode);
    // The selection's status line, told to the main window's status bar.
    void SetStatusText(const QString& AText);
    // Stores what the editors hold before a command that changes entries and reloads them;
    // false, with a message, when it cannot be stored.
    bool StorePendingEdits();
    // Both editors, the generic one first.
    std::array<QWidget*, 2> Editors() const;
    void ExpandAncestors(const TCompareNode* ANode);
    void treeCompareHeaderClick(int AColumn);
    // Left and Right change the current side, Ctrl+Shift+Left and Right copy to that side,
    // Del deletes on the current side, Ctrl+Shift+T toggles "Translation required".
    bool treeCompareKeyDown(const QKeyEvent& AKey);
    // A drag of tree rows onto another side's columns of a row on the focused row's level.
    bool treeCompareDragOver(const QPoint& APosition, const QObject* ASource) const;
    void treeCompareDragDrop(const QPoint& APosition);
    // Copying and deleting entries are session commands of their own; keys, drops and the
    // menu reach them through these two.
    void CopySide(int ASourceSide, int ATargetSide, const QString& ATrigger);
    void DeleteSide(int ASide, const QString& ATrigger);
    // The menu, the toolbar's "Copy" and "Sync" reach the commands above through these.
    void ConnectEntryCommands();
    // The toolbar's "Swap" and the language buttons of the header.
    void ConnectSideCommands();
    void btnSyncClick();
    // What the copy, delete and synchronize commands do after their run.
    // With AStylesChanged the topic editor binds its frames again and takes up the styles.
    void AfterEntryCommand(int ASide, bool AStylesChanged = false);
    void TreeSaveTopic(TNodeHandle ANode, int ASide);
    void TreeSaveGenericData(TNodeHandle ANode, int ASide, const QStringList& AValues);
    void treeCompareColumnResize(int AColumn);
    void ColumnResizeTimerTimer();
    // The least width that shows a column's content at the tree's font, by its place in a side
    // group; for the names the width they start at before they share the free room.
    int ContentWidth(int APlace) const;
    void popGotoTopicClick();
    void popGotoTOCClick();
    void popSelectChildrenClick();
    void popOpenExternalClick();

    TSessionModel FModel;
    TCompareTreeModel* FTreeModel;
    TFrmTopicEditor* FTopicEditor = nullptr;
    TFrmGenericEditor* FGenericEditor = nullptr;
    TNodeHandle FLastNodeFocused = 0;
    // The tree keeps its focused column without a focused node (a fresh session, a sync
    // started before any click); the commands that set the side read it back from here.
    int FSideWithoutFocus = 0;
    QString FStatusText;
    bool FPreviewVisible = true;
    bool FFirstShow = true;
    int FPreviewHeight = 0;
    // The width the user gave the name columns; 0 while they share the free room.
    int FNameWidth = 0;
    // The focused and selected nodes across a reset of the tree model.
    TNodeHandle FResetFocus = 0;
    int FResetFocusColumn = 0;
    std::vector<TNodeHandle> FResetSelection;
    std::array<std::unique_ptr<TQZStoreHandle>, 3> FHintStores;
};
