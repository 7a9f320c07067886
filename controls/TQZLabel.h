#pragma once

#include "richtext/model/RVColor.h"
#include "richtext/model/RVFontInfo.h"

#include <QLabel>

// A label whose font style and colour are set apart from its font: they apply while it
// draws; an empty style and clNone leave the font's own.
class TQZLabel : public QLabel
{
public:
    explicit TQZLabel(QWidget* AOwner = nullptr);

    rv::TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(rv::TFontStyles Value);
    rv::TColor FontColor() const { return FFontColor; }
    void SetFontColor(rv::TColor Value);

    // The font and colour the caption is drawn with.
    QFont DrawingFont() const;
    QColor DrawingColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    rv::TFontStyles FFontStyle;
    rv::TColor FFontColor = rv::clNone;
};
