#pragma once

#include "controls/QZButtonTypes.h"
#include "controls/TQZComboBox.h"

class IQZFontSource;

// The point sizes of one font: the standard sizes of a scalable font, the made sizes of
// any other, ascending and without repeats.
class TQZFontSizeComboBox : public TQZComboBox
{
public:
    explicit TQZFontSizeComboBox(QWidget* AOwner = nullptr, IQZFontSource* ASource = nullptr);

    QString FontName() const { return FFontName; }
    // Rebuilds the list.
    void SetFontName(const QString& Value);
    int FontSize() const { return FFontSize; }
    void SetFontSize(int Value);
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    void BuildList();

private:
    void Change();

    IQZFontSource* FSource;
    int FPixelsPerInch = 96;
    int FFontSize = 0;
    QString FFontName;
    TNotifyEvent FOnClick;
};
