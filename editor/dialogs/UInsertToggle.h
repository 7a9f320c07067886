#pragma once

#include "core/QZSystemRecords.h"
#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <QPushButton>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class TBRKSpinEdit;
class TElipsisEdit;

// The icons of the built-in choices "None", "Plus/Minus Symbol", "Folder" and "Arrow".
struct TQZToggleIconSet
{
    QString Collapsed;
    QString Expanded;
};
extern const std::array<TQZToggleIconSet, 4> ToggleIconSets;

// What the last new toggle was given; the next new toggle starts from it. It lives as long
// as the program and is never stored.
struct TQZLastToggleSettings
{
    // "Dropdown", "Inline" or "Picture"; empty before the first toggle.
    QString Type;
    // Shared by the text toggle's tooltip and the screenshot's collapsed tooltip.
    QString TitleCollapsed;
    bool NoLinkStyle = false;
    QString IconCollapsed;
    QString IconExpanded;
    QString IconPrint;
    bool IconPrintRemove = false;
    QString InlineStyle;
    bool PrintCollapsed = false;
    // Kept on every change of the new table's style, also while a toggle is edited.
    QString TableStyle;
    double PicZoom = 25;
    bool PicFlexWidth = false;
    QString PicPadding;
    QString PicTitleExpanded;
    QString PicCaptionCollapsed;
    QString PicCaptionExpanded;
};
TQZLastToggleSettings& LastToggleSettings();

// "Insert Toggle": an expanding text (a caption that opens a table or hidden inline text,
// with optional icons) or a screenshot toggle (a thumbnail that opens the full picture).
// A plain picture opened here becomes a screenshot toggle.
class TFrmInsertToggle : public TQZObjectDialogForm, public IQZInsertToggleDialog
{
public:
    explicit TFrmInsertToggle(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertToggle() override;

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override;
    void SetObjectIDList(std::unique_ptr<TQZStringList> AList) override;
    void Init(TQZRichView& AEditor, rv::TCustomRVItemInfo* AItem, const delphi::TStrings& AStyles,
              const delphi::TStrings& ATableStyles, const delphi::TStrings& AImageStyles,
              const QString& AText, bool AReadOnly) override;
    void ApplyToLink(rv::TCustomRVItemInfo& AItem) override;
    bool IsPictureToggle() const override;
    QString Caption() const override;
    int TextIcon() const override;
    int TextIconCount() const override;
    QString TextIconCollapsed() const override;
    QString TextIconExpanded() const override;
    QString TextIconPrint() const override;
    bool TextTable() const override;
    int TextTableIndex() const override;
    QString TextTableFormat() const override;
    QString PicFileExpanded() const override;
    void SetPicFileExpanded(const QString& AFile) override;
    QString PicFileCollapsed() const override;
    void SetPicFileCollapsed(const QString& AFile) override;
    bool PicFileCollapsedEnabled() const override;

    // Validates the values and colours the fields; only OK as sender closes the dialog or
    // tells what is missing. Nothing is checked while filling or read-only.
    bool CheckOK(QObject* ASender);
    // Window colour when AOkCondition holds, light red when not; returns AOkCondition.
    static bool CheckControl(QWidget* ACtl, bool AOkCondition);
    // The ID field's check; ANewFocus is the control the focus moves to (null when none).
    void EdIDExit(QWidget* ANewFocus);

    // Screenshot page.
    int ImageAlignment() const;
    void SetImageAlignment(int AValue);
    TQZRect ImagePadding() const;
    void SetImagePadding(const TQZRect& AValue);
    QString ImageStyleClass() const;
    void SetImageStyleClass(const QString& AValue);
    void SetImageStyles(const QStringList& AStyles);
    // Runs for one of the three check boxes of the collapsed state.
    void SyncThumbnailOptions(QObject* ASender);

    std::unique_ptr<TQZStringList> ObjectIDList;
    // The edited item; null for a new toggle.
    rv::TCustomRVItemInfo* CurrentLink = nullptr;

    QRadioButton* rbText;
    QRadioButton* rbPic;
    QStackedWidget* nbType;
    QLineEdit* EdID;
    QCheckBox* cbPrintExpanded;
    QCheckBox* cbHelpExpanded;

    QLineEdit* EdCaption;
    QCheckBox* cbTextLinkStyle;
    QLineEdit* EdTextTitle;
    QComboBox* CbTextIcon;
    TElipsisEdit* EdTextIconCollapsed;
    TElipsisEdit* EdTextIconExpanded;
    TElipsisEdit* EdTextIconPrint;
    QCheckBox* cbTextIconPrintRemove;
    QRadioButton* rbTextTable;
    QComboBox* cbTextTable;
    QLabel* lbTextTableFormat;
    QComboBox* cbTextTableFormat;
    QRadioButton* rbTextInline;
    QPlainTextEdit* MeInlineText;
    QLabel* lbInlineStyle;
    QComboBox* cbInlineStyle;

    TElipsisEdit* EdPicFileExpanded;
    TBRKSpinEdit* EdPicZoomCollapsed;
    QRadioButton* rbPicZoom;
    QRadioButton* rbPicFlexWidth;
    QComboBox* cbImageStyleClass;
    QComboBox* cbAlignment;
    TElipsisEdit* edPadding;
    QPlainTextEdit* MePicCaptionExpanded;
    QCheckBox* cbAddToFigures;
    QLineEdit* EdPicTitleExpanded;
    QCheckBox* cbPicFileCollapsed;
    QCheckBox* cbPicTitleCollapsed;
    QCheckBox* cbPicCaptionCollapsed;
    TElipsisEdit* EdPicFileCollapsed;
    QLineEdit* EdPicTitleCollapsed;
    QPlainTextEdit* MePicCaptionCollapsed;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    bool CanClose() override { return CheckOK(BtnOK); }

private:
    QWidget* CreateTextPage();
    QWidget* CreatePicturePage();
    void ConnectTextPage();
    void ConnectPicturePage();

    void InitText(rv::TCustomRVItemInfo& AItem, const QString& AText);
    void InitNewText(const QString& AText);
    void InitPicture(const TQZLink& ALink);
    void ResetPicturePage();
    void InitNewPicture();
    void ApplyText(rv::TCustomRVItemInfo& AItem);
    void ApplyPicture(TQZLink& ALink);
    void RememberText();
    void RememberPicture();

    void rbTypeClick();
    void CbTextIconChange();
    // Selects the icon choice and runs its change handler once.
    void SelectTextIcon(int AIndex);
    // Selects the first built-in choice whose two icons the edits name; none matching keeps the choice.
    void SelectMatchingIconSet();
    void rbTextTableClick();
    void cbTextTableChange();
    void cbAddToFiguresClick();
    void cbImageStyleClassChange();
    // The picture chooser for a picture or icon field.
    void ChoosePictureFile(QLineEdit* AEdit);

    QString LookUpFile(const QString& AName) const;
    bool IsIDFree(const QString& AID) const;
    QString UsedIDs() const;
    QStringList TakenIDs() const;
    QString OriginalType() const;

    TQZObjectDialogContext FContext;
    TQZDataAbstractionLayer* FDAL = nullptr;
    bool IsUpdating = false;
    bool FCheckingID = false;
};
