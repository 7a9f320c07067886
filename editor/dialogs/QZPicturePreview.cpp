/*
 * Loads the picture dialog's preview and shows it. LoadPicturePreview first tries to read a JPEG
 * or PNG file on disk, decoding and scaling it to the fitted size. Otherwise it loads the picture
 * through the project and draws it onto an image of that size. PicturePreviewRect gives the fitted
 * rectangle for both loading and painting: the loaded image is sized to the box it was loaded for,
 * and the box widget draws it into the rectangle computed for its current size.
 */
#include "editor/dialogs/QZPicturePreview.h"

#include "core/uQZCommonFiles.h"
#include "formats/QZPictureFiles.h"
#include "formats/QZPictureLimits.h"
#include "gfx/TPicture.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZProjectPictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// The file on disk the project's picture loader reads first; empty for baggage files
// and names the search path does not find.
QString PreviewFileOnDisk(TQZDataAbstractionLayer* ADAL, const QString& AFileName)
{
    // Without a DAL, the name itself is used as the path.
    if (!ADAL)
        return AFileName;
    if (ADAL->Project().IsBaggageFile(AFileName))
        return QString();
    return FindFileInSearchPath(*ADAL, ExtractFilePart(AFileName), QString());
}

// Large pictures are scaled in two steps: a fast one to twice the size, a smooth one after.
QImage ScaledPreview(const QImage& AImage, const QSize& ASize)
{
    if (AImage.size() == ASize)
        return AImage;
    QImage image = AImage;
    // The fast step runs only when both sides are over four times the target. For example,
    // 4000x3000 into 200x150 goes to 400x300 fast, then smoothly to 200x150.
    if (image.width() > 4 * ASize.width() && image.height() > 4 * ASize.height())
        image = image.scaled(ASize * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.scaled(ASize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// JPEG decodes at a fraction of its size; PNG decodes whole and is scaled after.
bool ReadScaledPreview(const QString& APath, const QSize& ABox, TQZPicturePreviewImage& APreview)
{
    const TQZImageFileKind kind = GetImageFileKind(APath);
    if (kind != ifkJPEG && kind != ifkPNG)
        return false;
    QImageReader reader(APath);
    const QSize size = reader.size();
    // reader.size() comes from the file's header, so oversized pictures are refused before
    // anything is decoded.
    if (!size.isValid() || size.isEmpty() || !IsPictureSizeAllowed(size.width(), size.height()))
        return false;
    // A very thin picture still gets a one-pixel image. For example, 2000x2 in a 200x150 box
    // computes a height of 0, which becomes 200x1.
    const QSize target = PicturePreviewRect(size, ABox).size().expandedTo(QSize(1, 1));
    // JPEG is decoded at the target size; PNG is decoded whole and scaled after.
    if (kind == ifkJPEG && target != size)
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image))
        return false;
    APreview.PictureSize = size;
    APreview.Image = ScaledPreview(image, target);
    return true;
}

} // namespace

QRect PicturePreviewRect(const QSize& APicture, const QSize& ABox)
{
    if (APicture.isEmpty() || ABox.isEmpty())
        return QRect();
    // A picture that fits is centred. For example, 100x50 in a 200x150 box is placed at (50,50).
    if (APicture.width() <= ABox.width() && APicture.height() <= ABox.height())
        return QRect(QPoint((ABox.width() - APicture.width()) / 2, (ABox.height() - APicture.height()) / 2),
                     APicture);
    // A square picture takes the height branch below. The products use qint64 so large sizes do
    // not overflow int. Example: 400x300 in a 200x200 box gives 200x150.
    if (APicture.width() > APicture.height())
        return QRect(0, 0, ABox.width(), int(qint64(APicture.height()) * ABox.width() / APicture.width()));
    return QRect(0, 0, int(qint64(APicture.width()) * ABox.height() / APicture.height()), ABox.height());
}

bool LoadPicturePreview(TQZDataAbstractionLayer* ADAL, const QString& AFileName, const QSize& ABox,
                        TQZPicturePreviewImage& APreview)
{
    // Reset first, so a failed load leaves no earlier preview behind.
    APreview = {};
    const QString path = PreviewFileOnDisk(ADAL, AFileName);
    if (!path.isEmpty() && QFileInfo(path).isFile() && ReadScaledPreview(path, ABox, APreview))
        return true;
    TPicture picture;
    QString fileName = AFileName;
    if (!LoadPictureFromProject(ADAL, picture, fileName))
        return false;
    const QSize size(picture.Width(), picture.Height());
    const QRect target = PicturePreviewRect(size, ABox);
    if (target.isEmpty())
        return false;
    QImage image(target.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.Draw(painter, QRectF(QPointF(0, 0), QSizeF(target.size())));
    // The painter must end before the image is moved out from under it.
    painter.end();
    APreview.PictureSize = size;
    APreview.Image = std::move(image);
    return true;
}

TQZPicturePreviewBox::TQZPicturePreviewBox(QWidget* AParent) : QWidget(AParent)
{
    setAutoFillBackground(true);
}

void TQZPicturePreviewBox::SetPreview(TQZPicturePreviewImage APreview)
{
    FPreview = std::move(APreview);
    update();
}

void TQZPicturePreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (FPreview.Image.isNull()) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("(No picture)"));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The rectangle is recomputed for the widget's current size, so the stored image is stretched
    // if the box has been resized.
    painter.drawImage(PicturePreviewRect(FPreview.PictureSize, size()), FPreview.Image);
}
