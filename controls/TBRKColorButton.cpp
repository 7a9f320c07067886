/*
 * Implements a colour-picker button: the main button opens a frameless palette window with an
 * Automatic entry, 40 fixed swatches and an Other Colors entry that opens Qt's colour dialog. An
 * event filter watches the main button's release and the palette's deactivation; the palette opens
 * below the button and closes on deactivation or after a pick, unless it was torn off by dragging
 * its bar into a titled tool window. SetSelectedColor is the one place that updates the main
 * button, the checked swatch and the tooltip and fires OnColorChanged. The layout fields feed
 * DropDownClientSize and LayoutDropDown, and custom colours are kept in the registry as
 * fixed-width fields.
 */
#include "controls/TBRKColorButton.h"

#include "controls/GuardedHandler.h"
#include "core/delphi/Format.h"
#include "core/delphi/Rounding.h"
#include "core/uQZCommonHtml.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "platform/registry/Registry.h"
#include "richtext/render/RVQtColor.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// Sixteen slots, as many as QColorDialog keeps custom colours.
constexpr int kCustomColorCount = 16;
// Each slot takes exactly this many characters of the stored registry string, padded with spaces.
constexpr int kCustomColorField = 8;

constexpr rv::TColor html(quint32 rgb)
{
    // Takes the 0xRRGGBB form written in HTML: 0x993300 gives red 0x99, green 0x33 and blue 0x00.
    return rv::RGBColor(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QString customColorName(int index)
{
    // Index 0 gives "ColorA" and 15 gives "ColorP".
    return QStringLiteral("Color") + QChar(u'A' + index);
}

// The palette window paints its drag bar and answers its mouse.
class ColorPaletteWindow : public QWidget
{
public:
    ColorPaletteWindow(TBRKColorButton* owner)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_owner(owner)
    {
        // Showing must activate the window, because the owner hides a docked palette on
        // WindowDeactivate, which only comes once it has been active.
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        setMouseTracking(true);
        setWindowTitle(QStringLiteral("Text Color Window"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // The button owns the bar's rectangle; it is empty once the palette is torn off or moving
        // is turned off, and then no bar is painted.
        const QRect bar = m_owner->DragBarRect();
        if (bar.isEmpty())
            return;
        // The bar is drawn in the active caption colour while the cursor is over it; the move and
        // leave handlers repaint to keep this current.
        const bool hot = bar.contains(mapFromGlobal(QCursor::pos()));
        painter.fillRect(bar, gfx::systemQColor(hot ? gfx::COLOR_ACTIVECAPTION : gfx::COLOR_INACTIVECAPTION));
    }

    // Mouse tracking, set in the constructor, makes moves arrive with no button held.
    void mouseMoveEvent(QMouseEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton ||
            !m_owner->DragBarRect().contains(event->position().toPoint()))
            return;
        // Tearing off first changes the window flags and shows the window again, so the system
        // move starts on the new titled window.
        m_owner->TearOffDropDown();
        if (QWindow* handle = windowHandle())
            handle->startSystemMove();
    }

private:
    TBRKColorButton* m_owner;
};

} // namespace

// The 40 colours are laid out 8 to a row in 5 rows by LayoutDropDown.
const std::array<rv::TColor, 40> BRKPaletteColors = {
    html(0x000000), html(0x993300), html(0x333300), html(0x003300), html(0x003366), html(0x000080),
    html(0x333399), html(0x333333), html(0x800000), html(0xFF6600), html(0x808000), html(0x008000),
    html(0x008080), html(0x0000FF), html(0x666699), html(0x808080), html(0xFF0000), html(0xFF9900),
    html(0x99CC00), html(0x339966), html(0x33CCCC), html(0x3366FF), html(0x800080), html(0x999999),
    html(0xFF00FF), html(0xFFCC00), html(0xFFFF00), html(0x00FF00), html(0x00FFFF), html(0x00CCFF),
    html(0x993366), html(0xC0C0C0), html(0xFF99CC), html(0xFFCC99), html(0xFFFF99), html(0xCCFFCC),
    html(0xCCFFFF), html(0x99CCFF), html(0xCC99FF), html(0xFFFFFF)};

// The palette is made with no parent, as a top-level window; the Automatic, swatch and Other
// buttons are its children.
TBRKColorButton::TBRKColorButton(QWidget* AOwner)
    : QWidget(AOwner), FMainButton(new TSubColorButton(this)), FDropDownForm(new ColorPaletteWindow(this)),
      FAutoButton(new TSubColorButton(FDropDownForm)), FOtherButton(new QToolButton(FDropDownForm))
{
    resize(32, 22);
    FMainButton->SetMainGlyph(FGlyphType);
    FMainButton->installEventFilter(this);
    FDropDownForm->installEventFilter(this);
    FDropDownForm->setObjectName(objectName() + QStringLiteral("_DropDownForm"));

    // Each palette entry is checkable and routes its click to ColorClick with itself as sender.
    const auto colorButton = [this](TSubColorButton* button, rv::TColor color) {
        button->setCheckable(true);
        button->SetDisplayColor(color);
        connect(button, &QToolButton::clicked, this, [this, button] { ColorClick(button); });
    };
    colorButton(FAutoButton, rv::clNone);
    FAutoButton->setText(QStringLiteral("Automatic"));
    FAutoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FAutoButton->setChecked(true);
    for (int index = 0; index < 40; ++index) {
        FColorButtons[std::size_t(index)] = new TSubColorButton(FDropDownForm);
        colorButton(FColorButtons[std::size_t(index)], BRKPaletteColors[std::size_t(index)]);
    }
    FOtherButton->setText(QStringLiteral("Other Colors..."));
    connect(FOtherButton, &QToolButton::clicked, this, [this] { ColorClick(FOtherButton); });
    // Word style sets the layout values for 96 dpi, which are then scaled for the screen.
    SetWordStyle(true);
    // At 144 dpi, for example, the colour size 18 becomes 27 and the button height 22 becomes 33.
    if (ScreenPixelsPerInch() != 96)
        ChangeScale(ScreenPixelsPerInch(), 96);
}

void TBRKColorButton::ChangeScale(int M, int D)
{
    for (int* value : {&FBottomMargin, &FButtonHeight, &FColorSize, &FColorSpaceBottom, &FColorSpaceTop,
                       &FDragBarHeight, &FDragBarSpace, &FDropDownWidth, &FHoriMargin, &FTopMargin})
        *value = int(delphi::Round(double(*value) * M / D));
    // The palette is laid out again with the scaled values.
    LayoutDropDown();
}

TBRKColorButton::~TBRKColorButton()
{
    // The palette has no parent, so Qt would not delete it with the button; deleting it also
    // deletes its buttons.
    delete FDropDownForm;
}

TSubColorButton* TBRKColorButton::PaletteButton(int Index) const
{
    // Out-of-range indexes give nullptr.
    return Index >= 0 && Index < 40 ? FColorButtons[std::size_t(Index)] : nullptr;
}

QImage TBRKColorButton::GetGlyph() const
{
    return FMainButton->Glyph();
}

void TBRKColorButton::SetSelectedColor(rv::TColor Value)
{
    // Setting the same colour again returns here, so no change event fires.
    if (FSelectedColor == Value)
        return;
    FSelectedColor = Value;
    FMainButton->SetDisplayColor(Value);
    FAutoButton->setChecked(Value == rv::clNone);
    // At most one swatch ends checked, the first whose colour matches; for none, or a colour from
    // the dialog that no swatch has, all swatches are unchecked.
    bool found = Value == rv::clNone;
    for (TSubColorButton* button : FColorButtons) {
        const bool match = !found && button->DisplayColor() == Value;
        button->setChecked(match);
        found = found || match;
    }
    // Before Loaded the hint template has not been captured, so the tooltip is left alone.
    if (FLoaded)
        UpdateHint();
    if (FOnColorChanged)
        RunGuarded(this, [this] { FOnColorChanged(this); });
}

void TBRKColorButton::Loaded()
{
    // The tooltip at this moment becomes the template UpdateHint builds from from now on.
    FOriginalHint = toolTip();
    FLoaded = true;
}

void TBRKColorButton::UpdateHint()
{
    // A disabled button shows the template unchanged.
    if (!isEnabled()) {
        setToolTip(FOriginalHint);
        return;
    }
    const QString colorText =
        FSelectedColor == rv::clNone
            ? QStringLiteral("none")
            : QString::fromLatin1(ColorToHTMLColor(quint32(rv::ColorToRGB(FSelectedColor))));
    // The first '#', or else "%s", marks where the colour goes and everything after it is dropped:
    // "Font Color (#)" with no colour shows "Font Color (none)". Without a marker, "Font Color"
    // becomes "Font Color (Selected color: none)".
    qsizetype marker = FOriginalHint.indexOf(QLatin1Char('#'));
    if (marker < 0)
        marker = FOriginalHint.indexOf(QLatin1String("%s"));
    // The colour text takes the marker's place; keeping the marker would show "##" or "%".
    if (marker >= 0)
        setToolTip(FOriginalHint.left(marker) + colorText + QLatin1Char(')'));
    else
        setToolTip(
            delphi::Format(QStringLiteral("%s (Selected color: %s)"), {FOriginalHint, colorText}).trimmed());
}

void TBRKColorButton::SetGlyphType(TGlyphType Value)
{
    FGlyphType = Value;
    FMainButton->SetMainGlyph(Value);
}

// Turning word style off only clears the flag; the layout values stay as they are.
void TBRKColorButton::SetWordStyle(bool Value)
{
    FWordStyle = Value;
    if (!Value)
        return;
    SetFlat(true);
    SetDropDownFlat(true);
    FButtonHeight = 22;
    FDropDownWidth = 9;
    FColorSize = 18;
    FColorSpace = 0;
    FColorSpaceTop = 4;
    FColorSpaceBottom = 4;
    FTopMargin = 2;
    FBottomMargin = 4;
    FHoriMargin = 7;
    FDragBarHeight = 7;
    FDragBarSpace = 3;
    // Word style lets the palette be torn off.
    FDropDownMove = true;
    LayoutDropDown();
}

void TBRKColorButton::SetFlat(bool Value)
{
    FFlat = Value;
    FMainButton->setAutoRaise(Value);
}

void TBRKColorButton::SetDropDownFlat(bool Value)
{
    FDropDownFlat = Value;
    for (TSubColorButton* button : FColorButtons)
        button->setAutoRaise(Value);
}

void TBRKColorButton::SetDropDownMove(bool Value)
{
    // Changing this puts a torn-off palette back: it is hidden and the moved flag cleared, so the
    // next show opens it docked.
    FDropDownMove = Value;
    if (FDropDownMoved) {
        FDropDownForm->hide();
        FDropDownMoved = false;
    }
}

// Only the main button is refitted here; the palette is not laid out again.
void TBRKColorButton::SetDropDownWidth(int Value)
{
    FDropDownWidth = Value;
    FMainButton->setGeometry(rect());
}

// Values are clamped to the minimum, so SetColorSize(10) stores 18. Any change ends word style,
// and a hidden palette is not laid out until it is shown.
void TBRKColorButton::ChangeLayoutValue(int& Field, int Value, int Minimum)
{
    if (Field == Value)
        return;
    Field = std::max(Value, Minimum);
    FWordStyle = false;
    if (FDropDownForm->isVisible())
        LayoutDropDown();
}

void TBRKColorButton::SetTopMargin(int Value)
{
    ChangeLayoutValue(FTopMargin, Value, 2);
}

void TBRKColorButton::SetBottomMargin(int Value)
{
    ChangeLayoutValue(FBottomMargin, Value, 4);
}

void TBRKColorButton::SetHoriMargin(int Value)
{
    ChangeLayoutValue(FHoriMargin, Value, 7);
}

void TBRKColorButton::SetDragBarHeight(int Value)
{
    ChangeLayoutValue(FDragBarHeight, Value, 7);
}

void TBRKColorButton::SetDragBarSpace(int Value)
{
    ChangeLayoutValue(FDragBarSpace, Value, 3);
}

void TBRKColorButton::SetColorSpace(int Value)
{
    ChangeLayoutValue(FColorSpace, Value, 0);
}

void TBRKColorButton::SetColorSpaceTop(int Value)
{
    ChangeLayoutValue(FColorSpaceTop, Value, 4);
}

void TBRKColorButton::SetColorSpaceBottom(int Value)
{
    ChangeLayoutValue(FColorSpaceBottom, Value, 4);
}

void TBRKColorButton::SetColorSize(int Value)
{
    ChangeLayoutValue(FColorSize, Value, 18);
}

void TBRKColorButton::SetButtonHeight(int Value)
{
    ChangeLayoutValue(FButtonHeight, Value, 22);
}

void TBRKColorButton::SetCaptionAutoColor(const QString& Value)
{
    FAutoButton->setText(Value);
}

void TBRKColorButton::SetCaptionOtherColor(const QString& Value)
{
    FOtherButton->setText(Value);
}

void TBRKColorButton::SetDropDownCaption(const QString& Value)
{
    FDropDownForm->setWindowTitle(Value);
}

QSize TBRKColorButton::DropDownClientSize() const
{
    // Without the bar the height drops by the bar's height, while the space below it stays.
    const int withoutBar = FDropDownMoved || !FDropDownMove ? -FDragBarHeight : 0;
    // With word style at 96 dpi: width 2*7 + 8*18 + 7*0 = 158; height 2+4+7+3+4+4+5*18+0+2*22 =
    // 158 with the bar and 151 without.
    return QSize(2 * FHoriMargin + 8 * FColorSize + 7 * FColorSpace,
                 FTopMargin + FBottomMargin + FDragBarHeight + FDragBarSpace + FColorSpaceTop +
                     FColorSpaceBottom + 5 * FColorSize + 4 * FColorSpace + 2 * FButtonHeight + withoutBar);
}

void TBRKColorButton::LayoutDropDown()
{
    const bool withBar = FDropDownMove && !FDropDownMoved;
    // Without the bar everything below it moves up by the bar's height.
    const int a = withBar ? 0 : -FDragBarHeight;
    const QSize client = DropDownClientSize();
    FDropDownForm->resize(client);
    // The bar is inset by half the horizontal margin, rounded up: a margin of 7 puts it from x = 4
    // to width - 5.
    FDragBarRect =
        withBar ? QRect(QPoint((FHoriMargin + 1) / 2, FTopMargin),
                        QPoint(client.width() - (FHoriMargin + 1) / 2 - 1, FTopMargin + FDragBarHeight - 1))
                : QRect();
    // Automatic sits below the bar and its space, spanning the width inside the margins; the grid
    // and Other are placed from it.
    const QRect automatic(FHoriMargin, FTopMargin + FDragBarHeight + FDragBarSpace + a,
                          client.width() - 2 * FHoriMargin, FButtonHeight);
    FAutoButton->setGeometry(automatic);
    for (int index = 0; index < 40; ++index) {
        // index % 8 is the column and index / 8 the row: index 9 is column 1 of row 1.
        FColorButtons[std::size_t(index)]->setGeometry(
            automatic.left() + (index % 8) * (FColorSize + FColorSpace),
            automatic.top() + automatic.height() + FColorSpaceTop + (index / 8) * (FColorSize + FColorSpace),
            FColorSize, FColorSize);
    }
    // Other goes below the last row, taken from swatch 39.
    const int otherTop = FColorButtons[39]->geometry().top() + FColorSize + FColorSpaceBottom;
    FOtherButton->setGeometry(automatic.left(), otherTop, automatic.width(), FButtonHeight);
    FDropDownForm->update();
}

void TBRKColorButton::ShowDropDownForm()
{
    // A torn-off palette keeps its title bar, size and position; only a docked one gets its
    // frameless flags and layout back.
    if (!FDropDownMoved) {
        FDropDownForm->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        LayoutDropDown();
    }
    // The palette opens at the button's lower left corner.
    QPoint position = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = QGuiApplication::screenAt(mapToGlobal(QPoint()))) {
        const QRect available = screen->availableGeometry();
        // If it would pass the screen's right edge it moves left, and if there is no room below it
        // opens above the button.
        if (position.x() + FDropDownForm->width() > available.right())
            position.setX(available.right() - FDropDownForm->width());
        if (position.y() + FDropDownForm->height() > available.bottom())
            position.setY(mapToGlobal(QPoint()).y() - FDropDownForm->height());
    }
    FDropDownForm->move(position);
    FDropDownForm->show();
    // Activating it lets a later deactivation close it.
    FDropDownForm->activateWindow();
}

void TBRKColorButton::TearOffDropDown()
{
    // Tearing off happens once, until SetDropDownMove clears the moved flag.
    if (FDropDownMoved)
        return;
    FDropDownMoved = true;
    // setWindowFlags hides the window and can move it, so the position is saved and then restored.
    const QPoint position = FDropDownForm->pos();
    FDropDownForm->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint);
    LayoutDropDown();
    FDropDownForm->move(position);
    FDropDownForm->show();
}

void TBRKColorButton::ColorClick(QToolButton* Sender)
{
    // A torn-off palette stays open after a pick.
    if (!FDropDownMoved)
        FDropDownForm->hide();
    if (Sender == FOtherButton) {
        OpenColorDialog();
        return;
    }
    // Every sender other than Other is the Automatic button or a swatch, both TSubColorButton.
    auto* button = static_cast<TSubColorButton*>(Sender);
    button->setChecked(true);
    SetSelectedColor(button->DisplayColor());
}

void TBRKColorButton::OpenColorDialog()
{
    // The stored slots are loaded into the dialog; an entry whose value is not hex is skipped.
    ReadCustomColors();
    for (int index = 0; index < kCustomColorCount && index < FCustomColors.size(); ++index) {
        bool ok = false;
        // An entry such as "ColorA=0000FF" is read as the hex number after '='.
        const rv::TColor color =
            rv::TColor(FCustomColors[index].section(QLatin1Char('='), 1).toUInt(&ok, 16));
        if (ok)
            QColorDialog::setCustomColor(index, rv::QColorOf(color));
    }
    QColorDialog dialog(rv::QColorOf(FSelectedColor, Qt::black), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling leaves the custom colours and the selection as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList custom;
    // After acceptance all 16 slots are saved, with any changes made in the dialog, as 6
    // upper-case hex digits.
    for (int index = 0; index < kCustomColorCount; ++index) {
        const QColor color = QColorDialog::customColor(index);
        const rv::TColor value = rv::RGBColor(color.red(), color.green(), color.blue());
        custom.append(customColorName(index) + QLatin1Char('=') +
                      QStringLiteral("%1").arg(quint32(value), 6, 16, QLatin1Char('0')).toUpper());
    }
    SetCustomColors(custom);
    WriteCustomColors();
    const QColor chosen = dialog.selectedColor();
    SetSelectedColor(rv::RGBColor(chosen.red(), chosen.green(), chosen.blue()));
}

void TBRKColorButton::SetCustomColors(const QStringList& Value)
{
    FCustomColors = Value;
}

void TBRKColorButton::ReadCustomColors()
{
    if (FCustomColorsKey.isEmpty())
        return;
    platform::registry::TRegistry registry(false);
    if (!registry.OpenKeyReadOnly(FCustomColorsKey))
        return;
    const QString stored = registry.ReadString(QStringLiteral("CustomColors")).value_or(QString());
    QStringList colors;
    for (int index = 0; index < kCustomColorCount; ++index) {
        // Slot n starts at n * 8; the first blank remainder ends the list, so three stored fields
        // give ColorA to ColorC.
        const QString rest = stored.mid(index * kCustomColorField);
        if (rest.trimmed().isEmpty())
            break;
        // The padding is trimmed off each field.
        colors.append(customColorName(index) + QLatin1Char('=') + rest.left(kCustomColorField).trimmed());
    }
    FCustomColors = colors;
}

void TBRKColorButton::WriteCustomColors() const
{
    if (FCustomColorsKey.isEmpty())
        return;
    QString stored;
    for (int index = 0; index < kCustomColorCount; ++index) {
        QString value;
        // Names match without regard to case and a later duplicate wins; a missing slot is written
        // as 8 spaces.
        for (const QString& line : FCustomColors) {
            if (line.section(QLatin1Char('='), 0, 0).compare(customColorName(index), Qt::CaseInsensitive) ==
                0)
                value = line.section(QLatin1Char('='), 1);
        }
        // Cutting and padding to 8 characters keeps the fixed offsets ReadCustomColors depends on.
        stored += value.left(kCustomColorField).leftJustified(kCustomColorField, QLatin1Char(' '));
    }
    platform::registry::TRegistry registry;
    if (registry.OpenKey(FCustomColorsKey, true))
        registry.WriteString(QStringLiteral("CustomColors"), stored);
}

void TBRKColorButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The main button always fills the widget.
    FMainButton->setGeometry(rect());
}

void TBRKColorButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The palette is top-level, so it gets neither the enabled state nor the font from the
        // button; both are passed on here.
        FDropDownForm->setEnabled(isEnabled());
        if (FLoaded)
            UpdateHint();
    } else if (event->type() == QEvent::FontChange) {
        FDropDownForm->setFont(font());
    }
}

bool TBRKColorButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FMainButton && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
        // Returning true stops the release here, after the palette has opened.
        ShowDropDownForm();
        return true;
    }
    // Only a docked palette closes when it loses activation; the event still goes on to the base
    // filter.
    if (watched == FDropDownForm && event->type() == QEvent::WindowDeactivate && !FDropDownMoved)
        FDropDownForm->hide();
    return QWidget::eventFilter(watched, event);
}
