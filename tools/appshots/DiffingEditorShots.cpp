/*
 * Draws the diffing window once over two fixed XML texts, names its two sides, and writes it as
 * diffing-editor.png in AOut. The path goes to stdout on success, or a line goes to stderr when
 * the file cannot be written.
 */
#include "tools/appshots/DiffingEditorShots.h"

#include "gfx/ScreenDPI.h"
#include "vcs/ui/FrmDiffingEditor.h"

#include <QApplication>
#include <cstdio>

bool SaveDiffingEditorShots(const QDir& AOut)
{
    TFrmDiffingEditor form;
    form.resize(ScaleToScreenDPI(900), ScaleToScreenDPI(420));
    form.NameLeftFile(QStringLiteral("My file: Topics/intro.xml"));
    form.NameRightFile(QStringLiteral("Their file: Topics/intro.xml.r12"));
    // The two versions differ in the title and the first paragraph, so those rows count as
    // changed. "Old paragraph." is only on the left and "New closing line." is only on the right,
    // which gives one deleted and one added line.
    form.CompareStrings(
        QStringLiteral("<topic>\n  <title>Welcome</title>\n  <p>Open the project file.</p>\n"
                       "  <p>Old paragraph.</p>\n  <p>Save often.</p>\n</topic>\n"),
        QStringLiteral("<topic>\n  <title>Welcome!</title>\n  <p>Open the project folder.</p>\n"
                       "  <p>Save often.</p>\n  <p>New closing line.</p>\n</topic>\n"));
    form.show();
    // Runs pending events so the shown window is laid out and painted before grab() reads it.
    QApplication::processEvents();
    const QString path = AOut.filePath(QStringLiteral("diffing-editor.png"));
    if (!form.grab().save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
