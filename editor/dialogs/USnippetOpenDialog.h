#pragma once

#include "controls/TQZOpenDialog.h"

#include <QImage>
#include <QWidget>

class QAction;
class TQZDataAbstractionLayer;

// The file-open dialog for snippet files, with a preview of the selected snippet on a
// panel at its right.
class TFrmSnippetOpenDialog : public QWidget
{
public:
    TFrmSnippetOpenDialog(QWidget* AOwner, TQZDataAbstractionLayer* ADAL);
    ~TFrmSnippetOpenDialog() override;

    TQZOpenDialog& OpenDialog() { return FOpenDialog; }
    const QImage& PreviewPicture() const { return fPicture; }
    void SetPreviewPicture(const QImage& APicture);

    // Renders the selected file when it is an existing ".xml" snippet.
    void OpenDialogSelectionChange();
    void PaintBoxPaint(QPainter& APainter);
    void MnuPreviewClick();

    QWidget* PnlExtension;
    QWidget* PaintBox;
    QAction* MnuPreview;

private:
    void PreviewChanged();

    TQZDataAbstractionLayer* FDAL;
    TQZOpenDialog FOpenDialog;
    QImage fPicture;
};
