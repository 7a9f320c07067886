/*
 * Supplies what the tree and list views show for a table-of-contents entry: its kind, column texts
 * and in-place edits, icons and overlays, row styles and an HTML information page. Most answers
 * branch first on three states: the main entry, a NavRef connector, or an ordinary entry backed by
 * FTopicRef. An entry without a reference yields empty or neutral values. Version-control overlays
 * come from the status getters, and topic status comes from the project's topic info cache.
 */
#include "controls/data/QZTOCInfo.h"

#include "controls/data/QZDataSystem.h"
#include "controls/data/QZProjectDataInfos.h"
#include "core/QZFileInterfaces.h"
#include "core/delphi/DateTime.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TQZDataImageList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <map>

namespace {

const QString kTableOfContents = QStringLiteral("Table of Contents");

// The project's own table-of-contents images as an image list of the data images' size,
// made again when the project's images change.
TCustomImageList* TOCImageList(TQZProjectDescriptor& AProject)
{
    // Entries are keyed by the project's address and rebuilt whenever the sequence of image cache
    // keys differs, for instance after an image is added, removed or replaced.
    struct Cached
    {
        QList<qint64> Keys;
        std::unique_ptr<TCustomImageList> List;
    };
    static std::map<const TQZProjectDescriptor*, Cached> cache;
    const TQZImageList& images = AProject.TOCImages();
    QList<qint64> keys;
    for (const QImage& image : images)
        keys.append(image.cacheKey());
    Cached& cached = cache[&AProject];
    if (!cached.List || cached.Keys != keys) {
        cached.List = std::make_unique<TCustomImageList>(DataImages().Width(), DataImages().Height());
        for (const QImage& image : images)
            cached.List->Add(image);
        cached.Keys = keys;
    }
    return cached.List.get();
}

} // namespace

TQZDataInfoType TQZTOCInfo::GetDataInfoType()
{
    if (!FTopicRef)
        return ditUndefined;
    if (FTopicRef->IsTOCEntry())
        return ditTOCInfo;
    // Data types 5 to 8, and any type not listed here, fall back to ditTOCInfo.
    switch (FTopicRef->GetDataType()) {
    case 0:
        return ditTOCChapterInfo;
    case 1:
        return ditTOCTopicInfo;
    case 2:
        return ditTOCExternalTopicInfo;
    case 3:
        return ditTOCScriptInfo;
    case 4:
        return ditTOCWeblinkInfo;
    case 9:
        return ditTOCIncludeInfo;
    default:
        return ditTOCInfo;
    }
}

QString TQZTOCInfo::GetListHeaders(int AIndex)
{
    if (AIndex == 0)
        return QStringLiteral("Topic Title");
    return AIndex == 1 ? QStringLiteral("Modification Status") : QString();
}

int TQZTOCInfo::GetListHeaderWidths(int AIndex)
{
    // Unless a width was saved, the first column defaults to 250 and every other column to 100.
    return SavedOrDefaultWidth(AIndex, AIndex == 0 ? 250 : 100);
}

QString TQZTOCInfo::GetListColumns(int AIndex)
{
    try {
        return ColumnText(AIndex);
    } catch (const std::exception& e) {
        // A caption that cannot be read shows why.
        return QString::fromUtf8(e.what());
    }
}

// Checks run in priority order. No reference gives empty text. A NavRef connector shows its
// display name, and the main entry its title (or the default heading when untitled), in every
// column. In structure mode only column 0 has text. Otherwise column 0 shows the caption and
// column 1 the cached topic status.
QString TQZTOCInfo::ColumnText(int AIndex)
{
    if (!FTopicRef)
        return QString();
    if (FIsNavRefConnector)
        return FTopicRef->DisplayName();
    if (FMainEntry)
        return FTopicRef->Title().isEmpty() ? kTableOfContents : FTopicRef->Title();
    if (DisplayMode() == dmStructure) {
        const QString caption = FTopicRef->Caption().Value();
        if (AIndex != 0)
            return QString();
        return caption.isEmpty() ? QStringLiteral("(Undefined)") : caption;
    }
    if (AIndex == 0) {
        const QString caption = FTopicRef->Caption().Value();
        return caption.isEmpty() ? QStringLiteral("??") : caption;
    }
    if (AIndex == 1) {
        TQZTopicInfoCacheEntry* info = TopicInfo();
        return info ? info->GetTopicStatus() : QString();
    }
    return QString();
}

bool TQZTOCInfo::GetListColumnCanEdit(int AIndex)
{
    // Only the two visible columns are editable, and never on a NavRef or on a TOC root that
    // belongs to the main TOC.
    return (AIndex == 0 || AIndex == 1) && FTopicRef && FTopicRef->CanModifyTOC() && !FIsNavRefConnector &&
           !(FTopicRef->IsTOCEntry() && FTopicRef->IsInMainTOC());
}

// Ordinary entries take the value unchanged as their caption. A TOC root's title is trimmed, then
// refused with a message box when it is empty, matches the default heading or matches another
// TOC's title, all ignoring case. Export task actions are rewritten only when the title changes by
// more than case: "Guide" to "guide" leaves them alone, while "Guide" to "Manual" replaces the
// name in every action.
void TQZTOCInfo::SetColumnValue(const QString& AValue, int Column)
{
    if ((Column != 0 && Column != 1) || !FTopicRef || !FTopicRef->CanModifyTOC())
        return;
    if (!FTopicRef->IsTOCEntry()) {
        FTopicRef->Caption().SetValue(AValue);
        FTopicRef->SourceModified();
        RefreshAll(nmChanged, nullptr);
        return;
    }
    const QString title = AValue.trimmed();
    QString refusal;
    if (title.isEmpty())
        refusal = QStringLiteral("TOC must not be empty.");
    else if (title.compare(kTableOfContents, Qt::CaseInsensitive) == 0)
        refusal = QStringLiteral("TOC must be different to the title of the main TOC.");
    else if (DAL()) {
        // The entry's own reference is skipped, so keeping the current title passes.
        for (const auto& root : Project().TOCList()) {
            if (root.get() != FTopicRef && root->Title().compare(title, Qt::CaseInsensitive) == 0)
                refusal = QStringLiteral("TOC title must be unique.");
        }
    }
    if (!refusal.isEmpty()) {
        if (DAL())
            DAL()->DoNotification(qzntMessageBox, refusal);
        return;
    }
    const QString oldTitle = FTopicRef->Title();
    FTopicRef->SetTitle(title);
    FTopicRef->SourceModified();
    if (DAL() && oldTitle.compare(title, Qt::CaseInsensitive) != 0) {
        TQZExportTaskCollection& tasks = Project().ExportTasks();
        for (int t = 0; t < tasks.Count(); ++t) {
            TQZExportTaskActionCollection& actions = tasks.GetItem(t)->TaskActions();
            for (int a = 0; a < actions.Count(); ++a)
                actions.GetItem(a)->ReplaceTOCName(oldTitle, title);
        }
    }
    RefreshAll(nmChanged, nullptr);
}

QString TQZTOCInfo::GetMarkText()
{
    if (FMainEntry || !FTopicRef)
        return QString();
    return BuildOptionsMarkText(FTopicRef->Build());
}

int TQZTOCInfo::GetImageIndex()
{
    if (FMainEntry)
        return FFolderClosed;
    // A connector counts as resolved when it has a linked reference or is merged at runtime. Other
    // entries pick an image by whether their source node has children.
    if (FIsNavRefConnector) {
        const bool resolved =
            FTopicRef && (FTopicRef->GetLinkedTopicRef() || FTopicRef->Merge() == qzmtRuntime);
        return resolved ? FImageIndexConnector : FImageIndexConnectorError;
    }
    return GetSubDataCountPreview() == 0 ? FImageIndex3 : FImageIndex2;
}

int TQZTOCInfo::GetSelectedIndex()
{
    if (FMainEntry)
        return FFolderOpen;
    if (FIsNavRefConnector)
        return FTopicRef && FTopicRef->GetLinkedTopicRef() ? FImageIndexConnector : FImageIndexConnectorError;
    return GetSubDataCountPreview() == 0 ? FSelectedIndex3 : FSelectedIndex2;
}

// Only kinds ordered between ditTOCInfo and ditTOCIncludeInfo are turned into a zero-based index
// and paired by expansion. Icon 5 gives 4, or 5 when expanded; icon 6 gives 5, which becomes 4
// when collapsed; icon 12 gives 11 and stays as is.
int TQZTOCInfo::GetSpecialImageIndex(bool HasChildren, bool, bool IsExpanded)
{
    if ((FMainEntry && !IsSubStructure()) || FIsNavRefConnector)
        return GetImageIndex();
    if (!FTopicRef)
        return -1;
    const int dataType = FTopicRef->GetDataType();
    int icon = dataType == 9 ? 43 : FTopicRef->Icon();
    if (icon == 0)
        icon = dataType == 1 ? 9 : 1;
    const TQZDataInfoType kind = GetDataInfoType();
    if (kind <= ditTOCInfo || kind >= ditTOCIncludeInfo)
        return icon;
    int result = icon - 1;
    // A negative index arises only from a negative stored icon. It is replaced by 0 for chapters
    // and for entries with children, and by 8 otherwise.
    if (result < 0)
        result = HasChildren || FTopicRef->Count() > 0 || dataType == 0 ? 0 : 8;
    // Below 8 the icons come in pairs of a closed and an open book.
    if (result < 8)
        result = (result & ~1) + (IsExpanded ? 1 : 0);
    return result;
}

int TQZTOCInfo::GetSubDataCountPreview()
{
    const TQZTopicRef* source = SourceNode();
    return source ? source->Count() : 0;
}

TQZIntegerArray TQZTOCInfo::GetAdditionalImages()
{
    // Only topic entries that have a cache entry and whose id is also a project bookmark get the
    // extra bookmark image.
    if (GetDataInfoType() != ditTOCTopicInfo || !DAL())
        return {};
    TQZProjectDescriptor& project = Project();
    const QString topic = FTopicRef->HRef();
    if (!project.TopicInfoCache().FindEntry(topic, &project) || project.Bookmarks().IndexOfName(topic) < 0)
        return {};
    return {ProjectImageSlots().BookmarkedTopicImage};
}

// Overlays are chosen by precedence. A reference from a layer other than its master layer always
// shows FOverlayIndex. After that come checked out by the current user, checked out by another
// user, a modified entry or topic file, a topic id used more than once, and finally the default
// topic. Status is read without refresh, so drawing does not clear cached status.
int TQZTOCInfo::GetOverlayIndex()
{
    if (FTopicRef && FTopicRef->DAL() && FTopicRef->DAL()->MasterDAL() != FTopicRef->DAL())
        return FOverlayIndex;
    if (FIsNavRefConnector || !DAL() || !FTopicRef)
        return -1;
    const TQZProjectImageSlots& slots = ProjectImageSlots();
    const TQZSCCQueryStatus status = GetVCSStatus(false);
    if (status.Contains(sfCheckedOutByCurrentUser))
        return slots.CheckedOutOverlay;
    if (status.Contains(sfCheckedOutToAnotherUser))
        return slots.CheckedOutByOtherOverlay;
    TQZProjectDescriptor& project = Project();
    const QString topic = TopicName();
    // Looked up without adding a file item for a topic that has none.
    const IQZFile* file =
        topic.isEmpty() ? nullptr : project.FileGetExisting(project.TopicIDToFileName(topic));
    if (GetIsModified() || (file && file->GetModified()))
        return slots.ModifiedOverlay;
    if (!topic.isEmpty() && project.GetCountOfTopicID(topic) > 1)
        return slots.NoFileOverlay;
    if (FTempIsDefault)
        return slots.DefaultTopicOverlay;
    return -1;
}

int TQZTOCInfo::GetOverlayIndex2()
{
    if (FIsNavRefConnector || !DAL())
        return -1;
    if (DAL()->IsSVNVersioned())
        return SvnStatusToOverlay(GetSvnStatus());
    if (DAL()->IsTFSVersioned())
        return TFSChangeToOverlay(GetTFSChangeType(false));
    return -1;
}

// The root main entry, when not a sub-structure, gets a taller DPI-scaled row with its button
// hidden. NavRef connectors are drawn in italics. When project TOC images are assigned, the list
// from TOCImageList is used. Otherwise only a background colour is set, and for non-main entries
// the default style stays on, so the status colouring below is skipped. Topic entries then get a
// font background that matches their topic status.
void TQZTOCInfo::SetTreeDisplayStyles(TQZTreeDisplayRec& AStyles)
{
    AStyles.UseDefaultStyle = true;
    if (!DAL())
        return;
    AStyles.UseDefaultStyle = !FMainEntry;
    if (FMainEntry && !IsSubStructure()) {
        AStyles.EntryHeight = ScaleToScreenDPI(24);
        AStyles.HideButton = true;
        AStyles.ReverseButton = true;
        AStyles.FontSize = 1;
    }
    TQZProjectDescriptor& project = Project();
    if (FIsNavRefConnector) {
        AStyles.UseDefaultStyle = false;
        AStyles.FontStylesInclude.Include(rv::fsItalic);
    } else if (project.TOCImagesAssigned()) {
        AStyles.UseDefaultStyle = false;
        AStyles.ImageList = TOCImageList(project);
    } else {
        AStyles.BackgroundColor = 15466475;
    }
    if (AStyles.UseDefaultStyle || FMainEntry)
        return;
    TQZTopicInfoCacheEntry* info = GetDataInfoType() == ditTOCTopicInfo ? TopicInfo() : nullptr;
    AStyles.FontBackgroundColor = info ? project.GetColorFromStatus(info->GetTopicStatus()) : rv::clNone;
}

QString TQZTOCInfo::GetInformation()
{
    if (!FTopicRef)
        return QString();
    // Every value taken from the reference is HTML-escaped before the lines are joined with line
    // breaks, so markup in captions or ids shows as plain text.
    const QString href = FTopicRef->HRef().toHtmlEscaped();
    const QString modified = delphi::DateToStr(FTopicRef->Modified());
    const QString br = QStringLiteral("<br>");
    if (FIsNavRefConnector)
        return InformationPage(
            QStringLiteral("TOC-INCLUDE: ") + href,
            QStringLiteral("id: ") + QString::fromLatin1(FTopicRef->Name()).toHtmlEscaped() + br +
                QStringLiteral("modified: ") + modified + br + QStringLiteral("href: ") + href);
    const QStringList lines{
        QStringLiteral("name: ") + QString::fromLatin1(FTopicRef->Name()).toHtmlEscaped(),
        QStringLiteral("modified: ") + modified,
        QStringLiteral("icon: ") + QString::number(FTopicRef->Icon()),
        QStringLiteral("caption: ") + FTopicRef->Caption().Value().toHtmlEscaped(),
        QStringLiteral("anchor: ") + FTopicRef->Anchor().toHtmlEscaped(),
        QStringLiteral("domain: ") + FTopicRef->Domain().toHtmlEscaped(),
        QStringLiteral("subitems: ") + QString::number(FTopicRef->Count()),
    };
    return InformationPage(QStringLiteral("topic: ") + href, lines.join(br));
}

QString TQZTOCInfo::GetDetailClassName()
{
    // Structural kinds always open the TOC editor. Topic entries and other kinds open the topic
    // editor only when the topic exists.
    switch (GetDataInfoType()) {
    case ditTOCChapterInfo:
    case ditTOCExternalTopicInfo:
    case ditTOCScriptInfo:
    case ditTOCWeblinkInfo:
    case ditTOCIncludeInfo:
        return QStringLiteral("TfrmTocEditor");
    default: {
        TQZTopicInfoCacheEntry* info = TopicInfo();
        return info && info->GetTopicExists() ? QStringLiteral("TfrmTopicEditor")
                                              : QStringLiteral("TfrmTocEditor");
    }
    }
}

QString TQZTOCInfo::ExternalBookmark()
{
    // For href "intro" the result is "ProjectTOPIC:TOC:intro"; without a reference it is just
    // "Project".
    QString bookmark = QStringLiteral("Project");
    if (FTopicRef)
        bookmark += QStringLiteral("TOPIC:TOC:") + FTopicRef->HRef();
    return bookmark;
}
