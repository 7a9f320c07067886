#pragma once

#include "editor/core/QZParaStyleValues.h"
#include "editor/core/QZRulerUnits.h"
#include "richtext/model/RVParaInfo.h"

#include <QDialog>
#include <vector>

namespace rv {
class TRVStyle;
}
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TBRKSpinEdit;
class TQZRichView;

// The dialog "Paragraph": alignment, indents, spacing, line spacing, tab stops and the
// paragraph's breaks, for paragraph style 1 of the preview's styles and the dialog's own
// list of tab stops. Lengths show in the unit the user chooses.
class TFrmParaStyle : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmParaStyle(QWidget* AOwner = nullptr);
    ~TFrmParaStyle() override;

    // The edited editor; its document's resolution becomes the dialog's.
    void SetRVE(TQZRichView* Value);
    void LoadStyle(const rv::TParaInfo& pi);
    // Replaces the tab stops of pi by the list's, in list order.
    void CopyTabsToParastyles(rv::TParaInfo& pi) const;
    void UpdatePreview();
    rv::TRVStyle& PreviewStyle();
    // The edited style: paragraph style 1 of the preview.
    rv::TParaInfo& EditedStyle();
    // A line spacing of another kind than a percentage is kept unless the user changed it.
    bool LineSpacingChanged() const;
    // The unit the length fields show.
    TQZRulerUnits Units() const { return FUnits; }

    double IntToUnits(TQZRulerUnits AUnits, int AValue) const;
    int UnitsToInt(TQZRulerUnits AUnits, double AValue) const;

    void CbUnitsChange(QComboBox* Sender);
    void BtnAddClick();
    void BtnDeleteClick();
    void BtnDeleteAllClick();
    // The tab stops as the list shows them.
    const std::vector<rv::TRVTabInfo>& Tabs() const { return FTabs; }

    QTabWidget* pgPara;
    QRadioButton* rbLeft;
    QRadioButton* rbCenter;
    QRadioButton* rbRight;
    QRadioButton* rbJustify;
    QComboBox* CbUnits;
    TBRKSpinEdit* EdLeftIndent;
    TBRKSpinEdit* EdRightIndent;
    TBRKSpinEdit* EdFirstIndent;
    QRadioButton* rbIndented;
    QRadioButton* rbHanging;
    TBRKSpinEdit* EdSpaceBefore;
    TBRKSpinEdit* EdSpaceAfter;
    QComboBox* CbLineSpacing;
    TBRKSpinEdit* EdLineSpacing;
    QListWidget* LbTabs;
    TBRKSpinEdit* EdTab;
    QComboBox* CbTabUnits;
    QGroupBox* gbTabAlign;
    QRadioButton* rbTabLeft;
    QRadioButton* rbTabRight;
    QRadioButton* rbTabCenter;
    QGroupBox* rgLeader;
    QPushButton* BtnAdd;
    QPushButton* BtnDelete;
    QPushButton* BtnDeleteAll;
    QCheckBox* cbKeepLinesTogether;
    QCheckBox* cbKeepWithNext;
    QCheckBox* cbWordWrap;
    TQZRichView* RVPreview;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

private:
    static QRadioButton* AddRadio(const QString& ACaption, QWidget* AParent, QBoxLayout* ALayout);
    QWidget* CreateIndentsPage();
    QWidget* CreateTabsPage();
    QWidget* CreateBreaksPage();
    void CreatePreview();
    TBRKSpinEdit* LengthEdit(QWidget* AParent, int AMin);
    void ShowLength(TBRKSpinEdit* AEdit, int AValue);
    int LengthOf(const TBRKSpinEdit* AEdit) const;
    void FirstIndentChange();
    // Indented or hanging without a first-line indent gets half an inch.
    void IndentKindClick();
    void LineSpacingListChange();
    void LineSpacingEditChange();
    // The line-spacing list follows the field.
    void ShowLineSpacingEntry();
    void ShowTabs(int ASelected);
    void SortTabs();
    int SelectedTab() const;
    void TabSelect();
    void EdTabChange();
    void TabAlignClick(rv::TRVTabAlign AAlign);
    void LeaderClick(int AEntry);
    void OKClick();

    std::vector<rv::TRVTabInfo> FTabs;
    std::vector<QRadioButton*> FLeaderButtons;
    TQZRulerUnits FUnits = ruInches;
    int FDocumentPixelsPerInch = 96;
    bool IsUpdating = false;
    bool FLineSpacingChanged = false;
    rv::TRVLineSpacingType FLoadedLineSpacingType = rv::rvlsPercent;
    int FLoadedLineSpacing = 100;
    // What the line-spacing field showed after loading; typed text may not be reported yet.
    QString FLoadedLineSpacingText;
};
