/*
 * Prints a session's compare tree as text for tests. PrintCompareTree walks the nodes with First
 * and Next and writes one line per node. sideText builds each side's cell from the node's per-side
 * arrays and the session's side mark.
 */
#include "tests/support/TreePrinter.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "session/SessionModel.h"

namespace {

QString sideText(const TSessionModel& ASession, const TTreeData& AData, int ASide)
{
    const size_t side = size_t(ASide);
    // "-" is printed only when the caption is empty and the entry is absent; a present entry with
    // an empty caption prints "\"\"".
    if (AData.Caption[side].isEmpty() && !AData.Present(ASide))
        return QStringLiteral("-");
    QStringList parts{u'"' + AData.Caption[side] + u'"'};
    // The lock joins the caption part itself, e.g. "\"Intro\" 🔒 size=…", not as a separate part.
    if (AData.ReadOnly[side])
        parts.last() += QStringLiteral(" 🔒");
    if (AData.FileSize[side] > 0)
        parts << QStringLiteral("size=") +
                     delphi::Format(QStringLiteral("%.0n"), {double(AData.FileSize[side])});
    // A time of zero or less is left out; otherwise it is printed to the second.
    if (AData.FileTime[side] > 0)
        parts << QStringLiteral("time=") + delphi::ToQDateTime(AData.FileTime[side])
                                               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!AData.Build[side].isEmpty())
        parts << QStringLiteral("builds=") + AData.Build[side];
    if (!AData.Status[side].isEmpty())
        parts << QStringLiteral("status=") + AData.Status[side];
    if (AData.Translate[side])
        parts << QStringLiteral("T");
    if (AData.Complete[side])
        parts << QStringLiteral("C");
    // smNewer adds "red" and smOnlyHere adds "blue"; smNone adds nothing.
    switch (ASession.SideMark(AData, ASide)) {
    case smNewer:
        parts << QStringLiteral("red");
        break;
    case smOnlyHere:
        parts << QStringLiteral("blue");
        break;
    case smNone:
        break;
    }
    return parts.join(u' ');
}

} // namespace

void PrintCompareTree(const TSessionModel& ASession, QTextStream& AOut)
{
    const TCompareTree& tree = ASession.Tree();
    for (const TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        const TTreeData& data = node->Data;
        // Two spaces per tree level, then the key that NodeTypeKeys holds for the node type, then
        // the ID.
        AOut << QString(node->Level() * 2, u' ') << NodeTypeKeys[data.NodeType] << ' ' << data.ID;
        if (!data.IsEqual)
            AOut << QStringLiteral(" ≠");
        // One cell per column of the session, not a fixed pair.
        for (int side = 0; side < ASession.ColumnCount(); ++side)
            AOut << " | " << sideText(ASession, data, side);
        AOut << '\n';
    }
}
