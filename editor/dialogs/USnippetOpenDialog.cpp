/*
 * Adds a preview panel to the snippet open dialog: each selection change renders the selected file
 * into an image, and a paint box on the panel draws it. PreviewChanged runs after every change of
 * the image and keeps the "Full Size Preview" action, the cursor and the drawing in step with
 * whether an image exists. Clicking the box or using its context menu opens the full-size preview
 * window.
 */
#include "editor/dialogs/USnippetOpenDialog.h"

#include "core/QZStrUtils.h"
#include "editor/dialogs/QZPaintBox.h"
#include "editor/dialogs/QZSnippetPreview.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

namespace {} // namespace

TFrmSnippetOpenDialog::TFrmSnippetOpenDialog(QWidget* AOwner, TQZDataAbstractionLayer* ADAL)
    : QWidget(AOwner), FDAL(ADAL), FOpenDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmSnippetOpenDialog"));
    // The widget itself stays hidden; it owns the panel that is handed to the open dialog as its
    // right extension.
    hide();
    PnlExtension = new QWidget(this);
    PnlExtension->setObjectName(QStringLiteral("PnlExtension"));
    auto* layout = new QVBoxLayout(PnlExtension);
    auto* paintBox = new TQZPaintBox(PnlExtension, [this](QPainter& APainter) { PaintBoxPaint(APainter); });
    paintBox->OnClick = [this] {
        // The action is enabled only while there is an image, so a click on an empty box does
        // nothing.
        if (MnuPreview->isEnabled())
            MnuPreviewClick();
    };
    PaintBox = paintBox;
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setMinimumSize(200, 260);
    layout->addWidget(PaintBox);
    MnuPreview = new QAction(QStringLiteral("Full Size Preview"), PaintBox);
    MnuPreview->setObjectName(QStringLiteral("MnuPreview"));
    PaintBox->addAction(MnuPreview);
    PaintBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(MnuPreview, &QAction::triggered, this, [this] { MnuPreviewClick(); });

    FOpenDialog.Title = QStringLiteral("Open Snippet");
    FOpenDialog.SetRightExtension(PnlExtension);
    FOpenDialog.SetOnSelectionChange([this](TQZOpenDialog*) { OpenDialogSelectionChange(); });
    // Sets the state for the initial null image: action disabled, arrow cursor and "(No preview)"
    // drawn.
    PreviewChanged();
}

TFrmSnippetOpenDialog::~TFrmSnippetOpenDialog() = default;

void TFrmSnippetOpenDialog::SetPreviewPicture(const QImage& APicture)
{
    fPicture = APicture;
    PreviewChanged();
}

void TFrmSnippetOpenDialog::OpenDialogSelectionChange()
{
    fPicture = RenderSnippetFilePreview(FDAL, FOpenDialog.SelectedFile());
    PreviewChanged();
}

void TFrmSnippetOpenDialog::PreviewChanged()
{
    const bool hasPicture = !fPicture.isNull();
    MnuPreview->setEnabled(hasPicture);
    PaintBox->setCursor(hasPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
    PaintBox->update();
}

void TFrmSnippetOpenDialog::PaintBoxPaint(QPainter& APainter)
{
    const QRect box = PaintBox->rect();
    if (fPicture.isNull()) {
        APainter.drawText(box, Qt::AlignCenter, QStringLiteral("(No preview)"));
        return;
    }
    const QSize size = fPicture.size();
    // An image that fits is drawn at its own size, centred; a larger one is scaled by its longer
    // side, keeping its aspect ratio, and drawn from the top-left corner. For example, 400 by 200
    // in the 200 by 260 box becomes 200 by 100.
    if (size.width() <= box.width() && size.height() <= box.height()) {
        APainter.drawImage(QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2),
                           fPicture);
        return;
    }
    const QSize target = size.width() > size.height()
                             ? QSize(box.width(), size.height() * box.width() / size.width())
                             : QSize(size.width() * box.height() / size.height(), box.height());
    APainter.drawImage(QRect(QPoint(0, 0), target), fPicture);
}

void TFrmSnippetOpenDialog::MnuPreviewClick()
{
    ShowSnippetPreviewWindow(this, fPicture, ExtractFileNameEx(FOpenDialog.SelectedFile()), false);
}
