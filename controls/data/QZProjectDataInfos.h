#pragma once

#include "controls/data/QZDataSystemTypes.h"
#include "core/QZSystemEnums.h"
#include "core/delphi/DateTime.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>
#include <functional>
#include <optional>

class TQZDataAbstractionLayer;
class TQZDataInfo;
class TQZProjectFileItem;
class TQZProjectFilesInfo;
class TQZTOCInfo;
class TQZTopicRef;

// What the project data infos display beside the project: the routines by which the
// session finds them again, and the helpers their lists share.

enum TQZProjectFilesDisplayType
{
    pdtRoot,
    pdtFolder,
    pdtFile,
    pdtVirtualFolder
};

enum TQZProjectFilesTypeFilter
{
    pffAll,
    pffTopicFiles,
    pffBaggageFiles
};

// The images of the project data infos, taken by name from the data images.
struct TQZProjectImageSlots
{
    int BrokenFileOverlay;
    int NoFileOverlay;
    int CheckedOutOverlay;
    int CheckedOutByOtherOverlay;
    int ModifiedOverlay;
    int DefaultTopicOverlay;
    int ChildOverlay;
    int BookmarkedTopicImage;
    int TopicFile;
    int BaggageFile;
    int FolderClosed;
    int FolderOpen;
    int FolderClosedTopic;
    int FolderOpenTopic;
    int FolderClosedBaggage;
    int FolderOpenBaggage;
};
const TQZProjectImageSlots& ProjectImageSlots();

// Version-control states as second overlays; -1 for none.
int SvnStatusToOverlay(TQZSvnFileStatus AStatus);
int TFSChangeToOverlay(TQZTFSChangeTypes AChanges);

// Bookmarks: "TOC$<reference>@TQZTOCInfo", "DAL#<store>@projectfiles",
// "DAL#<store>@ROOT-<filter>" and "DAL#<store>@<entry>-folder".
QString TOCBookmark(const TQZTopicRef* ARef);
QString ProjectFilesBookmark(const TQZDataAbstractionLayer* ADAL);
QString ProjectFilesFolderBookmark(const TQZDataAbstractionLayer* ADAL, const TQZProjectFileItem* AItem,
                                   TQZProjectFilesDisplayType ADisplayType,
                                   TQZProjectFilesTypeFilter AFilter);

TQZTOCInfo* FindTopicRefDataInfo(TQZTopicRef* ARef);
// A root of a merged child project answers through the data info of its first entry.
TQZTOCInfo* FindTopicRefDataInfoEx(TQZTopicRef* ARef);
// Reads the owner's sub data when the entry has no data info yet.
TQZTOCInfo* FindOrLoadTopicRefDataInfo(TQZTopicRef* ARef);
// The project-files data info registered for the store, or null.
TQZDataInfo* FindProjectDataInfo(TQZDataAbstractionLayer* ADAL);
TQZProjectFilesInfo* FindProjectFilesFolderDataInfo(TQZDataAbstractionLayer* ADAL, TQZProjectFileItem* AItem);
TQZProjectFilesInfo* FindProjectFilesFileDataInfo(TQZDataAbstractionLayer* ADAL, TQZProjectFileItem* AItem,
                                                  const QString& AFileName);
// After the session wrote a file: its file data info and the table-of-contents entries of
// its topic reload.
void ReloadFileDataInfos(TQZDataAbstractionLayer* ADAL, void* AUnused, const QString& AFileName);
// Rebuilds every project-files data info below AInfo.
void RebuildProjectFilesSubData(TQZDataInfo* AInfo, bool ARecursive, bool ADoRefresh);

// 0 today, -1 tomorrow, -2 near future, -3 far future, 1 yesterday, 2 this week, 3 last
// week, 4 this month, 5 last month, 6 this year, 7 last year, 8 older; 99 for no date.
int DateAgeGroup(delphi::TDateTime ADate);
QString DateAgeGroupText(delphi::TDateTime ADate);
// "None" for no options, empty when they include all, else their first twelve characters.
QString BuildOptionsMarkText(const QString& ABuild);

// The six version-control commands in the order of their store operations: a command's
// place among them, -1 for the other commands.
int VCSCommandIndex(TQZDataInfoCommand ACommand);
// Explore, and each version-control command ACanRun allows.
TQZDataInfoCommandSet ExploreAndVCSCommands(const std::function<bool(TQZDataInfoCommand)>& ACanRun);

// A value a filter test asks for only when the filter needs it; none when the entry has none.
using TQZFilterValue = std::function<std::optional<QString>()>;
// Whether an entry passes a FILTER command (its filter from the 8th character on): an empty
// command or "*" passes; "B..." kinds match the build options (an entry without any passes),
// "S..." kinds pass "*" or the topic status in any case (an entry without one fails); other
// kinds pass.
bool PassesFilterCommand(const QString& ACommand, const TQZFilterValue& ABuild,
                         const TQZFilterValue& AStatus);

// The information page of a data info: the heading and the body go into the page as
// given, so callers escape the values they put into them.
QString InformationPage(const QString& AHeading, const QString& ABody);
