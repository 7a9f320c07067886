#pragma once

#include "richtext/model/RVColor.h"
#include "topic/QZObjectTypes.h"
#include "topic/QZPrintObject.h"

#include <QFont>
#include <QStringList>
#include <functional>

class TQZPrintLabel;
using TQZPrintLabelLineEvent =
    std::function<void(TQZPrintLabel* Sender, QPainter& ACanvas, const QString& ALine, const QRect& ARect)>;

// A text of a print layout: aligned, wrapped, filled to the right edge with a leader
// ("Chapter 1 ..... 7") when justified, at the device's resolution when printed.
class TQZPrintLabel : public TQZPrintObject
{
public:
    explicit TQZPrintLabel(IQZPrintPage* AParent = nullptr);
    QString ClassName() const override { return QStringLiteral("TQZPrintLabel"); }

    QString Caption = QStringLiteral("Label");
    QString Data;
    TAlignment Alignment = taLeftJustify;
    bool JustifyText = false;
    TQZVAlign VAlign = vaTop;
    rv::TColor Color = rv::clNone;
    bool AllCaps = false;
    // Stored only.
    rv::TColor BackgroundColor = rv::clNone;
    bool Transparent = true;
    bool Wordwrap = false;
    // Tenths of a degree, counter-clockwise; 900 and 2700 turn the text.
    int FontOrientation = 0;
    TQZPrintLabelLineEvent OnPrintLine;

    const QFont& Font() const { return fFont; }
    // An own font: ParentFont goes off.
    void SetFont(const QFont& Value);
    // Points.
    double FontSize() const { return fFontSize; }
    void SetFontSize(double Value) { fFontSize = Value; }
    bool ParentFont() const { return fParentFont; }
    void SetParentFont(bool Value) { fParentFont = Value; }

    // Never below 5 × 5 pixels.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing) override;

    // Greedy wrapping of a text into a width: words end at blanks and tabs, lines at CR,
    // LF is left out; a word wider than the line is broken across lines.
    static QStringList WrapText(const QString& AText, int AWidth,
                                const std::function<int(const QString&)>& Measure);

private:
    void DrawLine(QPainter& aCanvas, const QString& ALine, int X, int Y, const QRect& aRect);

    QFont fFont = QFont(QStringLiteral("Arial"));
    double fFontSize = 10;
    bool fParentFont = true;
};
