/*
 * Builds a standalone HTML editor with the link dialog's colouring, a 10-point monospace font and
 * a fixed script. It selects a range across rows 6 to 8, sends it a focus event and writes
 * memo-html.png.
 */
#include "tools/appshots/MemoShots.h"

#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"
#include "gfx/ScreenDPI.h"

#include <QApplication>
#include <QFocusEvent>
#include <cstdio>

namespace {

const char16_t memoScript[] = u"<!-- Opens the printable page only in the compiled help -->\r\n"
                              u"<script type=\"text/javascript\">\r\n"
                              u"function openPrintable(width, height) {\r\n"
                              u"\tvar left = (screen.width - (width + 40)) / 2;\r\n"
                              u"\tIF_CHM window.open('print.htm', \"print\", 'width=' + width);\r\n"
                              u"\treturn [left, (height * 0.75)];\r\n"
                              u"}\r\n"
                              u"</script>\r\n"
                              u"<a href=\"javascript:openPrintable(640, 480)\">Print</a>";

} // namespace

bool SaveMemoShots(const QDir& AOut)
{
    TSyntaxHTMLEdit edit;
    ApplyLinkDialogColoring(edit);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    SetFontPoints(font, 10);
    edit.setFont(font);
    edit.SetText(QString::fromUtf16(memoScript));
    // From the end of row 6, over its line break and row 7, into row 8.
    const TQZMemoText& store = edit.Store();
    // The start is one column past row 6's length, so the selection begins at that row's line end.
    // The end stops one character before cell {8, 5}, so it runs through row 7 and into row 8.
    edit.Selection().SetRStart(store.CellToCharIdx({6, store.GetLineLength(6) + 1}));
    edit.Selection().SetREnd(store.CellToCharIdx({8, 5}) - 1);
    edit.resize(ScaleToScreenDPI(560), ScaleToScreenDPI(220));
    edit.show();
    // A FocusIn is sent by hand so the editor takes its focused state before the grab, whether or
    // not it is the active window's focus widget.
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&edit, &focus);
    QApplication::processEvents();
    const QString path = AOut.filePath(QStringLiteral("memo-html.png"));
    if (!edit.grab().save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
