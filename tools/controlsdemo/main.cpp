// controlsdemo [--dpi N] [--classic] [--screenshot PNG]: shows every control of the dialog
// kit in one window, with the colour button's palette open. With --screenshot the window,
// the palette and the style combo's list items are drawn side by side into a PNG, and the
// program ends.
#include "DemoWindow.h"
#include "TabsDemo.h"

#include "controls/TBRKColorButton.h"
#include "controls/TQZButtonGlyphPainter.h"
#include "gfx/FontSubstitutes.h"
#include "gfx/ScreenDPI.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPainter>
#include <QTimer>

namespace {

// Places the main window at the top left, the palette to its right after a 16-pixel gap, the style
// list items under the palette, and the tabs window below everything. Returns false when the PNG
// cannot be saved.
bool saveScreenshot(DemoWindow& window, TabsDemo& tabs, const QString& file)
{
    const QImage main = window.grab().toImage();
    const QImage palette = window.ColorButton()->DropDownForm()->grab().toImage();
    const QImage styles = window.StyleListItems();
    const QImage tabPictures = tabs.grab().toImage();
    // The right column is as wide as the wider of its two images. The top band takes the taller of
    // the main window and palette plus gap plus list. Example: main 800×600, palette 200×250 and
    // styles 180×300 give side 200 and top max(600, 566) = 600.
    const int side = std::max(palette.width(), styles.width());
    const int top = std::max(main.height(), palette.height() + styles.height() + 16);
    // The width fits main plus gap plus the right column, or the tabs image if that is wider. The
    // height adds a 16-pixel gap and the tabs image under the top band.
    QImage sheet(std::max(main.width() + side + 16, tabPictures.width()), top + 16 + tabPictures.height(),
                 QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, main);
    painter.drawImage(main.width() + 16, 0, palette);
    painter.drawImage(main.width() + 16, palette.height() + 16, styles);
    painter.drawImage(0, top + 16, tabPictures);
    painter.end();
    return sheet.save(file, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the dialog controls."));
    parser.addHelpOption();
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("Screen resolution to lay out for."),
                                 QStringLiteral("pixels-per-inch"), QStringLiteral("96"));
    const QCommandLineOption classic(QStringLiteral("classic"),
                                     QStringLiteral("Buttons without desktop styles."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Draws the window and the palette to a PNG and ends."),
                                        QStringLiteral("file"));
    parser.addOptions({dpi, classic, screenshot});
    parser.process(app);

    InstallFontSubstitutes();
    // toInt returns 0 for text that is not a number, so a bad value or one below 1 becomes 1.
    SetScreenPixelsPerInch(std::max(parser.value(dpi).toInt(), 1));
    SetButtonStylesEnabled(!parser.isSet(classic));
    QFont font = QApplication::font();
    // The font size is set in pixels scaled to the chosen resolution, so this must come after
    // SetScreenPixelsPerInch.
    font.setPixelSize(ScaleToScreenDPI(12));
    QApplication::setFont(font);

    DemoWindow window;
    window.show();
    TabsDemo tabs;
    tabs.show();
    // Deferred until the event loop runs, so the palette opens after the window is shown.
    QTimer::singleShot(0, &window, [&] { window.ColorButton()->ShowDropDownForm(); });
    int result = 0;
    if (parser.isSet(screenshot)) {
        // Runs 300 ms after the loop starts, later than the zero-delay palette timer. It saves the
        // sheet and ends the loop, and a failed save makes main return 1.
        QTimer::singleShot(300, &window, [&] {
            if (!saveScreenshot(window, tabs, parser.value(screenshot)))
                result = 1;
            app.quit();
        });
    }
    app.exec();
    return result;
}
