#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <functional>

class QPainter;
class TCustomImageList;

// Keeps a holder of an image list informed: OnChange runs when the list changes, and when
// it is destroyed, after which Sender is none.
class TChangeLink
{
public:
    explicit TChangeLink(std::function<void()> onChange = {});
    ~TChangeLink();
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;

    TCustomImageList* Sender() const { return FSender; }
    // Registers with the list, leaving the previous one; none only leaves.
    void SetSender(TCustomImageList* list);

private:
    friend class TCustomImageList;

    TCustomImageList* FSender = nullptr;
    std::function<void()> FOnChange;
};

// How an image is blended: focus with a quarter, selected with half of the blend colour;
// normal and transparent draw the image as it is.
enum TDrawingStyle
{
    dsFocus,
    dsSelected,
    dsNormal,
    dsTransparent,
};

// The image itself, or its mask: black where the image covers, white elsewhere.
enum TImageType
{
    itImage,
    itMask,
};

// A list of same-sized images with alpha, designed for one screen resolution.
class TCustomImageList
{
public:
    TCustomImageList(int width, int height, int sourceDPI = 96);
    // A copy has the images, not the change links.
    TCustomImageList(const TCustomImageList& other);
    TCustomImageList& operator=(const TCustomImageList& other);
    virtual ~TCustomImageList();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The screen resolution the images were drawn for.
    int SourceDPI() const { return FSourceDPI; }
    int Count() const { return int(FImages.size()); }
    // A new image size empties the list.
    void SetSize(int width, int height);
    void SetSourceDPI(int sourceDPI);

    QColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(const QColor& color) { FBlendColor = color; }

    // Adds one image, scaled to the list's size when it has another.
    void Add(const QImage& image);
    // Cuts a picture into cells of the list's size, row by row, and adds them; a rest
    // narrower or lower than a cell is left out. Answers how many were added.
    int AddImages(const QImage& strip);
    // A null image for an index outside the list.
    QImage Image(int index) const;

    // Draws the image at its own size; a disabled image is drawn greyed. An index outside
    // the list draws nothing.
    void Draw(QPainter& painter, int x, int y, int index, TDrawingStyle drawingStyle = dsNormal,
              TImageType imageType = itImage, bool enabled = true) const;

private:
    friend class TChangeLink;

    void Changed();

    int FWidth;
    int FHeight;
    int FSourceDPI;
    QColor FBlendColor;
    QList<QImage> FImages;
    QList<TChangeLink*> FChangeLinks;
};
