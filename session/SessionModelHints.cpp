/*
 * Builds the tooltip text for one cell of the comparison tree from the node's per-side data,
 * picking the lines by node type and joining them with CRLF. Columns come in groups of six per
 * side, so the column chooses the side and, for the fifth column of a group, whether a translation
 * notice replaces the details.
 */
#include "session/SessionModel.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "project/model/QZTopicRef.h"
#include "project/styles/QZStyleClass.h"
#include "session/StyleShortCut.h"

namespace {

QString TimeText(delphi::TDateTime AValue)
{
    return delphi::DateTimeToStr(AValue);
}

QString SizeText(qint32 ASize)
{
    // "%.0n" formats with digit grouping and no fraction, so 1234567 gives "1,234,567 bytes" where
    // the grouping character is a comma.
    return delphi::Format(QStringLiteral("%.0n bytes"), {double(ASize)});
}

} // namespace

QString TSessionModel::GetHint(const TCompareNode& ANode, int AColumn) const
{
    // No hint while ClearTree is emptying nodes, because it sets this flag for the length of its
    // walk.
    if (FIsUpdating)
        return QString();
    const TTreeData& data = ANode.Data;
    // Six columns per side: column 10 gives side 1, and 10 % 6 == 4 makes it that side's
    // translation column.
    const size_t side = size_t(AColumn / 6);
    if (AColumn % 6 == 4 && data.Translate[side])
        return QStringLiteral("Translation required");
    QStringList lines;
    switch (data.NodeType) {
    case ntTocFile:
        // An empty path means this side lacks the file, so the hint stays empty; otherwise the
        // first line is the expanded full path.
        if (!data.Datastring[side].isEmpty())
            lines << data.Datastring[side] << QStringLiteral("Modified: ") + TimeText(data.FileTime[side])
                  << QStringLiteral("Size: ") + SizeText(data.FileSize[side]);
        break;
    case ntTocItem:
        if (const TQZTopicRef* item = data.DataInfoAs<TQZTopicRef>(int(side)))
            lines << QStringLiteral("ID: ") + QString::number(item->ID())
                  << QStringLiteral("Modified: ") + TimeText(item->Modified())
                  << QStringLiteral("Builds: ") + data.Build[side]
                  << QStringLiteral("Status: ") + data.Status[side]
                  << QStringLiteral("Refers to: ") + item->HRef();
        break;
    case ntTopicFile:
        if (!data.Datastring[side].isEmpty())
            lines << data.Caption[side] << QStringLiteral("Modified: ") + TimeText(data.FileTime[side])
                  << QStringLiteral("Size: ") + SizeText(data.FileSize[side])
                  << QStringLiteral("Builds: ") + data.Build[side]
                  << QStringLiteral("Status: ") + data.Status[side];
        break;
    case ntStyleItem:
        if (const TQZStyleClassItem* style = data.DataInfoAs<TQZStyleClassItem>(int(side)))
            lines << style->Name() << QStringLiteral("Parent Style: ") + style->ParentClass()
                  << QStringLiteral("Shortcut: ") + ShortCutText(style->ShortCut()) << data.Datastring[side];
        break;
    case ntBuildItem:
    case ntStatusItem:
    case ntPathItem:
    case ntVariableItem:
        if (!data.Datastring[side].isEmpty())
            lines << data.Caption[side] + QStringLiteral(" = ") + data.Datastring[side];
        break;
    default:
        if (!data.Caption[side].isEmpty())
            lines << data.Caption[side];
        break;
    }
    return lines.join(QStringLiteral("\r\n"));
}
