#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class TQZDataAbstractionLayer;

// A picture as the picture dialog previews it: its full size and an image that fits the
// preview box.
struct TQZPicturePreviewImage
{
    QSize PictureSize;
    QImage Image;
};

// Where a picture of that size is drawn in the box: centred at its own size when it fits,
// else scaled to the box's width from the top (wider than high) or to its height from the
// left.
QRect PicturePreviewRect(const QSize& APicture, const QSize& ABox);

// The picture the dialog's project finds for the name, as LoadPictureFromProject finds it.
// JPEG and PNG files on disk are read at the preview's size (their header gives the full
// size), so that large photographs preview quickly; false when nothing was read.
bool LoadPicturePreview(TQZDataAbstractionLayer* ADAL, const QString& AFileName, const QSize& ABox,
                        TQZPicturePreviewImage& APreview);

// The preview box: its colour as background, "(No picture)" without a picture.
class TQZPicturePreviewBox : public QWidget
{
public:
    explicit TQZPicturePreviewBox(QWidget* AParent = nullptr);

    void SetPreview(TQZPicturePreviewImage APreview);
    const TQZPicturePreviewImage& Preview() const { return FPreview; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TQZPicturePreviewImage FPreview;
};
