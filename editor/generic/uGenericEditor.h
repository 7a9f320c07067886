#pragma once

#include "session/SessionEditor.h"

#include <QWidget>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QStackedWidget;
class TframeGenericEdit;
struct TTreeData;

// The editor below the compare tree for every entry but a single topic: per side an
// information panel, a single edit, a pair of edits, a code editor or a picture, chosen by
// the entry's kind. It writes nothing itself; changed values go to the session, which
// stores them.
class TFrmGenericEditor : public QWidget, public IGenericEditor
{
    Q_OBJECT

public:
    // Pages in order.
    enum TPage
    {
        tabInfo,
        tabSingleedit,
        tabDoubleEdit,
        tabXMLEdit,
        tabPictureEdit
    };

    TFrmGenericEditor(QWidget* AOwner, int AColumnCount);
    ~TFrmGenericEditor() override;

    // ISessionEditor and IGenericEditor.
    void Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores, ISessionContext* AContext) override;
    void SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth) override;
    void LoadData(TNodeHandle ANode, int ASide, const std::vector<TNodeHandle>& ASelection) override;
    bool SaveData(TNodeHandle ANode) override;

    int ColumnCount() const { return int(FEditors.size()); }
    TframeGenericEdit* EditorFromSide(int ASide) const { return FEditors[size_t(ASide)]; }
    // The frame that owns a control; throws "Editor control has no owner" for a foreign one.
    TframeGenericEdit* EditorFromControl(const QObject* Sender) const;
    TPage ActivePage() const;
    // Clears the text selection of every edit on the active page but AExceptControl.
    void ClearSelections(const QObject* AExceptControl);
    bool IsUpdating() const { return FIsUpdating; }

    QStackedWidget* pgGenericEditor;
    QMenu* popPicture;
    QAction* popOpenExternal;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void WireFrame(TframeGenericEdit& AFrame);
    void PlacePanels();
    // Fills side AFrame of a single entry; returns the edit to select when it is enabled.
    QWidget* LoadSide(TframeGenericEdit& AFrame, const TTreeData& AData, TPage& APage, bool AOneSelected);
    void LoadFile(TframeGenericEdit& AFrame, const TTreeData& AData, TPage& APage);
    QString TocEntryTable(const TTreeData& AData, int ASide) const;
    void ShowCount(TframeGenericEdit& AFrame, int ACount);
    void EditChange(QObject* Sender);
    void EditEnter(QObject* Sender);
    void EditElipsisClick(QLineEdit& AEdit);
    void popOpenExternalClick();

    std::vector<TframeGenericEdit*> FEditors;
    std::vector<QWidget*> FPages;
    ISessionContext* FContext = nullptr;
    bool FIsUpdating = false;
    bool FEditorMustInit = true;
    TNodeHandle FCurrentNode = 0;
    // The frame whose picture's menu is open.
    TframeGenericEdit* FMenuFrame = nullptr;
    std::array<int, 3> FLefts{};
    int FGroupWidth = 0;
};
