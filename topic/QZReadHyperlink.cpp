/*
 * Classifies a hyperlink target from an imported document and writes a packed item tag for it.
 * Targets are tested in order: web or mail scheme, then a "#" topic reference, then an existing
 * local path. Anything else returns with ItemTag untouched.
 */
#include "topic/QZReadHyperlink.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "richtext/model/QZPackedTag.h"
#include "topic/QZObjectTypes.h"

#include <QRegularExpression>

namespace {

bool IsWebAddress(const QString& target)
{
    for (const char* scheme : {"https:", "http:", "mailto:"})
        if (target.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

// A local name: no network share and no scheme (a drive letter is no scheme).
bool IsLocalName(const QString& target)
{
    // The scheme needs at least two characters before the colon, so a drive letter such as "C:" is
    // not taken for one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString drive = ExtractFileDriveEx(target);
    // A drive part whose second character is not ':' is treated as a network share.
    const bool network = !drive.isEmpty() && drive.at(1) != QLatin1Char(':');
    return !target.isEmpty() && !network && !scheme.match(target).hasMatch();
}

} // namespace

void DefaultReadHyperlink(const QString& Target, QString& ItemTag)
{
    TQZObjectType kind;
    // Because of this order, targets with a web scheme never reach the file-system lookup.
    if (IsWebAddress(Target))
        kind = otInternetLink;
    else if (Target.startsWith(QLatin1Char('#')))
        kind = otTopicLink;
    else if (IsLocalName(Target) && platform::fs::exists(Target))
        kind = otFileLink;
    else
        return;
    // Built pair by pair, so a target cannot add pairs of its own.
    QString tag = SetPackedTagValue(QString(), QStringLiteral("VALID"), QStringLiteral("1"));
    tag = SetPackedTagValue(tag, QStringLiteral("DISPLAY"), QStringLiteral("0"));
    // The kind is stored as the object type's number.
    tag = SetPackedTagValue(tag, QStringLiteral("TYPE"), QString::number(kind));
    // DATA holds two CR LF separated entries: the window name and the target after "T=".
    ItemTag = SetPackedTagValue(tag, QStringLiteral("DATA"), QStringLiteral("W=_blank\r\nT=") + Target);
}
