/*
 * Builds the preview column, refreshes it on each selection, and loads the full picture on demand
 * for the hotspot editor and the full-size preview window. FileSelectionChange drops the cached
 * picture whenever the selection changes. Picture() then reads the file again the first time the
 * hotspot editor or the full-size preview asks for it.
 */
#include "editor/dialogs/QZPicturePreview.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "editor/dialogs/UOpenPicture.h"
#include "gfx/TPicture.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZProjectPictures.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kPreviewLabel = QStringLiteral("Picture:");
constexpr QSize kPreviewBoxSize(180, 135);
// Blank pixels around the picture on each side of the full-size window.
constexpr int kFullPreviewBorder = 5;
// Pixels kept free of the screen's available area in each dimension.
constexpr int kFullPreviewMonitorMargin = 100;

// The whole picture, stretched proportionally into the window.
class TQZFullPreviewPanel : public QWidget
{
public:
    TQZFullPreviewPanel(const TPicture& APicture, QWidget* AParent) : QWidget(AParent), FPicture(APicture)
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

protected:
    // QSize::scale with KeepAspectRatio gives the largest size that fits, enlarging as well as
    // shrinking. A 400x200 picture in a 300x300 inside area is drawn at 300x150, anchored at the
    // top-left rather than centred.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect inside =
            rect().adjusted(kFullPreviewBorder, kFullPreviewBorder, -kFullPreviewBorder, -kFullPreviewBorder);
        QSize size(FPicture.Width(), FPicture.Height());
        size.scale(inside.size(), Qt::KeepAspectRatio);
        FPicture.Draw(painter, QRectF(QPointF(inside.left(), inside.top()), QSizeF(size)));
    }

private:
    // Only a reference is held, so the picture must outlive the panel.
    const TPicture& FPicture;
};

} // namespace

void TFrmOpenPicture::CreatePreviewPanel(QWidget* AParent)
{
    auto* panel = new QWidget(AParent);
    panel->setObjectName(QStringLiteral("PnlPreview"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    lbPicture = new QLabel(kPreviewLabel, panel);
    lbPicture->setObjectName(kPreviewLabel);
    PreviewBox = new TQZPicturePreviewBox(panel);
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    PreviewBox->setFixedSize(kPreviewBoxSize);
    // Routes clicks on the box to eventFilter, which opens the full-size preview.
    PreviewBox->installEventFilter(this);
    PreviewMenu = new QMenu(PreviewBox);
    QAction* fullSize = PreviewMenu->addAction(QStringLiteral("Full Size Preview"));
    fullSize->setObjectName(QStringLiteral("Full Size Preview"));
    // Starts disabled and is enabled only once FileSelectionChange loads a picture.
    fullSize->setEnabled(false);
    connect(fullSize, &QAction::triggered, this, [this] { ShowFullSizePreview(); });
    PreviewBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PreviewBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { PreviewMenu->exec(PreviewBox->mapToGlobal(APos)); });
    BtnHotspots = new QPushButton(QStringLiteral("Edit &Hotspots ..."), panel);
    BtnHotspots->setObjectName(QStringLiteral("Edit Hotspots ..."));
    BtnHotspots->setEnabled(false);
    connect(BtnHotspots, &QPushButton::clicked, this, [this] { HotspotsClick(); });
    column->addWidget(lbPicture);
    column->addWidget(PreviewBox);
    column->addWidget(BtnHotspots);
    column->addStretch(1);
    AParent->layout()->addWidget(panel);
}

void TFrmOpenPicture::FileSelectionChange(const QString& AFileName)
{
    // Directories and empty names do not count as files. The hotspot button follows file existence
    // alone, so it can be enabled even when the preview fails; HotspotsClick then returns without
    // a picture.
    const bool exists = !AFileName.isEmpty() && QFileInfo(AFileName).isFile();
    EnableControlTree(BtnHotspots, exists);
    // Drops the cached full picture so Picture() reads the new file.
    fPicture.reset();
    FPictureFile = AFileName;
    TQZPicturePreviewImage preview;
    // The preview loader runs only for an existing file. On success the label reads, for example,
    // "Picture: (640x480)".
    FPictureLoaded = exists && LoadPicturePreview(FContext.DAL, AFileName, PreviewBox->size(), preview);
    lbPicture->setText(FPictureLoaded ? kPreviewLabel + QStringLiteral(" (%1x%2)")
                                                            .arg(preview.PictureSize.width())
                                                            .arg(preview.PictureSize.height())
                                      : kPreviewLabel);
    PreviewMenu->actions().constFirst()->setEnabled(FPictureLoaded);
    if (FPictureLoaded)
        PreviewBox->setCursor(Qt::PointingHandCursor);
    else
        PreviewBox->unsetCursor();
    QFont font = BtnHotspots->font();
    // Bold marks an existing hotspot list, and only while a picture is shown.
    font.setBold(FPictureLoaded && !FHotspots.empty());
    BtnHotspots->setFont(font);
    PreviewBox->SetPreview(std::move(preview));
}

const TPicture* TFrmOpenPicture::Picture()
{
    if (!FPictureLoaded)
        return nullptr;
    if (!fPicture) {
        auto picture = std::make_unique<TPicture>();
        // The loader takes the name by non-const reference, so a copy keeps FPictureFile
        // unchanged.
        QString fileName = FPictureFile;
        if (!LoadPictureFromProject(FContext.DAL, *picture, fileName))
            return nullptr;
        fPicture = std::move(picture);
    }
    return fPicture.get();
}

void TFrmOpenPicture::HotspotsClick()
{
    const TPicture* picture = Picture();
    if (!picture)
        return;
    // The file dialog is the parent whenever it exists, so the editor opens above it.
    QWidget* parent = FOpenDialog.DialogHandle() ? static_cast<QWidget*>(FOpenDialog.DialogHandle()) : this;
    TFrmInsertHotspot editor(FContext, parent);
    // The hotspot editor works on pixels, whatever kind of graphic the picture holds.
    editor.SetPicture(picture->ToImage());
    editor.Init(FHotspots, FReadOnly);
    // On cancel, FHotspots stays as it was.
    if (editor.exec() != QDialog::Accepted)
        return;
    TQZRVHotspotList edited;
    // The editor's list ends with the editor, so its hotspots are copied into a fresh list first.
    CopyHotspotList(editor.Hotspots(), edited);
    FHotspots = std::move(edited);
    QFont font = BtnHotspots->font();
    font.setBold(!FHotspots.empty());
    BtnHotspots->setFont(font);
}

void TFrmOpenPicture::ShowFullSizePreview()
{
    const TPicture* picture = Picture();
    if (!picture)
        return;
    QWidget* parent = FOpenDialog.DialogHandle() ? static_cast<QWidget*>(FOpenDialog.DialogHandle()) : this;
    QDialog window(parent, Qt::Tool);
    window.setObjectName(QStringLiteral("Preview"));
    window.setWindowTitle(QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TQZFullPreviewPanel(*picture, &window));
    // The window fits the picture plus the border on each side, capped by the screen limit. For
    // example, on a 1920x1040 available area the limit is 1820x940. A 2000x600 picture gives a
    // size of 2010x610, so the window becomes 1820x610 and the panel scales the picture down.
    QSize size(picture->Width() + 2 * kFullPreviewBorder, picture->Height() + 2 * kFullPreviewBorder);
    QWidget* mainForm = ApplicationMainForm();
    // Uses the main window's screen when there is one, else the window's own.
    const QScreen* screen = mainForm ? mainForm->screen() : window.screen();
    const QRect monitor = screen->availableGeometry();
    const QSize limit = monitor.size() - QSize(kFullPreviewMonitorMargin, kFullPreviewMonitorMargin);
    window.resize(size.boundedTo(limit));
    QPoint position = monitor.center() - QPoint(window.width() / 2, window.height() / 2);
    // A window capped in width starts at the screen's left edge instead of being centred. In the
    // example above, x is the monitor's left and y is centred at 520 - 305 = 215 below the top.
    if (size.width() > limit.width())
        position.setX(monitor.left());
    if (size.height() > limit.height())
        position.setY(monitor.top());
    window.move(position);
    // The window is a local, so it is destroyed when exec returns.
    window.exec();
}
