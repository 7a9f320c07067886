#include "session/SessionModel.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "project/model/QZTopicRef.h"
#include "project/styles/QZStyleClass.h"

namespace {

// A shortcut as the style sheet stores it: the key code in the low byte, Shift, Ctrl and
// Alt in the bits 0x2000, 0x4000 and 0x8000.
QString ShortCutText(qint32 AShortCut)
{
    const int key = AShortCut & 0xFF;
    if (key == 0)
        return QString();
    QString text;
    if (AShortCut & 0x4000)
        text += QStringLiteral("Ctrl+");
    if (AShortCut & 0x2000)
        text += QStringLiteral("Shift+");
    if (AShortCut & 0x8000)
        text += QStringLiteral("Alt+");
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return text + QChar(key);
    if (key >= 0x70 && key <= 0x87)
        return text + u'F' + QString::number(key - 0x6F);
    return text + QStringLiteral("#%1").arg(key);
}

QString TimeText(delphi::TDateTime AValue)
{
    return delphi::DateTimeToStr(AValue);
}

QString SizeText(qint32 ASize)
{
    return delphi::Format(QStringLiteral("%.0n bytes"), {double(ASize)});
}

} // namespace

QString TSessionModel::GetHint(const TCompareNode& ANode, int AColumn) const
{
    if (FIsUpdating)
        return QString();
    const TTreeData& data = ANode.Data;
    const size_t side = size_t(AColumn / 6);
    if (AColumn % 6 == 4 && data.Translate[side])
        return QStringLiteral("Translation required");
    QStringList lines;
    switch (data.NodeType) {
    case ntTocFile:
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
