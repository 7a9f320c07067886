/*
 * Builds the text shown for a hotspot: its kind name, its title in quotes, then its link fields,
 * read from the hotspot's name=value data. Topic links show the T, A, F and W values on separate
 * lines, internet links the T address, and file links T and P on one line; scripts and macros show
 * their whole data text.
 */
#include "editor/dialogs/UInsertHotspotHint.h"

#include "topic/QZRVHotspot.h"

namespace {

// Each detail starts a new line indented by two blanks, for example a line reading Topic: followed
// by the value.
QString HotspotHintLine(const QString& AWord, const QString& AValue)
{
    return QStringLiteral("\r\n  ") + AWord + QStringLiteral(": ") + AValue;
}

} // namespace

QString HotspotKindName(int AType)
{
    switch (AType) {
    case htTopicLink:
        return QStringLiteral("Topic Link");
    case htInternetLink:
        return QStringLiteral("Internet Link");
    case htFileLink:
        return QStringLiteral("File Link");
    case htHTMLScript:
    // Scripts and Winhelp macros share one name.
    case htWinhelpMacro:
        return QStringLiteral("Script / Macro");
    default:
        // Unknown kinds get an empty name.
        return QString();
    }
}

QString HotspotHintText(const TQZRVHotspot& AHotspot)
{
    if (AHotspot.HotspotType == htFigureLink)
        return QString();
    QString hint = HotspotKindName(AHotspot.HotspotType);
    if (!AHotspot.Title.isEmpty())
        hint += QStringLiteral(" \"") + AHotspot.Title + QLatin1Char('"');
    const delphi::TStringList& data = AHotspot.Data;
    switch (AHotspot.HotspotType) {
    case htTopicLink:
        hint += HotspotHintLine(QStringLiteral("Topic"), data.Values(QStringLiteral("T"))) +
                HotspotHintLine(QStringLiteral("Anchor"), data.Values(QStringLiteral("A"))) +
                HotspotHintLine(QStringLiteral("Helpfile"), data.Values(QStringLiteral("F"))) +
                HotspotHintLine(QStringLiteral("Window"), data.Values(QStringLiteral("W")));
        break;
    case htInternetLink:
        hint += HotspotHintLine(QStringLiteral("Address"), data.Values(QStringLiteral("T")));
        break;
    case htFileLink:
        // File and parameters are joined with a blank, which stays at the end when there are no
        // parameters.
        hint += HotspotHintLine(QStringLiteral("File"), data.Values(QStringLiteral("T")) + QLatin1Char(' ') +
                                                            data.Values(QStringLiteral("P")));
        break;
    default:
        // Scripts, macros and any other kind show the data text trimmed.
        hint += QStringLiteral("\r\n") + data.Text().trimmed();
        break;
    }
    return hint;
}
