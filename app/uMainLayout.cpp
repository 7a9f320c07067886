/*
 * Restores and stores the main window's layout and the session defaults in the registry. Window
 * state, position, panel widths and the editor area's visibility and height go under the key that
 * GetScreenLayoutKey adds to the root key. The new-session options, the column widths and the
 * recent-sessions list go under the root key itself. LoadLayout reads back the names SaveLayout
 * writes, using screen-scaled defaults for values never stored. It ends by loading the sessions
 * list and making its remembered entry current, and SaveLayout ends by saving that list.
 */
#include "app/MainWindowPlacement.h"
#include "app/SessionsListModel.h"
#include "app/uMain.h"
#include "core/QZRegistryUtils.h"
#include "core/delphi/FloatText.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "platform/registry/Registry.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZFormPosition.h"
#include "shell/QZShellNames.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

using platform::registry::TRegistry;

namespace {

const QString kStateValue = QStringLiteral("FrmMain_State");
const QString kPositionValue = QStringLiteral("FrmMain_Pos");
const QString kMaximized = QStringLiteral("MAXIMIZED");
// Registry names of the default column widths, in the same order as DefaultColWidths: size, date,
// build.
const QString kColumnWidthNames[3] = {QStringLiteral("SessionColWidthSize"),
                                      QStringLiteral("SessionColWidthDate"),
                                      QStringLiteral("SessionColWidthBuild")};

// Flags are stored as 1 or 0. LoadLayout treats PluginVisible as set only on 1, but PreviewVisible
// as set on anything but 0, so missing values hide the plug-in and show the preview.
QString flagText(bool AValue)
{
    return AValue ? QStringLiteral("1") : QStringLiteral("0");
}

// The geometries of all screens, given to StoredMainWindowPlacement together with the stored state
// and position.
QList<QRect> monitorRects()
{
    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors << screen->geometry();
    return monitors;
}

} // namespace

void TFrmMain::LoadLayout()
{
    TRegistry registry(false);
    const QString screenKey = RegistryRootKey + GetScreenLayoutKey();
    const auto read = [&](const QString& AKey, const QString& AName) {
        return ReadUserRegistryString(registry, AKey, AName);
    };
    const auto readNumber = [&](const QString& AKey, const QString& AName, int ADefault) {
        return delphi::StrToIntDef(read(AKey, AName), ADefault);
    };

    // Qt's "no maximum" (QWIDGETSIZE_MAX) is passed on as 0 for that dimension.
    const QSize maximum = maximumSize();
    const TMainWindowPlacement placement = StoredMainWindowPlacement(
        read(screenKey, kStateValue), read(screenKey, kPositionValue), geometry(), minimumSize(),
        QSize(maximum.width() >= QWIDGETSIZE_MAX ? 0 : maximum.width(),
              maximum.height() >= QWIDGETSIZE_MAX ? 0 : maximum.height()),
        monitorRects());
    // Moved means the stored position was accepted; the window then takes those bounds.
    if (placement.Moved)
        setGeometry(placement.Bounds);
    // A first start fills the screen also where no window manager maximizes windows.
    if (!placement.Moved && placement.Maximized && QGuiApplication::primaryScreen())
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    if (placement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    // Each width falls back to a screen-scaled default when it is unset or not a number. The
    // plug-in's default is at least its preferred width.
    FSessionsListWidth = readNumber(screenKey, QStringLiteral("SessionsListWidth"), ScaleSizeToScreen(300));
    FPluginWidth = readNumber(screenKey, QStringLiteral("PluginWidth"),
                              std::max(ScaleSizeToScreen(300), FDeeplPlugin->PreferredWidth()));
    FReportWidth = readNumber(screenKey, QStringLiteral("ReportWidth"), ScaleSizeToScreen(200));
    // The list gets its width and the rest of the window gets the remainder, at least 1 so a list
    // wider than the window never yields a negative size. The third part gets a scaled 260.
    splitLeft->setSizes(
        {FSessionsListWidth, std::max(width() - FSessionsListWidth, 1), ScaleSizeToScreen(260)});
    FDeeplPluginVisible = read(screenKey, QStringLiteral("PluginVisible")) == QLatin1String("1");
    DefaultPreviewVisible = read(screenKey, QStringLiteral("PreviewVisible")) != QLatin1String("0");
    // The stored text is passed to LimitedPreviewHeight together with the window height less the
    // menu bar's.
    DefaultPreviewHeight = LimitedPreviewHeight(read(screenKey, QStringLiteral("PreviewHeight")),
                                                height() - menuBar()->sizeHint().height());

    DefaultSessionOptions = readNumber(RegistryRootKey, QStringLiteral("SessionOptions"), 0);
    for (int column = 0; column < 3; ++column)
        DefaultColWidths[column] = readNumber(RegistryRootKey, kColumnWidthNames[column], 0);
    // The sortable-columns menu item mirrors the coColumnsSortable bit of the default options.
    mnuColumnsSortable->setChecked(
        TSessionOptions::FromBits(quint32(DefaultSessionOptions)).Contains(coColumnsSortable));

    // At most kMaxStoredEntries entries are read whatever MRUCount says; a missing or negative
    // count reads none.
    const int count =
        std::min(readNumber(RegistryRootKey, QStringLiteral("MRUCount"), 0), TSessionNode::kMaxStoredEntries);
    QStringList stored;
    for (int index = 0; index < count; ++index)
        stored << read(RegistryRootKey, QStringLiteral("MRU") + QString::number(index));
    // MRULast defaults to -1 when it is missing; the entry LoadStored returns becomes current in
    // the tree.
    FShownEntry = nullptr;
    SetCurrentEntry(FSessionsModel->List().LoadStored(
        stored, readNumber(RegistryRootKey, QStringLiteral("MRULast"), -1)));
}

void TFrmMain::SaveLayout()
{
    TRegistry registry(true);
    const QString screenKey = RegistryRootKey + GetScreenLayoutKey();
    const auto write = [&](const QString& AKey, const QString& AName, const QString& AValue) {
        WriteUserRegistryString(registry, AKey, AName, AValue);
    };
    // A minimized window stores no state or position, so the last normal or maximized values stay.
    if (!isMinimized()) {
        write(screenKey, kStateValue, isMaximized() ? kMaximized : QStringLiteral("NORMAL"));
        write(screenKey, kPositionValue, FormPositionString(this));
    }
    write(screenKey, QStringLiteral("SessionsListWidth"), QString::number(FSessionsListWidth));
    write(screenKey, QStringLiteral("PluginVisible"), flagText(FDeeplPluginVisible));
    write(screenKey, QStringLiteral("PluginWidth"), QString::number(FPluginWidth));
    write(screenKey, QStringLiteral("ReportWidth"), QString::number(FReportWidth));
    write(screenKey, QStringLiteral("PreviewVisible"), flagText(DefaultPreviewVisible));
    write(screenKey, QStringLiteral("PreviewHeight"), QString::number(DefaultPreviewHeight));

    write(RegistryRootKey, QStringLiteral("SessionOptions"), QString::number(DefaultSessionOptions));
    for (int column = 0; column < 3; ++column)
        write(RegistryRootKey, kColumnWidthNames[column], QString::number(DefaultColWidths[column]));
    // Saving the layout always saves the recent-sessions list as well.
    SaveSessionsList();
}

void TFrmMain::SaveSessionsList()
{
    TRegistry registry(true);
    const auto write = [&](const QString& AName, const QString& AValue) {
        WriteUserRegistryString(registry, RegistryRootKey, AName, AValue);
    };
    // Store turns the list into texts plus the index of the entry current in the tree, written as
    // MRUCount, MRULast and MRU0 onwards. Values left from a longer earlier list stay, but
    // LoadLayout never reads past MRUCount.
    const TStoredSessions stored =
        FSessionsModel->List().Store(FSessionsModel->Entry(treeSessions->currentIndex()));
    write(QStringLiteral("MRUCount"), QString::number(stored.Texts.size()));
    write(QStringLiteral("MRULast"), QString::number(stored.Selected));
    for (int index = 0; index < stored.Texts.size(); ++index)
        write(QStringLiteral("MRU") + QString::number(index), stored.Texts[index]);
}
