#pragma once

#include <QDialog>

namespace delphi {
class TStrings;
}
namespace rv {
class TCustomRVItemInfo;
class TFontInfo;
class TRVStyle;
class TRVTableItemInfo;
} // namespace rv
class IQZFontSource;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TBRKColorButton;
class TBRKSpinEdit;
class TQZFontSizeComboBox;
class TQZRichView;

// The dialog "Font": the character formatting of one text style (text style 0 of the
// preview's styles), shown in a small preview, and the vertical position of an object
// item. The caller fills the font list, loads the style, shows the dialog and on OK reads
// text style 0 of PreviewStyle(), "Protect from change" and the vertical position.
class TFrmFontStyle : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFontStyle(QWidget* AOwner = nullptr, IQZFontSource* ASource = nullptr);
    ~TFrmFontStyle() override;

    int DocumentPixelsPerInch() const { return FDocumentPixelsPerInch; }
    void SetDocumentPixelsPerInch(int AValue);
    // The faces to choose from.
    void SetFontList(const delphi::TStrings& AFonts);
    // A style and, optionally, the object item whose vertical position is edited.
    void LoadStyle(const rv::TFontInfo& fi, const rv::TCustomRVItemInfo* AItem);
    // Styles of the style sheet cannot be protected.
    void SetStyleEditing();
    void UpdatePreview();
    rv::TRVStyle& PreviewStyle();

    void CbFaceChange();
    // Closes with OK; a face that is not in the font list only after the user agrees.
    void BtnOKClick();
    void BtnResetClick();

    QTabWidget* pgFont;
    QComboBox* cbFace;
    QComboBox* CbStyle;
    TQZFontSizeComboBox* CbSize;
    QComboBox* CbCharset;
    TBRKColorButton* BtnColor;
    TBRKColorButton* BtnBackColor;
    QCheckBox* CbUnderline;
    QCheckBox* CbStrikethrough;
    QCheckBox* cbAllcaps;
    QCheckBox* CbSuperscript;
    QCheckBox* CbSubscript;
    QCheckBox* cbModifyProtect;
    QRadioButton* rbSpacingNormal;
    QRadioButton* rbSpacingCondensed;
    QRadioButton* rbSpacingExpanded;
    QLabel* lblCharSpacing;
    TBRKSpinEdit* EdCharSpacing;
    TBRKSpinEdit* EdCharScaling;
    QGroupBox* gbVAlign;
    QComboBox* cbVAlign;
    TQZRichView* RVPreview;
    QPushButton* BtnReset;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    QWidget* CreateFontPage();
    QWidget* CreateSpacingPage();
    void CreatePreview();
    void FillFaceLists();
    void SelectCharset(int ACharset);
    void SpacingModeChange();
    void SizePreviewCell();

    IQZFontSource* FSource;
    rv::TRVTableItemInfo* table = nullptr;
    bool IsUpdating = false;
    int FDocumentPixelsPerInch = 96;
};
