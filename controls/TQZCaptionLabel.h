#pragma once

#include <QLabel>

enum TEllipsisPosition
{
    epNone,
    epPathEllipsis,
    epEndEllipsis,
    epWordEllipsis,
};

// A label whose caption is drawn at a percentage of its font's height.
class TQZCaptionLabel : public QLabel
{
public:
    explicit TQZCaptionLabel(QWidget* AOwner = nullptr);

    // 100 and anything up to 10 keep the font as it is.
    int RelativeFontSize() const { return FRelativeFontSize; }
    void SetRelativeFontSize(int Value);
    TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
    void SetEllipsisPosition(TEllipsisPosition Value);
    // The label takes the size of its caption.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // Without it an "&" is shown as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The caption as drawn into the rectangle: shortened word by word with "..." while a
    // word-wrapped caption with an ellipsis does not fit.
    QString DisplayText(const QRect& Rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TextFlags() const;
    QFont CaptionFont() const;
    void AdjustBounds();

    int FRelativeFontSize = 100;
    TEllipsisPosition FEllipsisPosition = epNone;
    bool FAutoSize = true;
    bool FShowAccelChar = true;
};
