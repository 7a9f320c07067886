#include "editor/dialogs/USnippetOpenDialog.h"

#include "core/QZStrUtils.h"
#include "editor/dialogs/QZSnippetPreview.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

namespace {

class TPaintBox : public QWidget
{
public:
    TPaintBox(QWidget* AParent, std::function<void(QPainter&)> APaint, std::function<void()> AClick)
        : QWidget(AParent), FPaint(std::move(APaint)), FClick(std::move(AClick))
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        FPaint(painter);
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        if (AEvent->button() == Qt::LeftButton)
            FClick();
    }

private:
    std::function<void(QPainter&)> FPaint;
    std::function<void()> FClick;
};

} // namespace

TFrmSnippetOpenDialog::TFrmSnippetOpenDialog(QWidget* AOwner, TQZDataAbstractionLayer* ADAL)
    : QWidget(AOwner), FDAL(ADAL), FOpenDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmSnippetOpenDialog"));
    hide();
    PnlExtension = new QWidget(this);
    PnlExtension->setObjectName(QStringLiteral("PnlExtension"));
    auto* layout = new QVBoxLayout(PnlExtension);
    PaintBox = new TPaintBox(
        PnlExtension, [this](QPainter& APainter) { PaintBoxPaint(APainter); },
        [this] {
            if (MnuPreview->isEnabled())
                MnuPreviewClick();
        });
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
