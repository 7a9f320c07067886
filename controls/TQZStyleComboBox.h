#pragma once

#include "controls/TQZComboBox.h"

#include <QImage>

class TQZRVStyleTemplate;

// Scoped: the image lists' drawing styles use the name dsNormal too.
enum class TQZStyleDisplayState
{
    dsNormal,
    dsModified,
    dsMissing,
};

// How the edit field shows the selected style.
struct TQZStyleFieldLook
{
    QString Text;
    bool Bold = false;
    bool Red = false;
};

// The style classes of a project as a tree, each item previewing its style's font,
// colours and border with a thumbnail of its alignment and size. Items are style names
// with their TQZRVStyleTemplate (not owned) as data; an empty name removes the style.
class TQZStyleComboBox : public TQZComboBox
{
public:
    explicit TQZStyleComboBox(QWidget* AOwner = nullptr);

    void AddStyle(const QString& AName, TQZRVStyleTemplate* ATemplate);
    TQZRVStyleTemplate* StyleTemplate(int AIndex) const;

    QString StyleName() const { return FStyleName; }
    void SetStyleName(const QString& Value);
    // The caller repaints.
    TQZStyleDisplayState DisplayState() const { return FDisplayState; }
    void SetDisplayState(TQZStyleDisplayState Value) { FDisplayState = Value; }
    int Indent() const { return FIndent; }
    void SetIndent(int Value) { FIndent = Value; }
    int MinItemHeight() const { return FMinItemHeight; }
    void SetMinItemHeight(int Value) { FMinItemHeight = Value; }

    // List items are MinItemHeight high, the edit field ItemHeight.
    int MeasureItem(int Index) const;
    TQZStyleFieldLook FieldLook(bool Focused) const;
    // The template's alignment (or text-style) mark and its size at the right end of R.
    void PaintThumbnail(QPainter& aCanvas, const QRect& R, const TQZRVStyleTemplate& S) const;
    // One list item: tree lines, preview and thumbnail.
    void DrawListItem(QPainter& aCanvas, const QRect& R, int Index, bool Selected, bool Focused) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;

private:
    void Change();
    void DrawTreeLines(QPainter& aCanvas, QRect& R, const TQZRVStyleTemplate& S) const;

    QImage fAlignmentBitmap;
    QString FStyleName;
    TQZStyleDisplayState FDisplayState = TQZStyleDisplayState::dsNormal;
    int FIndent = 20;
    int FMinItemHeight = 0;
    QBrush fDottedBrush;
};
