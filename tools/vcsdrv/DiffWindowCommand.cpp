#include "tools/vcsdrv/Command.h"

#include "vcs/ui/FrmDiffingEditor.h"

#include <QGuiApplication>

namespace {

QString LineNumber(int ALine)
{
    return ALine == 0 ? QStringLiteral("-") : QString::number(ALine);
}

} // namespace

int RunDiffWindow(const QString& AFileName1, const QString& AFileName2, QTextStream& out, QTextStream&)
{
    TFrmDiffingEditor form;
    form.NameRightFile(AFileName2);
    form.CompareFiles(AFileName1, AFileName2);
    // On a display the user merges first; the rows printed are then those of the merge.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal"))
        form.exec();
    static const char kKinds[] = {'=', '+', '-', '~'};
    const TQZDiffRows& rows = form.Rows();
    for (int row = 0; row < rows.RowCount(); ++row)
        out << kKinds[rows.Kind(row)] << ' ' << LineNumber(rows.LeftLine(row)) << ' '
            << LineNumber(rows.RightLine(row)) << '\n';
    const TDiffStats& stats = rows.Stats();
    out << "Matches: " << stats.matches << " Modifies: " << stats.modifies << " Adds: " << stats.adds
        << " Deletes: " << stats.deletes << '\n';
    return 0;
}
