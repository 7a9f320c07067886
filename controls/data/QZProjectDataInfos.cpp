/*
 * Supplies the shared lookups behind the project's data-info trees: image indexes resolved once by
 * name, version-control overlays, and bookmark strings built from object addresses that the
 * registration list uses to find table-of-contents and project-files nodes again. Each find
 * routine rebuilds a bookmark and asks DataRegistrationList for it, so a node is found only after
 * it registered under the same text. FindOrLoadTopicRefDataInfo walks up the owner chain and reads
 * sub data so that missing nodes come into being. The remaining routines are pure helpers for the
 * lists: date age groups and their captions, build-option marks, the order of the version-control
 * commands, FILTER command tests and the information page.
 */
#include "controls/data/QZProjectDataInfos.h"

#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZDataSystem.h"
#include "controls/data/QZProjectFilesInfo.h"
#include "controls/data/QZTOCInfo.h"
#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "platform/clock/Clock.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <algorithm>
#include <cmath>

const TQZProjectImageSlots& ProjectImageSlots()
{
    // The function-local static is built on the first call, so each image index is looked up by
    // name only once and later calls return the same values.
    static const TQZProjectImageSlots slots = [] {
        const auto image = [](const char* AName) {
            return DataInfoImageIndex(QString::fromLatin1(AName));
        };
        TQZProjectImageSlots result{};
        result.NoFileOverlay = image("NoFileOverlay");
        // Broken files reuse the no-file overlay; no image of their own is looked up.
        result.BrokenFileOverlay = result.NoFileOverlay;
        result.CheckedOutOverlay = image("CheckedOutOverlay");
        result.CheckedOutByOtherOverlay = image("CheckedOutByOtherOverlay");
        result.ModifiedOverlay = image("ModifiedOverlay");
        result.DefaultTopicOverlay = image("DefaultTopicOverlay");
        result.ChildOverlay = image("ChildOverlay");
        result.BookmarkedTopicImage = image("BookmarkedTopic");
        result.TopicFile = image("TopicFile");
        result.BaggageFile = image("BaggageFile");
        result.FolderClosed = image("OrdnerGeschlossen");
        result.FolderOpen = image("OrdnerOffen");
        result.FolderClosedTopic = image("FolderClosed Topic");
        result.FolderOpenTopic = image("FolderOpen Topic");
        result.FolderClosedBaggage = image("FolderClosed Baggage");
        result.FolderOpenBaggage = image("FolderOpen Baggage");
        return result;
    }();
    return slots;
}

// Added, modified, merged and replaced files show the modified overlay, missing and deleted ones
// the no-file overlay, and conflicted and ignored ones the checked-out-by-other overlay; any other
// status gives -1.
int SvnStatusToOverlay(TQZSvnFileStatus AStatus)
{
    const TQZProjectImageSlots& slots = ProjectImageSlots();
    switch (AStatus) {
    case svnStatusAdded:
    case svnStatusModified:
    case svnStatusMerged:
    case svnStatusReplaced:
        return slots.ModifiedOverlay;
    case svnStatusMissing:
    case svnStatusDeleted:
        return slots.NoFileOverlay;
    case svnStatusConflicted:
    case svnStatusIgnored:
        return slots.CheckedOutByOtherOverlay;
    default:
        return -1;
    }
}

// The checks run in priority order. A set holding both ctDelete and ctEdit shows the no-file
// overlay, and ctLock counts only when no add, edit or encoding change is present. ctRename alone
// shows as modified, and an empty set gives -1.
int TFSChangeToOverlay(TQZTFSChangeTypes AChanges)
{
    const TQZProjectImageSlots& slots = ProjectImageSlots();
    if (AChanges.Contains(ctDelete))
        return slots.NoFileOverlay;
    if (AChanges.Contains(ctAdd) || AChanges.Contains(ctEdit) || AChanges.Contains(ctEncoding))
        return slots.ModifiedOverlay;
    if (AChanges.Contains(ctLock))
        return slots.CheckedOutByOtherOverlay;
    if (AChanges.Contains(ctRename))
        return slots.ModifiedOverlay;
    return -1;
}

QString TOCBookmark(const TQZTopicRef* ARef)
{
    return QStringLiteral("TOC$%1@TQZTOCInfo").arg(AddressText(ARef));
}

QString ProjectFilesBookmark(const TQZDataAbstractionLayer* ADAL)
{
    return QStringLiteral("DAL#%1@projectfiles").arg(AddressText(ADAL));
}

// Roots are keyed by store and filter: a baggage-files root gives "DAL#<store>@ROOT-2" because
// pffBaggageFiles is the third enumerator. Every other display type uses the folder form, keyed by
// store and entry, and AFilter is ignored there.
QString ProjectFilesFolderBookmark(const TQZDataAbstractionLayer* ADAL, const TQZProjectFileItem* AItem,
                                   TQZProjectFilesDisplayType ADisplayType, TQZProjectFilesTypeFilter AFilter)
{
    if (ADisplayType == pdtRoot)
        return QStringLiteral("DAL#%1@ROOT-%2").arg(AddressText(ADAL)).arg(int(AFilter));
    return QStringLiteral("DAL#%1@%2-folder").arg(AddressText(ADAL), AddressText(AItem));
}

TQZTOCInfo* FindTopicRefDataInfo(TQZTopicRef* ARef)
{
    return dynamic_cast<TQZTOCInfo*>(DataRegistrationList().FindDataInfo(TOCBookmark(ARef)));
}

// A table-of-contents reference held by a store that is not its own master has no data info of its
// own. Its node is reached through the first child's data info and that node's GetParentNavRef,
// and such a reference with no children gives null. Any other reference, null included, goes
// straight to the bookmark lookup.
TQZTOCInfo* FindTopicRefDataInfoEx(TQZTopicRef* ARef)
{
    if (!ARef || ARef->InternalKind() != qzikTableOfContents)
        return FindTopicRefDataInfo(ARef);
    TQZDataAbstractionLayer* store = ARef->DAL();
    if (!store || store->MasterDAL() == store)
        return FindTopicRefDataInfo(ARef);
    if (ARef->Count() == 0)
        return nullptr;
    TQZTOCInfo* first = FindTopicRefDataInfo(ARef->GetItem(0));
    return first ? first->GetParentNavRef() : nullptr;
}

// Recurses up the OwnedBy chain. When the reference has no node yet, the owner's node is found or
// loaded first, its sub data is read, and the lookup is tried again. A top-level reference without
// a node gives null, and so does any chain whose top has none.
TQZTOCInfo* FindOrLoadTopicRefDataInfo(TQZTopicRef* ARef)
{
    if (TQZTOCInfo* found = FindTopicRefDataInfoEx(ARef))
        return found;
    if (!ARef || !ARef->OwnedBy())
        return nullptr;
    TQZTOCInfo* owner = FindOrLoadTopicRefDataInfo(ARef->OwnedBy());
    if (!owner)
        return nullptr;
    owner->ReadSubData(nullptr);
    return FindTopicRefDataInfoEx(ARef);
}

TQZDataInfo* FindProjectDataInfo(TQZDataAbstractionLayer* ADAL)
{
    // The project-files roots register under their ROOT bookmarks; the whole project's
    // root answers first.
    const TQZDataRegistrationList& list = DataRegistrationList();
    QStringList bookmarks{ProjectFilesBookmark(ADAL)};
    for (TQZProjectFilesTypeFilter filter : {pffAll, pffTopicFiles, pffBaggageFiles})
        bookmarks << ProjectFilesFolderBookmark(ADAL, nullptr, pdtRoot, filter);
    for (const QString& bookmark : bookmarks) {
        // A bookmark registered to a node of another class is passed over, and the search goes on
        // with the next candidate.
        if (auto* files = dynamic_cast<TQZProjectFilesInfo*>(list.FindDataInfo(bookmark)))
            return files;
    }
    return nullptr;
}

TQZProjectFilesInfo* FindProjectFilesFolderDataInfo(TQZDataAbstractionLayer* ADAL, TQZProjectFileItem* AItem)
{
    // Folders are always looked up with pffAll, which the folder bookmark ignores anyway, so only
    // the store and the entry address decide the match.
    return dynamic_cast<TQZProjectFilesInfo*>(
        DataRegistrationList().FindDataInfo(ProjectFilesFolderBookmark(ADAL, AItem, pdtFolder, pffAll)));
}

TQZProjectFilesInfo* FindProjectFilesFileDataInfo(TQZDataAbstractionLayer* ADAL, TQZProjectFileItem* AItem,
                                                  const QString& AFileName)
{
    TQZProjectFilesInfo* folder = FindProjectFilesFolderDataInfo(ADAL, AItem);
    if (!folder)
        return nullptr;
    // Only the name part of AFileName is compared, ignoring case, with the FileName of the
    // folder's direct children.
    const QString name = ExtractFileNameEx(AFileName);
    for (TQZDataInfo* child : folder->DataList()) {
        auto* file = dynamic_cast<TQZProjectFilesInfo*>(child);
        if (file && file->FileName().compare(name, Qt::CaseInsensitive) == 0)
            return file;
    }
    return nullptr;
}

// The second parameter is ignored, and a null store does nothing. Otherwise the file node of the
// topic or baggage entry holding the file reloads if it exists. Each table-of-contents node for
// the topic ID taken from the file title reloads too, and nodes not loaded yet are skipped.
void ReloadFileDataInfos(TQZDataAbstractionLayer* ADAL, void*, const QString& AFileName)
{
    if (!ADAL)
        return;
    TQZProjectDescriptor& project = ADAL->Project();
    if (TQZProjectFileItem* entry = project.FindExistingFile(AFileName, {qzpftTopic, qzpftBaggage})) {
        if (TQZProjectFilesInfo* file = FindProjectFilesFileDataInfo(ADAL, entry, AFileName))
            file->ReloadData();
    }
    for (TQZTopicRef* node : project.GetTOCEntryArrayByTopicID(ExtractFileTitle(AFileName, true))) {
        if (TQZTOCInfo* entry = FindTopicRefDataInfo(node))
            entry->ReloadData();
    }
}

// Only direct children of AInfo that are project-files nodes are rebuilt; going deeper is left to
// ARecursive inside each child's rebuild.
void RebuildProjectFilesSubData(TQZDataInfo* AInfo, bool ARecursive, bool ADoRefresh)
{
    if (!AInfo)
        return;
    const QList<TQZDataInfo*> children = AInfo->DataList();
    for (TQZDataInfo* child : children) {
        if (auto* files = dynamic_cast<TQZProjectFilesInfo*>(child))
            files->RebuildSubDataFromItem(ARecursive, ADoRefresh);
    }
}

namespace {

int WholeDays(delphi::TDateTime ADate)
{
    // The integer day count of a TDateTime, so two times on the same day compare equal.
    return int(std::floor(ADate));
}

bool Within(int AValue, int AFrom, int ATo)
{
    return AValue >= AFrom && AValue <= ATo;
}

int DaysInMonthBefore(int AYear, int AMonth)
{
    // In January the previous month is December of the year before.
    return AMonth == 1 ? delphi::DaysInMonth(AYear - 1, 12) : delphi::DaysInMonth(AYear, AMonth - 1);
}

} // namespace

// n counts whole days from ADate up to today, so past dates are positive and future ones negative.
// The first test that matches wins, so a date in last week is group 3 even when it also lies in
// the current month.
int DateAgeGroup(delphi::TDateTime ADate)
{
    // A zero date counts as no date and gives 99, which DateAgeGroupText shows as "(unknown)".
    if (ADate == 0)
        return 99;
    const delphi::TDateTime today = delphi::FromQDateTime(platform::clock::now());
    const int n = WholeDays(today) - WholeDays(ADate);
    if (n == 0)
        return 0;
    if (n == -1)
        return -1;
    // Two to 21 days ahead is the near future; more than 21 days ahead is the far future.
    if (Within(n, -21, -2))
        return -2;
    if (n < -21)
        return -3;
    if (n == 1)
        return 1;
    int year = 0;
    int month = 0;
    int day = 0;
    delphi::DecodeDate(today, year, month, day);
    // Weeks start on Monday; DayOfWeek counts from Sunday as 1.
    const int sinceMonday = (delphi::DayOfWeek(today) + 5) % 7;
    // On a Wednesday DayOfWeek is 4 and sinceMonday is (4 + 5) % 7 = 2, so n = 2 (Monday) is this
    // week and n = 3 to 9 is last week. On a Monday sinceMonday is 0, so this range is empty.
    if (Within(n, 2, sinceMonday))
        return 2;
    if (Within(n, sinceMonday + 1, sinceMonday + 7))
        return 3;
    // day - 1 is the distance back to the first of the month. On the 10th, n = 9 reaches the 1st
    // and gives group 4, while n = 10 falls into last month.
    if (Within(n, 2, day - 1))
        return 4;
    const int previousMonthDays = DaysInMonthBefore(year, month);
    // On 10 March after a 28-day February, last month runs from n = 10 (28 February) to n = 37 (1
    // February).
    if (Within(n, day, day - 1 + previousMonthDays))
        return 5;
    // Days since 1 January of the current year. n up to this count is this year, and the next 365
    // or 366 days, depending on whether the previous year is a leap year, are last year.
    const int sinceNewYear = WholeDays(today) - WholeDays(delphi::EncodeDate(year, 1, 1));
    if (Within(n, 2, sinceNewYear))
        return 6;
    const int previousYearDays = delphi::IsLeapYear(year - 1) ? 366 : 365;
    if (Within(n, sinceNewYear + 1, sinceNewYear + previousYearDays))
        return 7;
    return 8;
}

QString DateAgeGroupText(delphi::TDateTime ADate)
{
    static const char* const past[] = {"Today",        "Yesterday",     "Current week",
                                       "Last week",    "Current month", "Last month",
                                       "Current year", "Last year",     "Long ago"};
    const int group = DateAgeGroup(ADate);
    // Groups 0 to 8 index the past captions directly. The future groups go through the switch, and
    // 99 falls to the default.
    if (group >= 0 && group <= 8)
        return QString::fromLatin1(past[group]);
    switch (group) {
    case -3:
        return QStringLiteral("In far future");
    case -2:
        return QStringLiteral("In near future");
    case -1:
        return QStringLiteral("Tomorrow");
    default:
        return QStringLiteral("(unknown)");
    }
}

// "Web,Print,Mobile" has 16 characters and shows as "Web,Print,Mo...". A list that holds ALL as a
// comma-list item shows nothing.
QString BuildOptionsMarkText(const QString& ABuild)
{
    if (ABuild.isEmpty())
        return QStringLiteral("None");
    if (IsInCommaList(QStringLiteral("ALL"), ABuild))
        return QString();
    return ABuild.size() > 12 ? ABuild.left(12) + QStringLiteral("...") : ABuild;
}

QString InformationPage(const QString& AHeading, const QString& ABody)
{
    // The page is a Format pattern: the first %s takes the heading, the second the body, and %%
    // gives the single percent sign of width="100%".
    static const QString page = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
        "<title>Information</title>\r\n"
        "<style>\r\n"
        "body  {font-family: Arial,Helvetica; font-size: 9pt; margin: 0px}\r\n"
        "table {background-color: #FFFFFF}\r\n"
        "td \t\t{font-family: Arial,Helvetica; padding-right: 4px; padding-left: 4px;}\r\n"
        ".inv \t{font-size: 11pt; font-weight: bold; color: #FFFFFF; background-color: #666666;}\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "<body >\r\n"
        "<table width=\"100%%\" border=\"0\" cellpadding=\"1\" cellspacing=\"1\">\r\n"
        "  <tr><td class=\"inv\"><b>%s</b></td></tr>\r\n"
        "  <tr><td>%s</td></tr>\r\n"
        "</table>\r\n"
        "</body>\r\n"
        "</html>");
    return delphi::Format(page, {AHeading, ABody});
}

namespace {

// VCSCommandIndex returns positions in this array, so reordering it changes those indexes.
constexpr TQZDataInfoCommand kVCSCommands[] = {qzcVCSCheckOut, qzcVCSCheckIn,     qzcVCSUndoCheckOut,
                                               qzcVCSGetFile,  qzcVCSShowHistory, qzcVCSShowDifferences};

} // namespace

int VCSCommandIndex(TQZDataInfoCommand ACommand)
{
    const auto found = std::find(std::begin(kVCSCommands), std::end(kVCSCommands), ACommand);
    // qzcVCSGetFile is at position 3; a command outside the array gives -1.
    return found == std::end(kVCSCommands) ? -1 : int(found - std::begin(kVCSCommands));
}

TQZDataInfoCommandSet ExploreAndVCSCommands(const std::function<bool(TQZDataInfoCommand)>& ACanRun)
{
    // Explore is always included, whatever ACanRun answers.
    TQZDataInfoCommandSet commands{qzcExplore};
    for (TQZDataInfoCommand command : kVCSCommands) {
        if (ACanRun(command))
            commands.Include(command);
    }
    return commands;
}

bool PassesFilterCommand(const QString& ACommand, const TQZFilterValue& ABuild, const TQZFilterValue& AStatus)
{
    // The first seven characters are skipped, so "FILTER B:Web" gives the filter "B:Web".
    const QString filter = ACommand.mid(7);
    if (ACommand.isEmpty() || filter == QLatin1String("*"))
        return true;
    const qsizetype colon = filter.indexOf(QLatin1Char(':'));
    // Without a colon the whole filter is the kind and the value is empty.
    const QString kind = colon < 0 ? filter : filter.left(colon);
    const QString value = colon < 0 ? QString() : filter.mid(colon + 1);
    if (kind.startsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
        // The build value is fetched only for build kinds. An entry that reports no build options
        // passes any build filter.
        const std::optional<QString> build = ABuild();
        return !build || MatchesIncludeOptions(*build, value);
    }
    if (kind.startsWith(QLatin1Char('S'), Qt::CaseInsensitive)) {
        // A status value of "*" passes without fetching the status. Otherwise the status must
        // equal the value, ignoring case, and a missing status fails.
        if (value == QLatin1String("*"))
            return true;
        const std::optional<QString> status = AStatus();
        return status && value.compare(*status, Qt::CaseInsensitive) == 0;
    }
    return true;
}
