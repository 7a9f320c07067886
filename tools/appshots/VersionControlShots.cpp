/*
 * Registers a test tool with a manager pointed at the fixture's program folder, shows the status
 * window and starts a sync of the fixture's console folder into it. It grabs the window while the
 * series is still open, writes version-control-status.png and then finishes the status.
 */
#include "tools/appshots/VersionControlShots.h"

#include "gfx/ScreenDPI.h"
#include "vcs/QZVersionControlManager.h"
#include "vcs/ui/FrmVersionControlStatus.h"

#include <QApplication>
#include <cstdio>

bool SaveVersionControlShots(const QDir& AOut)
{
    const QString data = QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/vcs");
    TQZVersionControlManager manager;
    manager.SetProgramDirectory(data + QStringLiteral("/progdir"));
    // The tool is registered under the id "TEST", which ExecuteAction below names.
    manager.AddExternalVersionControl(QStringLiteral("TEST"), QStringLiteral("Test"), QString(),
                                      QStringLiteral("svn"), QStringLiteral("meld"), QString(), nullptr);
    TFrmVersionControlStatus form;
    form.resize(ScaleToScreenDPI(560), ScaleToScreenDPI(300));
    form.show();
    // StatusInit runs on the shown window before ExecuteAction writes into it.
    form.StatusInit();
    // The window still reads "Cancel" until the series is finished.
    manager.ExecuteAction(QStringLiteral("TEST"), data + QStringLiteral("/console/"), qzvakSync, nullptr,
                          nullptr, &form);
    QApplication::processEvents();
    const QString path = AOut.filePath(QStringLiteral("version-control-status.png"));
    if (!form.grab().save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    // StatusFinish comes after the grab, so the image keeps the unfinished state with its "Cancel"
    // button.
    form.StatusFinish();
    return true;
}
