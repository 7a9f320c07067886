/*
 * Tests saving and restoring form positions. A position is stored as four six-character fields,
 * relative to the main window for dialogs and absolute for the main window. The tests check
 * placement on monitors, the handling of maximized forms, and storage under a registry key named
 * after the screen layout. TQZWindowConventions restores a position on show, stores it on hide,
 * and sets the dialog font to match the screen resolution.
 */
#include "shell/QZFormPosition.h"
#include "gfx/ScreenDPI.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"
#include "shell/QZWindowConventions.h"
#include "tests/shell/ShellTestRegistry.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Builds a form state with the given bounds and sizeability.
TQZFormState dialogAt(const QRect& bounds, bool sizeable = false)
{
    TQZFormState form;
    form.Bounds = bounds;
    form.Sizeable = sizeable;
    return form;
}

const QRect kMonitor(0, 0, 1920, 1080);
const QRect kSecondMonitor(1920, 0, 1280, 1024);

} // namespace

TEST(FormPosition, TextHasFourFieldsOfSixCharacters)
{
    // Each field is padded to six characters; a longer value such as 1234567 is written in full,
    // which makes the text longer than 24 characters.
    EXPECT_EQ(FormPositionText(-5, 30, 1234567, 80), QStringLiteral("-5    30    12345680    "));
    EXPECT_EQ(FormPositionText(0, 0, 0, 0).size(), 24);
    EXPECT_EQ(ScreenLayoutKey(QSize(1600, 900), 96), QStringLiteral("\\screen1600x900x96dpi"));
}

TEST(FormPosition, StoredFieldsPlaceADialogBesideTheMainWindow)
{
    const QPoint mainWindow(100, 50);
    // A dialog is placed at the main window plus the stored offset (100 + 20, 50 + 30). A dialog
    // that is not sizeable keeps its own size.
    EXPECT_EQ(RestoredFormBounds(dialogAt(QRect(0, 0, 300, 200)), QStringLiteral("20    30    500   400   "),
                                 kMonitor, mainWindow),
              QRect(120, 80, 300, 200));

    TQZFormState sizeable = dialogAt(QRect(0, 0, 300, 200), true);
    sizeable.MinimumSize = QSize(350, 0);
    sizeable.MaximumSize = QSize(0, 380);
    // Sizeable forms take the stored size clamped to their limits (width raised to 350, height cut
    // to 380); a limit of 0 sets no bound.
    EXPECT_EQ(RestoredFormBounds(sizeable, QStringLiteral("20    30    200   400   "), kMonitor, mainWindow),
              QRect(120, 80, 350, 380));

    // Reading stops at the first field that is no number; without any the form is centred.
    EXPECT_EQ(RestoredFormBounds(sizeable, QStringLiteral("20    x     200   400   "), kMonitor, mainWindow),
              QRect(120, 440, 300, 200));
    // With no fields the form is centred on both axes: (1920 - 300) / 2 = 810.
    EXPECT_EQ(RestoredFormBounds(sizeable, QString(), kMonitor, mainWindow), QRect(810, 440, 300, 200));

    TQZFormState mainForm = dialogAt(QRect(0, 0, 800, 600), true);
    mainForm.IsMainWindow = true;
    // For the main window the stored values are absolute coordinates and size.
    EXPECT_EQ(RestoredFormBounds(mainForm, QStringLiteral("20    30    1000  700   "), kMonitor, mainWindow),
              QRect(20, 30, 1000, 700));
}

TEST(FormPosition, AFormOffEveryMonitorMovesToItsMonitorAndIsCentred)
{
    const TQZFormState lost = dialogAt(QRect(5000, 300, 400, 300));
    const QRect monitor = MonitorOfBounds(lost.Bounds, {kMonitor, kSecondMonitor});
    EXPECT_EQ(monitor, kSecondMonitor);
    // Without centring the form moves to the monitor's top-left corner; with centring it sits at
    // 1920 + (1280 - 400) / 2 = 2360 and (1024 - 300) / 2 = 362.
    EXPECT_EQ(ValidatedFormBounds(lost, monitor, false), QRect(1920, 0, 400, 300));
    EXPECT_EQ(ValidatedFormBounds(lost, monitor, true), QRect(2360, 362, 400, 300));

    const TQZFormState inside = dialogAt(QRect(1700, 100, 400, 300));
    // A form that still overlaps its monitor is left where it is.
    EXPECT_EQ(ValidatedFormBounds(inside, kMonitor, true), inside.Bounds);

    // A sizeable form larger than its monitor is shrunk to it.
    const TQZFormState huge = dialogAt(QRect(-3000, 0, 2500, 1500), true);
    EXPECT_EQ(ValidatedFormBounds(huge, kMonitor, true), QRect(0, 0, 1920, 1080));
}

TEST(FormPosition, AMaximizedFormIsStoredAsItsMonitorLess100)
{
    TQZFormState maximized = dialogAt(QRect(1916, -4, 1288, 1032));
    maximized.Maximized = true;
    maximized.IsMainWindow = true;
    // The maximized form is stored at its monitor's origin with 100 less in each dimension: 1280 -
    // 100 = 1180 and 1024 - 100 = 924.
    EXPECT_EQ(FormPositionBounds(maximized, {kMonitor, kSecondMonitor}, QPoint()), QRect(1920, 0, 1180, 924));
    // A maximized form may reach a little past its monitor and still be on it.
    EXPECT_EQ(ValidatedFormBounds(maximized, kSecondMonitor, true), maximized.Bounds);
    // A dialog's bounds are stored relative to the main window: 150 - 100 = 50 and 90 - 50 = 40.
    EXPECT_EQ(FormPositionBounds(dialogAt(QRect(150, 90, 10, 10)), {kMonitor}, QPoint(100, 50)),
              QRect(50, 40, 10, 10));
}

class FormPositionWindows : public ShellTestRegistry
{
};

TEST_F(FormPositionWindows, DialogsStoreAndRestoreTheirPositionUnderTheScreenLayout)
{
    useSeed("empty");
    QMainWindow main;
    main.move(40, 30);
    main.resize(500, 400);
    main.show();
    QDialog dialog(&main);
    dialog.setObjectName(QStringLiteral("FrmSample"));
    dialog.resize(200, 100);
    dialog.move(140, 90);

    // The stored offset is (140 - 40, 90 - 30) = (100, 60), and it is written under the root key
    // plus a layout key of screen size and 96 DPI.
    SaveFormPosition(&dialog);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString key =
        RegistryRootKey +
        QStringLiteral("\\screen%1x%2x96dpi").arg(screen->size().width()).arg(screen->size().height());
    EXPECT_EQ(GetScreenLayoutKey(), key.mid(RegistryRootKey.size()));
    EXPECT_EQ(
        ReadRegistryValue(platform::registry::RootKey::CurrentUser, key, QStringLiteral("FrmSample_Pos")),
        QStringLiteral("100   60    200   100   "));

    dialog.move(0, 0);
    RestoreFormPosition(&dialog);
    EXPECT_EQ(dialog.pos(), QPoint(140, 90));
}

TEST_F(FormPositionWindows, EveryNamedDialogRestoresItsPlaceWhenShownAndStoresItWhenHidden)
{
    useSeed("empty");
    // While this object exists, named dialogs restore their place when shown and store it when
    // hidden.
    const TQZWindowConventions conventions;
    QMainWindow main;
    main.move(40, 30);
    main.resize(500, 400);
    main.show();
    QDialog dialog(&main);
    dialog.setObjectName(QStringLiteral("FrmSample"));
    dialog.resize(200, 100);
    dialog.move(140, 90);
    SaveFormPosition(&dialog);
    dialog.move(0, 0);

    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(140, 90));
    dialog.move(160, 110);
    dialog.hide();
    dialog.move(0, 0);
    RestoreFormPosition(&dialog);
    EXPECT_EQ(dialog.pos(), QPoint(160, 110));

    // A window with rules of its own stays where its code puts it.
    QDialog progress(&main);
    progress.setObjectName(QStringLiteral("FrmSample"));
    // A dialog marked as placing itself is skipped even though it has the same name.
    TQZWindowConventions::SetPlacesItself(&progress);
    progress.move(7, 9);
    progress.show();
    EXPECT_EQ(progress.pos(), QPoint(7, 9));
}

TEST_F(FormPositionWindows, DialogsTakeTheInterfaceFontAtTheScreenResolution)
{
    useSeed("empty");
    const TQZWindowConventions conventions;
    const auto shownSize = [](int APixelsPerInch) {
        SetScreenPixelsPerInch(APixelsPerInch);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("FrmSample"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Find what you are looking for"), &dialog));
        dialog.show();
        // The dialog font is one eighth of the resolution in pixels: 12 at 96 DPI and 18 at 144
        // DPI.
        EXPECT_EQ(dialog.font().pixelSize(), APixelsPerInch / 8) << APixelsPerInch;
        return dialog.size();
    };
    const QSize normal = shownSize(96);
    const QSize large = shownSize(144);
    SetScreenPixelsPerInch(96);
    // The larger font must widen the dialog by at least 30 percent.
    EXPECT_GE(large.width(), normal.width() * 13 / 10);
    EXPECT_GT(large.height(), normal.height());
}
