/*
 * Builds and queries the picture dialog's filter string. Split on "|", even fields are
 * descriptions and odd fields are patterns, and entry n (from 1) is fields 2n-2 and 2n-1. Folder
 * entries are put in front of the string. A plug-in's patterns are added at the end, into the
 * first entry, and into a process-wide suffix that later folder entries copy.
 */
#include "editor/dialogs/QZPictureFilters.h"

#include <QFileInfo>

namespace {

const QString kAllPicturePatterns = QStringLiteral(
    "*.bmp;*.wmf;*.emf;*.shg;*.mrb;*.ipp;*.vistrel;*.png;*.jpg;*.jpeg;*.gif;*.webp;*.svg;*.svgz");
const QString kFolderEntryPrefix = QStringLiteral("All in ");

// The plug-ins' patterns for the folder entries, for the rest of the run.
QString& PluginSuffix()
{
    // Starts as the separator that follows a folder entry's patterns. Each plug-in puts its
    // extensions in front, so after "*.a" the suffix is ";*.a|".
    static QString suffix = QStringLiteral("|");
    return suffix;
}

} // namespace

QString DefaultPictureFilter()
{
    return QStringLiteral("All Images|") + kAllPicturePatterns +
           QStringLiteral("|Native HTML Images (*.png,*.gif,*.jpg)|*.png;*.gif;*.jpg;*.jpeg"
                          "|Bitmaps (*.bmp)|*.bmp|Windows Metafiles (*.wmf,*.emf)|*.wmf;*.emf"
                          "|Scalable Vector Graphics (*.svg,*.svgz)|*.svg;*.svgz"
                          "|Segmented Hyper Graphics (*.shg,*.mrb)|*.shg;*.mrb"
                          "|Vistrel Static Images (*.vistrel)|*.vistrel|Framlet Images (*.ipp)|*.ipp"
                          "|Public Network Graphics (*.png)|*.png|JPEG Grapics (*.jpg)|*.jpg;*.jpeg"
                          "|GIF Images (*.gif)|*.gif|WebP Images (*.webp)|*.webp");
}

void AddPictureFolderFilters(QString& AFilter, int& AFilterIndex, const QStringList& AFolders)
{
    // Walking the folders backwards while prepending leaves them in list order.
    for (auto folder = AFolders.crbegin(); folder != AFolders.crend(); ++folder)
        AFilter =
            kFolderEntryPrefix + *folder + QLatin1Char('|') + kAllPicturePatterns + PluginSuffix() + AFilter;
    // The selected entry moves back by one per added folder. Index 3 with two folders becomes 5.
    AFilterIndex += int(AFolders.size());
}

void AddPicturePluginFilter(QString& AFilter, const QString& AFilters, const QString& AExtensions)
{
    const qsizetype patterns = AFilter.indexOf(QLatin1Char('|'));
    // Inserts at the start of the first entry's patterns, just after its description.
    if (patterns >= 0)
        AFilter.insert(patterns + 1, AExtensions + QLatin1Char(';'));
    AFilter += QLatin1Char('|') + AFilters;
    PluginSuffix().prepend(QLatin1Char(';') + AExtensions);
}

int PictureFilterIndexOf(const QString& AFilter, const QString& AFileName)
{
    const QString pattern = QStringLiteral("*.") + QFileInfo(AFileName).suffix().toLower();
    const QStringList fields = AFilter.split(QLatin1Char('|'));
    // Only the pattern fields are checked. Field 1 is entry 1 and field 3 is entry 2. The match is
    // a substring test, so "*.jpg" is found in "*.jpg;*.jpeg".
    for (qsizetype field = 1; field < fields.size(); field += 2) {
        if (fields[field].contains(pattern))
            return int(field / 2) + 1;
    }
    return 1;
}

QString PictureFilterFolder(const QString& AFilter, int AFilterIndex)
{
    const QStringList fields = AFilter.split(QLatin1Char('|'));
    // Entry 1 starts at field 0.
    const qsizetype field = 2 * qsizetype(AFilterIndex - 1);
    if (AFilterIndex < 1 || field >= fields.size())
        return QString();
    const QString& description = fields[field];
    // A description counts as a folder only if it holds a path separator, besides the prefix.
    const bool namesFolder =
        description.contains(QLatin1Char('\\')) || description.contains(QLatin1Char('/'));
    if (!description.startsWith(kFolderEntryPrefix) || !namesFolder)
        return QString();
    return description.mid(kFolderEntryPrefix.size());
}
