/*
 * Supplies what the views show for a project file entry: tree text, list columns with their
 * headers, widths, sort and group values, icons and overlays, background colour, information page,
 * editor class and bookmark. Structure mode shows one Name column. Data mode shows the columns of
 * kDataHeaders, where the seventh column is only present for topic files. Column text comes from
 * the project file item, the file interface and cached topic info. A broken file blanks its date
 * and status and gets its own overlay and information page. Sort and group values reuse
 * GetListColumns, except for the date column.
 */
#include "controls/data/QZProjectFilesInfo.h"

#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

namespace {

// The order matches the cases of GetListColumns; kDataWidths gives the default width for each
// column at the same index.
const char* const kDataHeaders[] = {"Filename",     "Topic Title",  "Modification Status", "Modified",
                                    "Build Option", "Topic Status", "Included in TOC"};
constexpr int kDataWidths[] = {180, 180, 70, 100, 80, 100, 100};

// Shown in place of an empty topic status, both in grouping and on the information page.
const QString kComplete = QStringLiteral("Complete");

// True for any control character below 32 or any of the listed characters; a name containing one
// gets the no-file overlay.
bool HasInvalidPathCharacters(const QString& AName)
{
    static const QString invalid = QStringLiteral("<>:\"|?*");
    return std::any_of(AName.begin(), AName.end(),
                       [](QChar c) { return c.unicode() < 32 || invalid.contains(c); });
}

} // namespace

TQZDataInfoType TQZProjectFilesInfo::GetDataInfoType()
{
    switch (FDisplayType) {
    // The array is indexed by the filter value, so its order must follow the filter enumeration.
    // Folders and virtual folders fall to the default case and are typed by FolderKind. A file
    // without an item counts as a topic file.
    case pdtRoot: {
        constexpr TQZDataInfoType roots[] = {ditProjectFilesInfo, ditTopicFilesInfo, ditBaggageFilesInfo};
        return roots[FProjectFileFilter];
    }
    case pdtFile:
        return FProjectFileItem && FProjectFileItem->FileType() == qzpftBaggage ? ditBaggageFileInfo
                                                                                : ditTopicFileInfo;
    default:
        return FolderKind() == pffBaggageFiles ? ditBaggageFilesFolderInfo : ditTopicFilesFolderInfo;
    }
}

QString TQZProjectFilesInfo::GetTreeText()
{
    switch (FDisplayType) {
    case pdtRoot:
        return FCaption;
    case pdtFolder:
        // For example, folder name "docs" and file name "a.xml" give "docs (a.xml)".
        return FFolderName + QStringLiteral(" (") + FFileName + QLatin1Char(')');
    case pdtVirtualFolder:
        return QStringLiteral("Virtual Folder");
    default:
        return FFileName;
    }
}

int TQZProjectFilesInfo::GetListHeaderCount()
{
    if (DisplayMode() == dmStructure)
        return 1;
    // Topic files get the seventh column, Included in TOC; baggage files and entries without an
    // item stop at six.
    return FProjectFileItem && FProjectFileItem->FileType() == qzpftTopic ? 7 : 6;
}

QString TQZProjectFilesInfo::GetListHeaders(int AIndex)
{
    if (DisplayMode() == dmStructure)
        return AIndex == 0 ? QStringLiteral("Name") : QString();
    // Indices beyond the header count give an empty header, so a six-column list never reads the
    // seventh entry of kDataHeaders.
    return AIndex >= 0 && AIndex < GetListHeaderCount() ? QString::fromLatin1(kDataHeaders[AIndex])
                                                        : QString();
}

int TQZProjectFilesInfo::GetListHeaderWidths(int AIndex)
{
    if (DisplayMode() == dmStructure)
        return SavedOrDefaultWidth(AIndex, 200);
    // A saved width wins over the default; an index outside the table defaults to 100.
    return SavedOrDefaultWidth(AIndex, AIndex >= 0 && AIndex < 7 ? kDataWidths[AIndex] : 100);
}

TQZGroupInfo TQZProjectFilesInfo::GetListHeaderGroupInfos(int AIndex)
{
    // Columns from Modification Status onward can be grouped; the file name and topic title
    // columns cannot.
    return {AIndex >= 2, qzgaNone};
}

QDateTime TQZProjectFilesInfo::LastModified()
{
    if (!FFileItem || FBrokenFile)
        return {};
    return delphi::ToQDateTime(FFileItem->GetLastModified());
}

QString TQZProjectFilesInfo::GetListColumns(int AIndex)
{
    if (DisplayMode() == dmStructure)
        return AIndex == 0 ? FFileName : QString();
    // Topic info is fetched once per call, even for columns that do not use it.
    TQZTopicInfoCacheEntry* info = TopicInfo();
    switch (AIndex) {
    case 0:
        return FFileName;
    case 1:
        return info ? info->GetTopicTitle() : QString();
    case 2:
        if (FBrokenFile)
            return QStringLiteral("File not found");
        return FFileItem && FFileItem->GetModified() ? QStringLiteral("Modified") : QString();
    case 3:
        return FFileItem && !FBrokenFile ? delphi::DateTimeToStr(FFileItem->GetLastModified()) : QString();
    case 4:
        return FProjectFileItem ? FProjectFileItem->GetBuildOfFileName(FFileName) : QString();
    case 5:
        return info && !FBrokenFile ? info->GetTopicStatus() : QString();
    case 6:
        return info ? info->GetTOCNames() : QString();
    default:
        return QString();
    }
}

delphi::Variant TQZProjectFilesInfo::GetListSortColumns(int AIndex)
{
    // The date column sorts by date value. Missing or broken files use 1 January 1900, which
    // places them before real dates in ascending order.
    if (AIndex == 3) {
        const delphi::TDateTime modified =
            FFileItem && !FBrokenFile ? FFileItem->GetLastModified() : delphi::EncodeDate(1900, 1, 1);
        return delphi::Variant::FromDate(modified);
    }
    return GetListColumns(AIndex);
}

TQZGroupValues TQZProjectFilesInfo::GetListGroupColumnValues(int AIndex)
{
    TQZGroupValues values;
    if (DisplayMode() != dmData)
        return values;
    if (AIndex == 3) {
        // A missing or broken file passes date 0 to the age grouping.
        const delphi::TDateTime modified = FFileItem && !FBrokenFile ? FFileItem->GetLastModified() : 0;
        AddGroupValue(values, DateAgeGroup(modified), DateAgeGroupText(modified));
    } else if (AIndex == 4) {
        // An empty build value gives one empty group. Otherwise each comma-separated option,
        // trimmed, becomes its own group, so "Web, Print" puts the entry into both "Web" and
        // "Print".
        const QString build = GetListColumns(4);
        if (build.isEmpty())
            AddGroupValue(values, QString(), QString());
        for (const QString& option : build.split(QLatin1Char(','), Qt::SkipEmptyParts))
            AddGroupValue(values, option.trimmed(), option.trimmed());
    } else if (AIndex == 5) {
        const QString status = GetListColumns(5);
        // An empty status is grouped under Complete.
        const QString shown = status.isEmpty() ? kComplete : status;
        AddGroupValue(values, shown, shown);
    } else {
        const QString text = GetListColumns(AIndex);
        AddGroupValue(values, text, text);
    }
    return values;
}

QString TQZProjectFilesInfo::GetMarkText()
{
    // In data mode the mark shows the build options of this file; otherwise it shows the item's
    // own build.
    if (DisplayMode() == dmData)
        return BuildOptionsMarkText(FProjectFileItem ? FProjectFileItem->GetBuildOfFileName(FFileName)
                                                     : QString());
    return FProjectFileItem ? BuildOptionsMarkText(FProjectFileItem->Build()) : QString();
}

// Gives a child count without building the children. A root counts all items or only the items of
// its file type. A folder counts its item's files. A virtual folder reports one child.
int TQZProjectFilesInfo::GetSubDataCountPreview()
{
    switch (FDisplayType) {
    case pdtRoot:
        if (!DAL())
            return 0;
        if (FProjectFileFilter == pffAll)
            return Project().ProjectFiles().Count();
        return Project().ProjectFiles().ItemCount(
            {FProjectFileFilter == pffTopicFiles ? qzpftTopic : qzpftBaggage});
    case pdtFolder:
        return FProjectFileItem ? FProjectFileItem->FileCount() : 0;
    case pdtVirtualFolder:
        return 1;
    default:
        return 0;
    }
}

bool TQZProjectFilesInfo::GetSubDataGroupable()
{
    return DisplayMode() == dmStructure && (FDisplayType == pdtFolder || FDisplayType == pdtVirtualFolder);
}

// An entry without an item shows the plain closed folder. In data mode a file shows the topic or
// baggage image, the same one that GetSelectedIndex uses. In other modes the entry shows a closed
// folder of its type.
int TQZProjectFilesInfo::GetImageIndex()
{
    if (!FProjectFileItem)
        return FFolderClosed;
    const bool topic = FProjectFileItem->FileType() == qzpftTopic;
    if (DisplayMode() == dmData)
        return topic ? FTopicIndex : FBaggageIndex;
    return topic ? FFolderClosedTopicIndex : FFolderClosedBaggageIndex;
}

int TQZProjectFilesInfo::GetSelectedIndex()
{
    if (!FProjectFileItem)
        return FFolderOpen;
    const bool topic = FProjectFileItem->FileType() == qzpftTopic;
    if (DisplayMode() == dmData)
        return topic ? FTopicIndex : FBaggageIndex;
    return topic ? FFolderOpenTopicIndex : FFolderOpenBaggageIndex;
}

// The first case that matches wins, in this order: broken file, non-data mode or no store, no file
// or invalid name characters, checked out by the current user, checked out by others, modified,
// duplicated topic ID. Without VCS support the default status holds no flags, so the checkout
// cases are skipped.
int TQZProjectFilesInfo::GetOverlayIndex()
{
    const TQZProjectImageSlots& slots = ProjectImageSlots();
    if (FBrokenFile)
        return slots.BrokenFileOverlay;
    if (DisplayMode() != dmData || !DAL())
        return -1;
    TQZTopicInfoCacheEntry* info = TopicInfo();
    const TQZSCCQueryStatus status =
        info && DAL()->SupportsVCS() ? info->GetVCSStatus() : TQZSCCQueryStatus();
    if (!FFileItem || HasInvalidPathCharacters(FFileName))
        return slots.NoFileOverlay;
    if (status.Contains(sfCheckedOutByCurrentUser))
        return slots.CheckedOutOverlay;
    if (status.Contains(sfCheckedOutToAnotherUser) || status.Contains(sfCheckedOutToMultipleUsers))
        return slots.CheckedOutByOtherOverlay;
    if (GetIsModified() || FFileItem->GetModified())
        return slots.ModifiedOverlay;
    // A topic ID used by more than one file gets the same overlay as a missing file.
    if (IsTopicFileEntry() && Project().GetCountOfTopicID(TopicLink()) > 1)
        return slots.NoFileOverlay;
    return -1;
}

// Subversion takes precedence when it is online and the entry has both a file and an item. The
// cached Subversion status is used when topic info exists; otherwise the project is asked. TFS is
// used only when Subversion does not apply.
int TQZProjectFilesInfo::GetOverlayIndex2()
{
    if (FBrokenFile || DisplayMode() != dmData || !DAL())
        return -1;
    TQZProjectDescriptor& project = Project();
    if (project.SvnIsOnline() && FFileItem && FProjectFileItem) {
        TQZTopicInfoCacheEntry* info = TopicInfo();
        return SvnStatusToOverlay(info ? info->GetSvnStatus() : project.SvnStatus(FullFileName()));
    }
    if (project.TFSIsOnline())
        return TFSChangeToOverlay(project.TFSFileStatus(FullFileName()));
    return -1;
}

// Only topic file entries get a colour, taken from their topic status. When the project maps that
// status to clNone, the default style stays in use.
void TQZProjectFilesInfo::SetTreeDisplayStyles(TQZTreeDisplayRec& AStyles)
{
    AStyles.UseDefaultStyle = true;
    if (GetDataInfoType() != ditTopicFileInfo || !DAL())
        return;
    TQZTopicInfoCacheEntry* info = TopicInfo();
    AStyles.FontBackgroundColor = Project().GetColorFromStatus(info ? info->GetTopicStatus() : QString());
    AStyles.UseDefaultStyle = AStyles.FontBackgroundColor == rv::clNone;
}

// No editor is given in structure mode. A baggage file gets the baggage editor even when broken. A
// topic file gets the topic editor unless it is broken.
QString TQZProjectFilesInfo::GetDetailClassName()
{
    if (DisplayMode() == dmStructure)
        return QString();
    if (GetDataInfoType() == ditBaggageFileInfo)
        return QStringLiteral("TfrmBaggageEditor");
    return FBrokenFile ? QString() : QStringLiteral("TfrmTopicEditor");
}

QString TQZProjectFilesInfo::ExternalBookmark()
{
    QString bookmark = QStringLiteral("Project");
    // Only unbroken data-mode topic files append their topic link; every other entry gets the
    // plain prefix.
    if (DisplayMode() == dmData && GetDataInfoType() == ditTopicFileInfo && !FBrokenFile)
        bookmark += QStringLiteral("TOPIC:FILE:") + TopicLink();
    return bookmark;
}

// Builds an HTML page with the file name and title escaped. A broken file gets an error page
// instead of details. An empty status is shown as Complete.
QString TQZProjectFilesInfo::GetInformation()
{
    if (!FProjectFileItem)
        return QString();
    const QString heading = QStringLiteral("Original File Name: ") + FFileName.toHtmlEscaped();
    if (FBrokenFile)
        return InformationPage(
            heading, QStringLiteral("<img src=\"Symbol Error.gif\">&nbsp;The file cannot be read from disk "
                                    "or zip archive. Please check if you have sufficient rights to read "
                                    "this file or if it exists."));
    QString body = QStringLiteral("Name: ") + FFileName.toHtmlEscaped() + QStringLiteral("<br>");
    TQZTopicInfoCacheEntry* info = TopicInfo();
    if (info)
        body +=
            QStringLiteral("Topic Title: ") + info->GetTopicTitle().toHtmlEscaped() + QStringLiteral("<br>");
    const QString status = info ? info->GetTopicStatus() : QString();
    body += QStringLiteral("Status: ") + (status.isEmpty() ? kComplete : status).toHtmlEscaped() +
            QStringLiteral("<br>");
    return InformationPage(heading, body);
}
