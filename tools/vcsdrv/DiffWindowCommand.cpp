#include "tools/vcsdrv/Command.h"

#include "vcs/ui/FrmDiffingEditor.h"

#include <QGuiApplication>

int RunDiffWindow(const QString& AFileName1, const QString& AFileName2, QTextStream& out, QTextStream&)
{
    TFrmDiffingEditor form;
    form.NameRightFile(AFileName2);
    form.CompareFiles(AFileName1, AFileName2);
    // On a display the user merges first; the rows printed are then those of the merge.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal"))
        form.exec();
    const TQZDiffRows& rows = form.Rows();
    std::vector<DiffRow> printed;
    for (int row = 0; row < rows.RowCount(); ++row)
        printed.push_back({rows.Kind(row), rows.LeftLine(row), rows.RightLine(row)});
    PrintDiffRows(printed, out);
    return 0;
}
