#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class TBRKColorButton;
class TBRKSpinEdit;

// A QR code: its data, dot size, margin, colour and place beside the text, with a preview.
class TFrmInsertBarcode : public TQZObjectDialogForm, public IQZSimpleObjectDialog
{
public:
    explicit TFrmInsertBarcode(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    // AText is the selected text a new code takes as its data.
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;
    void ApplyToLink(TQZLink& ALink) override;

    QPlainTextEdit* MeData;
    TBRKSpinEdit* EdSize;
    TBRKSpinEdit* EdMargin;
    TBRKColorButton* BtnColor;
    QComboBox* cbAlignment;
    QScrollArea* PreviewBox;
    QLabel* BarcodeImage;
    bool IsUpdating = false;

private:
    void ColorChanged();
    void UpdatePreview();
};
