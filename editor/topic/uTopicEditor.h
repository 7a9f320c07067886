#pragma once

#include "editor/core/QZCompareList.h"
#include "session/SessionEditor.h"

#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QMenu;
class QPushButton;
class TQZDataAbstractionLayer;
class TQZRichView;
class TQZStoreHandle;
class TQZStyleComboBox;
class TQZTBXPageControl;
class TQZTBXTabSheet;
class TframeTopicEdit;
class IQZFile;
class IQZObjectDialogFactory;
struct TTreeData;

// The difference bar between the first two columns of the topic editor.
class TQZDiffBar : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};

// The side-by-side topic editor below the compare tree: one frame per side with the
// topic's header and text and its fields on a second page, the difference bar between
// the first two text editors, loading, the lock taken on a side's first change, and saving
// through each side's project store.
class TFrmTopicEditor : public QWidget, public ITopicEditor
{
    Q_OBJECT

public:
    TFrmTopicEditor(QWidget* AOwner, int AColumnCount);
    ~TFrmTopicEditor() override;

    // ISessionEditor and ITopicEditor.
    void Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores, ISessionContext* AContext) override;
    void SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth) override;
    void LoadTopic(TNodeHandle ANode, int ASide) override;
    bool SaveTopic(TNodeHandle ANode) override;

    // The editor settings of the user settings on every side.
    void ApplyUserSettings();
    int ColumnCount() const { return int(FTopicEditors.size()); }
    TframeTopicEdit* EditorFromSide(int ASide) const { return FTopicEditors[size_t(ASide)]; }
    // The frame that owns a control; throws "Editor control has no owner" for a foreign one.
    TframeTopicEdit* EditorFromControl(const QObject* Sender) const;
    // The format buttons follow the focused text editor.
    void UpdateControls();
    // The first change of a side: locks its topic file; false refuses the change.
    bool DoChangeTopic(QObject* Sender);
    void EditorChange(QObject* Sender);
    void ShowTextReadOnly(TQZRichView& ARichview);
    bool IsUpdating() const { return FIsUpdating; }
    // Set when style classes were copied or deleted: the next Init binds every frame again
    // and so takes up the changed styles.
    void SetEditorMustInit(bool Value) { FEditorMustInit = Value; }
    const TQZCompareList* CompareList() const { return FCompareList.get(); }
    TNodeHandle CurrentNode() const { return FCurrentNode; }

    // Comparison of the first two text editors.
    void UpdateRVComparisonStruct(TQZCompareList& AList, bool AUpdateList);
    void RecalcCompareStruct();
    void RepaintCompareStruct();
    void CompareTimerTimer();

    // Styles: the chosen template applied to the selection, the editors' style conversions
    // and the display of the selection's styles in the combo and the status text.
    void cbStylesChange();
    void RichviewStyleConversion(TQZRichView& AView, int AStyleNo, void* AUserData, bool AAppliedToText,
                                 int& ANewStyleNo);
    void RichviewParaStyleConversion(TQZRichView& AView, int AStyleNo, void* AUserData, bool AAppliedToText,
                                     int& ANewStyleNo);
    void RichviewSelect(TQZRichView& AView);
    // "Text Format" and "Paragraph": the font and paragraph dialogs on the caret's styles,
    // applied to the selection.
    void btnFormatTextClick();
    void btnFormatParaClick();

    // The pop-up menu of the text editors: selection, paragraph copy to the neighbouring
    // side, the object edit command and opening a picture outside.
    void popTextPopup();
    void popSelectAllClick();
    void popSelectParaClick();
    // Sender is popCopyParaLeft or popCopyParaRight; its data is the step to the target side.
    void popCopyParaRightClick(QAction* Sender);
    void popOpenExternalClick();
    // The menu's four shortcuts; true when the key was one of them.
    bool RichviewKeyDown(QKeyEvent& AKey);
    // The hint of an item under the mouse; a topic link's preview reads the side's store.
    void RichviewItemHint(TQZRichView& Sender, const rv::TCustomRVData* RVData, int ItemNo,
                          QString& HintText);
    TQZRichView* CurrentRichView() const { return FCurrentRichView; }

    // The edit dialog of an object and, on OK, its replacement as one undo step; true when
    // the document changed. Without arguments: the current item of the focused editor.
    bool EditObject();
    bool EditObject(TframeTopicEdit& AFrame, TQZRichView& AView, rv::TCustomRVItemInfo& AItem);
    // Null uses the registered factory.
    void SetObjectDialogFactory(IQZObjectDialogFactory* AFactory) { FObjectDialogs = AFactory; }

    QWidget* tbFormat;
    TQZStyleComboBox* cbStyles;
    QComboBox* cbTableStyles;
    QComboBox* cbImageStyles;
    QPushButton* btnFormatText;
    QPushButton* btnFormatPara;
    QPushButton* btnFormatObject;
    TQZTBXPageControl* pgEditor;
    TQZTBXTabSheet* tabEditor;
    TQZTBXTabSheet* tabOptions;
    QFrame* bvTopLine;
    TQZDiffBar* pbDiff;
    QTimer CompareTimer;
    QMenu* popText;
    QAction* popSelectAll;
    QAction* popSelectPara;
    QAction* popCopyParaLeft;
    QAction* popCopyParaRight;
    QAction* popEditObject;
    QAction* popOpenExternal;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The screen's resolution at the user's zoom.
    static int ZoomedPixelsPerInch();

    void CreateToolbar();
    void CreatePages();
    void WireFrame(TframeTopicEdit& AFrame);
    void FillStyleLists(TframeTopicEdit& AFrame);
    // The item a format command acts on: the caret's. A document without items gets the empty
    // paragraph an empty topic part stands for, one without a caret the caret at its start;
    // null when the change is refused.
    const rv::TCustomRVItemInfo* FormatTarget(TQZRichView& AView);
    // The toolbar's style lists from a side's templates.
    void FillStyleCombos(TframeTopicEdit& AFrame);
    void LoadSide(TframeTopicEdit& AFrame, const TTreeData& AData);
    void ReadSide(TframeTopicEdit& AFrame, IQZFile& AFile);
    void FitHeaderHeights();
    bool SaveSide(TframeTopicEdit& AFrame, TTreeData& AData);
    void MarkModified(TframeTopicEdit& AFrame);
    QString SideTopicID(int ASide) const;
    void RichviewEnter(TframeTopicEdit& AFrame, TQZRichView& AView);
    void ControlEnter(TframeTopicEdit& AFrame, QObject* AControl);
    void RichviewVScrolled(TQZRichView& ASender);
    void RichviewMouseDown(TframeTopicEdit& AFrame, TQZRichView& AView, Qt::MouseButton AButton,
                           Qt::KeyboardModifiers AModifiers, int AClickCount);
    void RichviewMouseMove(TQZRichView& AView, QPoint AClient);
    // While a side loads, links are checked against and pictures read from its store.
    void RichviewVerifyLink(TQZRichView& AView, rv::TCustomRVItemInfo* AItem, bool& AValid);
    void RichviewLinkPictureRequest(rv::TCustomRVItemInfo* AItem, bool& ALoaded);
    void DrawStyleText(TQZRichView& AView, const rv::TCustomRVData& AData, int AStyleNo, int AItemNo,
                       QPainter& APainter, const QRect& ARect, bool ASelected);
    void PaintDiff(QPainter& APainter);
    void PublishCurrentDAL(TQZDataAbstractionLayer* AStore);
    void CreatePopupMenu();
    void WireRichviewPopup(TQZRichView& AView);
    // The text editor of a side that paragraphs of AView go to, or null.
    TQZRichView* CopyTarget(TQZRichView& AView, int AStep) const;
    void SelectTargetParagraphs(TQZRichView& ASource, TQZRichView& ATarget, bool AMultiCell);
    void CopyParagraphs(TframeTopicEdit& ATarget, TQZRichView& ASource, TQZRichView& ATargetView,
                        int AAnswer);
    void CopyCells(TQZRichView& ASource, TQZRichView& ATargetView, int AAnswer);
    TQZStoreHandle* HintStore(TframeTopicEdit& AFrame);

    std::vector<TframeTopicEdit*> FTopicEditors;
    ISessionContext* FContext = nullptr;
    QString FTopicID;
    TNodeHandle FCurrentNode = 0;
    TQZRichView* FCurrentRichView = nullptr;
    TQZDataAbstractionLayer* FCurrentDAL = nullptr;
    std::unique_ptr<TQZStoreHandle> FCurrentDALHandle;
    bool FIsUpdating = false;
    bool FEditorMustInit = true;
    std::unique_ptr<TQZCompareList> FCompareList;
    // The column places the session gave last.
    std::array<int, 3> FLefts{};
    int FGroupWidth = 0;
    // The sides changed since the last comparison.
    QSet<int> FChangedSides;
    // Guards of the sides' stores for hint previews; renewed when the stores change.
    std::array<std::unique_ptr<TQZStoreHandle>, 3> FHintStores;
    IQZObjectDialogFactory* FObjectDialogs = nullptr;
};
