/*
 * Opens a copy of a project inside a private temporary folder, loads one topic into a topic
 * editor, and finds, edits and saves objects in it. Open copies the project's folder and points
 * the registry and the rescue copies into the temporary folder. It then opens the copy and loads
 * the chosen topic. FindObject records the view and the item number it found; EditFoundObject,
 * ItemInPlace and FoundData all work from that record. The destructor drops the editor before
 * undoing the redirection. As ISessionContext, the session collects each command string in
 * Commands.
 */
#include "tools/objedit/ObjectEditSession.h"

#include "core/uQZCommonFiles.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "platform/registry/Registry.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "richtext/model/RVItem.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZVideoReference.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>

namespace {

bool CopyFolder(const QString& AFrom, const QString& ATo)
{
    // Copies every file, hidden ones included, from all subfolders, keeping each file's path
    // relative to AFrom. It stops with false at the first folder that cannot be made or file that
    // cannot be copied.
    QDirIterator files(AFrom, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = ATo + QLatin1Char('/') + QDir(AFrom).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

bool IsKind(rv::TCustomRVItemInfo& AItem, const QString& AKind)
{
    const TQZObjectType type = TQZLinkRef(AItem).ObjectType();
    // Links of the text styles are text hyperlinks, no object items.
    if (AKind == QLatin1String("link"))
        return IsLinkItem(AItem) && type <= otWinhelpMacro;
    // Text toggles are text items that carry the toggle's tag.
    if (AKind == QLatin1String("toggle"))
        return type == otToggle && IsLinkItem(AItem);
    // "link" and "toggle" are decided above. Every other kind needs the item to carry a link
    // object, except variables.
    if (!TQZLinkRef(AItem).Link() && type != otVariable)
        return false;
    if (AKind == QLatin1String("picture"))
        return type == otPicture;
    if (AKind == QLatin1String("qr"))
        return type == otBarcode;
    if (AKind == QLatin1String("anchor"))
        return type == otAnchor;
    if (AKind == QLatin1String("condition"))
        return type == otIfdef;
    if (AKind == QLatin1String("variable"))
        return type == otVariable;
    if (AKind == QLatin1String("comment"))
        return type == otComment;
    if (AKind == QLatin1String("linklist"))
        return type == otLinklist;
    if (AKind == QLatin1String("htmlcode"))
        return type == otHtmlCode || type == otHtmlCodeInline;
    if (AKind == QLatin1String("figure"))
        return type == otFigureLabel;
    // Video and vistrel items share one type and are told apart only by the format of their
    // "MOVIE" data value.
    if (AKind == QLatin1String("video"))
        return type == otVideo &&
               GetMediaFormat(TQZLinkRef(AItem).Link()->DataValue(QStringLiteral("MOVIE"))) != mfVistrel;
    if (AKind == QLatin1String("vistrel"))
        return type == otVideo &&
               GetMediaFormat(TQZLinkRef(AItem).Link()->DataValue(QStringLiteral("MOVIE"))) == mfVistrel;
    if (AKind == QLatin1String("snippet"))
        return type == otEmbeddedTopic;
    if (AKind == QLatin1String("equation"))
        return type == otMathObject;
    return false;
}

} // namespace

TObjectEditSession::TObjectEditSession() = default;

TObjectEditSession::~TObjectEditSession()
{
    // The editor is gone before the registry folder and the rescue folder are set back.
    FEditor.reset();
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(FFormerRegistry);
}

bool TObjectEditSession::Open(const QString& AProjectFile, const QString& ATopicID, QString& AError)
{
    const QFileInfo project(AProjectFile);
    const QString copy = FHome.filePath(QStringLiteral("project"));
    // The whole folder that holds the project file is copied, so files next to it come along.
    if (!FHome.isValid() || !project.isFile() || !CopyFolder(project.absolutePath(), copy)) {
        AError = QStringLiteral("Cannot copy the project of \"%1\"").arg(AProjectFile);
        return false;
    }
    // Saved so the destructor can restore it.
    FFormerRegistry = platform::registry::registryFolder();
    platform::registry::setRegistryFolder(FHome.filePath(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(FHome.filePath(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    FSession.SetColumnCount(1);
    FSession.SetIsUpdating(true);
    // The copied project file keeps its name inside the copied folder.
    const bool opened = FSession.OpenProject(0, copy + QLatin1Char('/') + project.fileName(), false);
    FSession.SetIsUpdating(false);
    if (!opened) {
        AError = QStringLiteral("Cannot open \"%1\"").arg(AProjectFile);
        return false;
    }
    const TCompareTree& tree = FSession.Tree();
    // The loop stops at the first topic node found; the ID comparison ignores case, and an empty
    // ID accepts the first topic.
    for (TCompareNode* node = tree.First(); node && !FTopic; node = tree.Next(node)) {
        if (node->Data.NodeType == ntTopicFile &&
            (ATopicID.isEmpty() || node->Data.ID.compare(ATopicID, Qt::CaseInsensitive) == 0))
            FTopic = node;
    }
    if (!FTopic) {
        AError = QStringLiteral("No topic \"%1\"").arg(ATopicID);
        return false;
    }
    FEditor = std::make_unique<TFrmTopicEditor>(nullptr, 1);
    FEditor->resize(900, 600);
    FEditor->Init({FSession.GetDAL(0), nullptr, nullptr}, this);
    FEditor->LoadTopic(FTopic->Handle(), 0);
    return true;
}

QStringList TObjectEditSession::KindNames()
{
    return {QStringLiteral("picture"),   QStringLiteral("qr"),       QStringLiteral("anchor"),
            QStringLiteral("condition"), QStringLiteral("variable"), QStringLiteral("comment"),
            QStringLiteral("linklist"),  QStringLiteral("htmlcode"), QStringLiteral("figure"),
            QStringLiteral("link"),      QStringLiteral("toggle"),   QStringLiteral("video"),
            QStringLiteral("vistrel"),   QStringLiteral("snippet"),  QStringLiteral("equation")};
}

TframeTopicEdit& TObjectEditSession::Frame() const
{
    return *FEditor->EditorFromSide(0);
}

// Counts matches from 1 across the header and then the text. For example, with two pictures in the
// header and one in the text, ANumber 3 finds the text's picture. An ANumber of 0 or less takes
// the first match.
rv::TCustomRVItemInfo* TObjectEditSession::FindObject(const QString& AKind, int ANumber)
{
    int seen = 0;
    for (TQZRichView* view : {Frame().HEADER, Frame().TEXT}) {
        rv::TCustomRVData& data = view->Document().RVData();
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            // seen grows only for matching items, because the kind test comes first.
            if (!IsKind(data.GetItem(itemNo), AKind) || ++seen < ANumber)
                continue;
            FFoundView = view;
            FFoundItemNo = itemNo;
            return &data.GetItem(itemNo);
        }
    }
    return nullptr;
}

bool TObjectEditSession::EditFoundObject()
{
    if (!FFoundView)
        return false;
    // The user clicks into the editor that holds the object first.
    QFocusEvent entering(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(FFoundView, &entering);
    // The item is looked up again by number, since the document may have changed since FindObject.
    return FEditor->EditObject(Frame(), *FFoundView, FFoundView->Document().RVData().GetItem(FFoundItemNo));
}

const rv::TCustomRVData* TObjectEditSession::FoundData() const
{
    return FFoundView ? &FFoundView->Document().RVData() : nullptr;
}

rv::TCustomRVItemInfo* TObjectEditSession::ItemInPlace() const
{
    // Editing may replace or remove items, so the stored number is checked against the current
    // count.
    if (!FFoundView || FFoundItemNo >= FFoundView->Document().RVData().ItemCount())
        return nullptr;
    return &FFoundView->Document().RVData().GetItem(FFoundItemNo);
}

QString TObjectEditSession::SaveTopic()
{
    TQZDataAbstractionLayer* store = FSession.GetDAL(0);
    // Empty when there is no store, when the editor cannot save the topic, or when the project
    // save is not qzrcOk; the checks stop at the first failure.
    if (!store || !FEditor->SaveTopic(FTopic->Handle()) || store->ProjectSave(false) != qzrcOk)
        return {};
    // Side 0's internal file name is made absolute against the project's name.
    return ExpandRelativePath(store->ProjectName(), FTopic->Data.InternalFilename[0]);
}

TTreeData* TObjectEditSession::NodeData(TNodeHandle ANode)
{
    TCompareNode* node = FSession.Tree().Node(ANode);
    return node ? &node->Data : nullptr;
}
