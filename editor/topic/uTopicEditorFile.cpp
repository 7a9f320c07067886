/*
 * Loads the topic of a compare-tree node into every side's frame, takes a side's file lock on its
 * first change, and writes changed sides back through their project stores. LoadTopic clears and
 * reads each side from its store into the header, text and field controls, gives all headers one
 * height, and builds the comparison of the first two text editors. FIsUpdating stays set for the
 * whole load, so the change signals the controls fire are ignored. After the load, an edit to a
 * plain field passes through DoChangeTopic, which locks the file and marks the side and the node
 * modified, and then restarts the comparison timer. SaveTopic writes only sides marked modified
 * and returns false at the first side that fails.
 */
#include "editor/topic/uTopicEditor.h"

#include "controls/trees/TQZEditTree.h"
#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/MemoryStream.h"
#include "editor/bridge/QZCommEditorsHelper.h"
#include "editor/core/QZTopicXmlCodec.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleClassCollection.h"
#include "session/SessionContext.h"
#include "shell/QZAppUtils.h"
#include "shell/QZFormHelpers.h"
#include "topic/QZRVTextUtils.h"
#include "topic/QZXML.h"
#include "topic/view/QZRichView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

// Name of the meta entry whose value the description field shows and edits.
const QString kDescription = QStringLiteral("DESCRIPTION");
// Shown when a side's topic file is missing or its data stream cannot be read.
const QString kNotLoaded = QStringLiteral(
    "Topic could not be loaded! Click \"Refresh Project\" to see if it has been deleted by someone else.");
// Shown when the first change of a side cannot lock the topic file.
const QString kLockedByOther = QStringLiteral("Sorry ... while you were viewing this topic, another user has "
                                              "started editing it! This topic is currently locked.");

// The stored form of a sub-keyword: its main keyword, a blank and a tab before it.
const QString kSubKeywordSeparator = QStringLiteral(" \t");

// LoadSide calls this before reading, and ReadSide calls it after a failed parse, so a side never
// keeps a previous or partly read topic.
void ClearSide(TframeTopicEdit& AFrame)
{
    AFrame.HEADER->Clear();
    AFrame.TEXT->Clear();
    for (QLineEdit* edit : {AFrame.edTopicTitle, AFrame.edTopicClass, AFrame.edTopicTemplate,
                            AFrame.edTopicStatus, AFrame.edTopicDescription})
        edit->clear();
    AFrame.meTopicKeywords->clear();
    AFrame.meTopicAKeywords->clear();
    AFrame.SetTopicVariables(QString());
    AFrame.TopicMeta.Clear();
}

// A side without a store or without an entry on the node gets these controls disabled.
void EnableSide(TframeTopicEdit& AFrame, bool AEnabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             AFrame.HEADER, AFrame.TEXT, AFrame.edTopicTitle, AFrame.edTopicDescription,
             AFrame.meTopicKeywords, AFrame.meTopicAKeywords, AFrame.gridTopicVariables})
        control->setEnabled(AEnabled);
}

// The topic file of a side: its name by the project's rule and its file interface.
IQZFile* TopicFile(TQZDataAbstractionLayer& AStore, const QString& ATopicID, QString& AFileName)
{
    // The return code of FileGet is ignored; callers test the returned pointer, which stays null
    // when no file was given.
    AFileName = AStore.Project().TopicIDToFileName(ATopicID);
    IQZFile* file = nullptr;
    AStore.FileGet(AFileName, file);
    return file;
}

// Stored lists end their lines with CR LF, a memo with LF.
QString MemoLines(const QString& AStored)
{
    // Example: "a\r\nb" becomes "a\nb".
    return QString(AStored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString StoredLines(const QPlainTextEdit& AMemo)
{
    // The reverse of MemoLines: "a\nb" becomes "a\r\nb".
    return AMemo.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

// ReadSide later passes these sorted lists to ApplyProjectLooks; a frame without a store keeps all
// three empty.
void TFrmTopicEditor::FillStyleLists(TframeTopicEdit& AFrame)
{
    AFrame.Styles.Clear();
    AFrame.TableStyles.Clear();
    AFrame.ImageStyles.Clear();
    if (!AFrame.DAL)
        return;
    TQZProjectDescriptor& project = AFrame.DAL->Project();
    project.Styles().FillStyleListW(AFrame.Styles, true);
    project.TableStyles().FillStyleListW(AFrame.TableStyles, true);
    project.ImageStyles().FillStyleListW(AFrame.ImageStyles, true);
    for (delphi::TStringList* list : {&AFrame.Styles, &AFrame.TableStyles, &AFrame.ImageStyles})
        SortStyleTemplateList(*list, true);
}

// Empty when there is no context, no node data or no entry for the side.
QString TFrmTopicEditor::SideTopicID(int ASide) const
{
    const TTreeData* data = FContext ? FContext->NodeData(FCurrentNode) : nullptr;
    const TQZTopicInfoCacheEntry* entry = data ? data->DataInfoAs<TQZTopicInfoCacheEntry>(ASide) : nullptr;
    return entry ? entry->TopicName() : QString();
}

// The side argument is unused; every side is reloaded.
void TFrmTopicEditor::LoadTopic(TNodeHandle ANode, int)
{
    TQZCommEditorsHelper* bridge = TQZCommEditorsHelper::Instance();
    // The old comparison and any pending changed sides are dropped, so a timer tick cannot compare
    // paragraphs of the previous topic.
    bridge->SetLastEnteredControl(nullptr);
    FCompareList.reset();
    FChangedSides.clear();
    CompareTimer.stop();
    // While this is set, EditorChange and DoChangeTopic ignore the change signals that the reads
    // below fire.
    FIsUpdating = true;
    setUpdatesEnabled(false);
    {
        // Runs even if a side's load throws: the freshly loaded sides count as unchanged and
        // painting is enabled again.
        const auto loaded = qScopeGuard([this] {
            FIsUpdating = false;
            for (TframeTopicEdit* frame : FTopicEditors)
                frame->Modified = false;
            setUpdatesEnabled(true);
        });
        FCurrentNode = ANode;
        const TTreeData* node = FContext ? FContext->NodeData(ANode) : nullptr;
        // Copied so LoadSide always gets data, even when the context has none for the node.
        const TTreeData data = node ? *node : TTreeData();
        for (TframeTopicEdit* frame : FTopicEditors)
            LoadSide(*frame, data);
        FitHeaderHeights();
        // The comparison is built only when both of the first two sides loaded, which EnableSide
        // shows as enabled text editors.
        if (ColumnCount() > 1 && FTopicEditors[0]->TEXT->isEnabled() && FTopicEditors[1]->TEXT->isEnabled()) {
            FCompareList = BuildRVComparisonStruct(FTopicEditors[0]->TEXT->RVData());
            UpdateRVComparisonStruct(*FCompareList, false);
        }
    }
    // Placed after the guard so the controls update with painting enabled again.
    UpdateControls();
    RepaintCompareStruct();
}

void TFrmTopicEditor::LoadSide(TframeTopicEdit& AFrame, const TTreeData& AData)
{
    ClearSide(AFrame);
    const TQZTopicInfoCacheEntry* entry = AData.DataInfoAs<TQZTopicInfoCacheEntry>(AFrame.Column);
    const bool canLoad = AFrame.DAL && entry;
    if (canLoad) {
        // Set only while this side reads, so link checks and picture requests during the load use
        // this side's store.
        FCurrentDAL = AFrame.DAL;
        FTopicID = entry->TopicName();
        QString fileName;
        IQZFile* file = TopicFile(*AFrame.DAL, FTopicID, fileName);
        // Read-only when there is no file, another user holds its lock, or the project cannot be
        // modified.
        AFrame.SetReadonly(!file || file->FileIsLocked() || !AFrame.DAL->ProjectCanModify());
        if (file)
            ReadSide(AFrame, *file);
        else
            DoShowMessage(this, QZKindError, kNotLoaded);
        FCurrentDAL = nullptr;
    }
    EnableSide(AFrame, canLoad);
}

void TFrmTopicEditor::ReadSide(TframeTopicEdit& AFrame, IQZFile& AFile)
{
    std::unique_ptr<delphi::TStream> stream;
    if (AFile.GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream) {
        // A side that shows nothing must not be saved over its file.
        AFrame.SetReadonly(true);
        DoShowMessage(this, QZKindError, kNotLoaded);
        return;
    }
    // The parser reads from the start of the stream.
    stream->SetPosition(0);
    AFile.UpdateFileProperties();
    TQZXmlTopicRecord fields;
    fields.HEADER = &AFrame.HEADER->Document();
    fields.TEXT = &AFrame.TEXT->Document();
    QString error;
    // The parser fills the header and text documents directly through these pointers.
    if (!ReadTopicXml(*stream, fields, AFrame.DAL, error)) {
        AFrame.SetReadonly(true);
        ClearSide(AFrame);
        DoShowMessage(this, QZKindError, error);
        return;
    }
    AFrame.edTopicTitle->setText(fields.Title);
    AFrame.edTopicClass->setText(fields.TopicClass);
    AFrame.edTopicTemplate->setText(fields.Template);
    AFrame.edTopicStatus->setText(fields.Status);
    // The keywords memo shows the text after the last tab of each stored line; SaveSide joins the
    // lines back with kSubKeywordSeparator.
    AFrame.meTopicKeywords->setPlainText(MemoLines(KeepTextFromLastTab(fields.HelpKeywords)));
    AFrame.meTopicAKeywords->setPlainText(MemoLines(fields.HelpAKeywords));
    AFrame.TopicMeta.SetText(fields.Meta);
    AFrame.edTopicDescription->setText(AFrame.TopicMeta.Values(kDescription));
    AFrame.SetTopicVariables(fields.TopicVariables);
    try {
        for (TQZRichView* view : {AFrame.HEADER, AFrame.TEXT})
            ApplyProjectLooks(view->Document(), AFrame.Styles, AFrame.TableStyles, AFrame.ImageStyles);
    } catch (const std::exception&) {
        // The document shows as read; only the project's look is missing.
    }
    for (TQZRichView* view : {AFrame.HEADER, AFrame.TEXT}) {
        // Each document is laid out and then scrolled back to its top.
        view->Format();
        view->SetVScrollPos(0);
    }
    ShowTextReadOnly(*AFrame.TEXT);
}

// Every header gets the height of the taller of the first two header documents plus 15 scaled
// pixels. When the panel is taller than 100 scaled pixels, the height is capped at half of it;
// otherwise it is raised to at least 30. Example in scaled pixels: documents of 40 and 250 with a
// 400 panel give 265, capped to 200.
void TFrmTopicEditor::FitHeaderHeights()
{
    if (FTopicEditors.empty())
        return;
    int height = 0;
    for (size_t side = 0; side < std::min<size_t>(2, FTopicEditors.size()); ++side)
        height = std::max(height, FTopicEditors[side]->HEADER->DocumentHeight());
    height += ScaleSizeToScreen(15);
    const int parentHeight = FTopicEditors[0]->pnlTopicEdit->height();
    if (parentHeight > ScaleSizeToScreen(100) && height > parentHeight / 2)
        height = parentHeight / 2;
    else if (height < ScaleSizeToScreen(30))
        height = ScaleSizeToScreen(30);
    for (TframeTopicEdit* frame : FTopicEditors)
        frame->HEADER->setFixedHeight(height);
}

// EditorFromControl throws for a control of no frame. An already modified side returns true
// without locking again.
bool TFrmTopicEditor::DoChangeTopic(QObject* Sender)
{
    TframeTopicEdit& frame = *EditorFromControl(Sender);
    if (!frame.DAL || FIsUpdating || !frame.DAL->ProjectCanModify() || frame.Readonly())
        return false;
    if (frame.Modified)
        return true;
    QString fileName;
    // The topic ID is read from the current node for this side, because FTopicID holds only the
    // last loaded side's ID.
    IQZFile* file = TopicFile(*frame.DAL, SideTopicID(frame.Column), fileName);
    // A lock that cannot be taken counts as another user's.
    if (!file || file->FileIsLocked() || file->LockFile() != qzrcOk) {
        DoShowMessage(this, QZKindError, kLockedByOther);
        frame.SetReadonly(true);
        ShowTextReadOnly(*frame.TEXT);
        return false;
    }
    // The side is marked modified, the project is set modified and notified, and the side records
    // the change time and the user.
    MarkModified(frame);
    frame.DAL->ProjectModify(true);
    frame.DAL->DoChangedNotification(true);
    frame.LastModified = delphi::Now();
    frame.LastModifiedBy = GetWindowsUserName();
    return true;
}

// Acts only on a side's first change: it sets the frame and node flags and tells the context once.
// Without node data, nothing is set, not even the frame's flag.
void TFrmTopicEditor::MarkModified(TframeTopicEdit& AFrame)
{
    TTreeData* data = FContext ? FContext->NodeData(FCurrentNode) : nullptr;
    if (!data || AFrame.Modified)
        return;
    AFrame.Modified = true;
    data->Modified[size_t(AFrame.Column)] = true;
    FContext->OnModify(AFrame.Column);
}

void TFrmTopicEditor::EditorChange(QObject* Sender)
{
    if (FIsUpdating)
        return;
    TframeTopicEdit& frame = *EditorFromControl(Sender);
    // The plain fields take the same first-change lock as the text; a refused change goes.
    if (!frame.Modified && !qobject_cast<TQZRichView*>(Sender) && !DoChangeTopic(Sender)) {
        // FIsUpdating is set during the undo so the change signal it fires returns at the top of
        // this method.
        const bool wasUpdating = FIsUpdating;
        FIsUpdating = true;
        if (auto* edit = qobject_cast<QLineEdit*>(Sender))
            edit->undo();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(Sender))
            memo->undo();
        FIsUpdating = wasUpdating;
        return;
    }
    MarkModified(frame);
    // Restarting the timer on each edit turns a burst of edits into one comparison after the
    // timer's interval.
    FChangedSides.insert(frame.Column);
    CompareTimer.stop();
    CompareTimer.start();
}

// Sides saved before a failing side stay saved and unmodified; that side and later ones keep
// Modified. A modified side with no node data returns false.
bool TFrmTopicEditor::SaveTopic(TNodeHandle ANode)
{
    TTreeData* data = FContext ? FContext->NodeData(ANode) : nullptr;
    for (TframeTopicEdit* frame : FTopicEditors) {
        if (!frame->Modified)
            continue;
        if (!data || !SaveSide(*frame, *data))
            return false;
        frame->Modified = false;
        FContext->OnEditorSave(ANode, frame->Column, {});
    }
    return true;
}

bool TFrmTopicEditor::SaveSide(TframeTopicEdit& AFrame, TTreeData& AData)
{
    const size_t side = size_t(AFrame.Column);
    const TQZTopicInfoCacheEntry* entry = AData.DataInfoAs<TQZTopicInfoCacheEntry>(AFrame.Column);
    // A side without a store or without an entry has nothing to write and counts as saved.
    if (!AFrame.DAL || !entry)
        return true;
    TQZProjectDescriptor& project = AFrame.DAL->Project();
    const QString fileName = project.TopicIDToFileName(entry->TopicName());
    // A file name the project does not know yet is registered as a topic file before FileGet is
    // asked for it.
    if (!project.FindExistingFile(fileName, TQZProjectFileTypes{qzpftTopic}))
        project.AddMatchedFile(fileName, qzpftTopic, QStringLiteral("ALL"));
    IQZFile* file = nullptr;
    QString reason;
    if (AFrame.DAL->FileGet(fileName, file) != qzrcOk || !file) {
        DoShowMessage(this, QZKindError, QStringLiteral("Cannot create topic file \"%1\"").arg(fileName));
        return false;
    }
    // An empty description removes the meta entry rather than storing an empty value.
    if (AFrame.edTopicDescription->text().isEmpty()) {
        const int index = AFrame.TopicMeta.IndexOfName(kDescription);
        if (index >= 0)
            AFrame.TopicMeta.Delete(index);
    } else {
        AFrame.TopicMeta.SetValues(kDescription, AFrame.edTopicDescription->text());
    }
    TQZXmlTopicRecord fields;
    fields.HEADER = &AFrame.HEADER->Document();
    fields.TEXT = &AFrame.TEXT->Document();
    fields.Modified = delphi::Now();
    fields.Title = AFrame.edTopicTitle->text();
    fields.TopicClass = AFrame.edTopicClass->text();
    fields.Template = AFrame.edTopicTemplate->text();
    fields.Status = AFrame.edTopicStatus->text();
    fields.TopicVariables = AFrame.TopicVariables();
    // The reverse of the ReadSide step: memo lines go back to CR LF, and the lines are joined with
    // kSubKeywordSeparator.
    fields.HelpKeywords = JoinIndentedLines(StoredLines(*AFrame.meTopicKeywords), kSubKeywordSeparator);
    fields.HelpAKeywords = StoredLines(*AFrame.meTopicAKeywords);
    fields.Meta = AFrame.TopicMeta.Text();
    delphi::TMemoryStream stream;
    // Only a complete topic reaches the file.
    if (!WriteTopicXml(stream, fields, SchemaPathForTopic(fileName), AFrame.DAL, reason)) {
        DoShowMessage(this, QZKindError, reason);
        return false;
    }
    // The write starts from the beginning of the serialized topic.
    stream.SetPosition(0);
    if (file->WriteDataStream(stream, 0) != qzrcOk) {
        // The file's deny reason is appended to the message only when it is not empty.
        reason = file->GetWriteDenyReason();
        DoShowMessage(this, QZKindError,
                      QStringLiteral("Cannot write topic file \"%1\"").arg(fileName) +
                          (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
        return false;
    }
    // The node's time and size for this side follow the data just written.
    AData.FileTime[side] = delphi::Now();
    AData.FileSize[side] = qint32(stream.Size());
    return true;
}
