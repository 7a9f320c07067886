#pragma once

#include "controls/FormLoaded.h"
#include "controls/QZButtonTypes.h"
#include "controls/TSubColorButton.h"

#include <QStringList>
#include <QWidget>
#include <array>

class QColorDialog;
class QToolButton;

constexpr rv::TColor clDefault = 0x20000000;

// The 40 colours of the palette, 8 columns by 5 rows.
extern const std::array<rv::TColor, 40> BRKPaletteColors;

// A colour picker: a main button that opens a palette window with an automatic (no colour)
// button, 40 colours and a button for the colour dialog. The palette window can be torn
// off by its drag bar and then floats until closed.
class TBRKColorButton : public QWidget, public IQZLoaded
{
public:
    explicit TBRKColorButton(QWidget* AOwner = nullptr);
    ~TBRKColorButton() override;

    rv::TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(rv::TColor Value);
    TGlyphType GlyphType() const { return FGlyphType; }
    void SetGlyphType(TGlyphType Value);
    // Word's look: flat buttons, fixed layout values, a movable palette.
    bool WordStyle() const { return FWordStyle; }
    void SetWordStyle(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool DropDownFlat() const { return FDropDownFlat; }
    void SetDropDownFlat(bool Value);
    bool DropDownMove() const { return FDropDownMove; }
    void SetDropDownMove(bool Value);
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value);
    // Layout values; each is raised to its minimum and switches WordStyle off.
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int Value);
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int Value);
    int HoriMargin() const { return FHoriMargin; }
    void SetHoriMargin(int Value);
    int DragBarHeight() const { return FDragBarHeight; }
    void SetDragBarHeight(int Value);
    int DragBarSpace() const { return FDragBarSpace; }
    void SetDragBarSpace(int Value);
    int ColorSpace() const { return FColorSpace; }
    void SetColorSpace(int Value);
    int ColorSpaceTop() const { return FColorSpaceTop; }
    void SetColorSpaceTop(int Value);
    int ColorSpaceBottom() const { return FColorSpaceBottom; }
    void SetColorSpaceBottom(int Value);
    int ColorSize() const { return FColorSize; }
    void SetColorSize(int Value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value);
    void SetCaptionAutoColor(const QString& Value);
    void SetCaptionOtherColor(const QString& Value);
    void SetDropDownCaption(const QString& Value);

    // Under this key of the current user, the value "CustomColors" keeps the dialog's 16
    // custom colours; empty keeps none.
    QString CustomColorsKey() const { return FCustomColorsKey; }
    void SetCustomColorsKey(const QString& Value) { FCustomColorsKey = Value; }
    // "ColorA=..." to "ColorP=...": the colour dialog's custom colours as hexadecimal
    // colour values.
    QStringList CustomColors() const { return FCustomColors; }
    void SetCustomColors(const QStringList& Value);
    void ReadCustomColors();
    void WriteCustomColors() const;

    void SetOnColorChanged(TNotifyEvent Value) { FOnColorChanged = std::move(Value); }

    QWidget* DropDownForm() const { return FDropDownForm; }
    void ShowDropDownForm();
    bool DropDownMoved() const { return FDropDownMoved; }
    // The palette's buttons: 0-39 the colours, then the automatic and the other-colours button.
    TSubColorButton* PaletteButton(int Index) const;
    TSubColorButton* AutoButton() const { return FAutoButton; }
    QToolButton* OtherButton() const { return FOtherButton; }
    QImage GetGlyph() const;
    // The palette window's client size and its drag bar.
    QSize DropDownClientSize() const;
    QRect DragBarRect() const { return FDragBarRect; }
    // Turns the shown palette into a floating window with a caption.
    void TearOffDropDown();

    // Scales the layout values (but ColorSpace) by M / D, as a form scaled to another
    // resolution does.
    void ChangeScale(int M, int D);

    // Keeps the hint the colour text is added to.
    void Loaded() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColorClick(QToolButton* Sender);
    void LayoutDropDown();
    void ChangeLayoutValue(int& Field, int Value, int Minimum);
    void UpdateHint();
    void OpenColorDialog();

    int FHoriMargin = 7;
    int FTopMargin = 2;
    int FBottomMargin = 4;
    int FDragBarHeight = 7;
    int FDragBarSpace = 3;
    int FColorSpace = 0;
    int FColorSize = 18;
    int FColorSpaceTop = 4;
    int FColorSpaceBottom = 4;
    int FDropDownWidth = 9;
    int FButtonHeight = 22;
    QRect FDragBarRect;
    QString FCustomColorsKey;
    QString FOriginalHint;
    QStringList FCustomColors;
    TGlyphType FGlyphType = gtText;
    TSubColorButton* FMainButton;
    QWidget* FDropDownForm;
    std::array<TSubColorButton*, 40> FColorButtons{};
    TSubColorButton* FAutoButton;
    QToolButton* FOtherButton;
    bool FDropDownFlat = true;
    bool FFlat = true;
    rv::TColor FSelectedColor = clDefault;
    bool FDropDownMove = true;
    bool FDropDownMoved = false;
    bool FLoaded = false;
    TNotifyEvent FOnColorChanged;
    bool FWordStyle = false;
};
