/*
 * Export tasks own a collection of actions each: a task forwards its XML source and changed flag
 * to its actions, and a change among the actions marks the task changed. The task collection finds
 * actions by kind, either the last one in the task "Recent Publishes" or every action of every
 * task, and writes "export-task-groups" with a nested "export-task-group" per task.
 */
#include "project/model/QZExportTasks.h"

#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

TQZExportTaskItem::TQZExportTaskItem()
{
    // Any change to the actions marks the task changed, so a save sees the task as modified even
    // when only an action was edited.
    FTaskActions.OnChangedFlag = [this](TQZCustomCollection& AActions) {
        if (AActions.Changed())
            SetChanged(true);
    };
}

void TQZExportTaskItem::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZExportTaskItem*>(&Source);
    // A source of another class is ignored and nothing at all is copied.
    if (!source)
        return;
    TQZCustomCollectionItem::Assign(Source);
    SetName(source->FName);
    FTaskActions.Assign(source->FTaskActions);
    // A copy placed in a collection without a source of its own takes the collection's source,
    // which SetXMLSource passes on to the actions.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZExportTaskItem::SetXMLSource(TQZXMLSource* Value)
{
    TQZCustomCollectionItem::SetXMLSource(Value);
    FTaskActions.SetXMLSource(Value);
}

void TQZExportTaskItem::SetChanged(bool Value)
{
    TQZCustomCollectionItem::SetChanged(Value);
    // Clearing the flag also clears it on the actions, so a task and its actions are marked saved
    // together.
    FTaskActions.SetChanged(Value);
}

void TQZExportTaskItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

TQZExportTaskActionItem* TQZExportTaskItem::FindLastActionByFileType(TQZExportKind AFileType) const
{
    // Searches from the end, so when several actions share the kind, the one added last wins.
    for (int i = FTaskActions.Count() - 1; i >= 0; --i) {
        if (FTaskActions.GetItem(i)->ExportKind() == AFileType)
            return FTaskActions.GetItem(i);
    }
    return nullptr;
}

void TQZExportTaskItem::FillXmlNode(TQZXMLSource* ACurSource)
{
    // The task's own source takes precedence; ACurSource serves only when the task has none.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::ExportTaskGroups);
    TQZXmlExporter* writer = source->XMLWriter();
    writer->AddHtmlTagOpen(xe::ExportTaskGroup, {MakeAttribute(xa::Name, FName)}, QString());
    FTaskActions.FillXmlNode(source);
    writer->CloseHtmlTag(xe::ExportTaskGroup);
}

TQZExportTaskActionItem*
TQZExportTaskCollection::FindRecentTaskActionByFileType(TQZExportKind AExportKind) const
{
    // Only the task named "Recent Publishes" is searched; other tasks are never consulted.
    const TQZExportTaskItem* recent = FindItem(QStringLiteral("Recent Publishes"));
    return recent ? recent->FindLastActionByFileType(AExportKind) : nullptr;
}

void TQZExportTaskCollection::FillTaskActionListByFileType(TQZExportKind AExportKind,
                                                           QList<TQZExportTaskActionItem*>& AList) const
{
    // AList is appended to, not cleared, so the caller decides whether earlier entries stay.
    for (int task = 0; task < Count(); ++task) {
        const TQZExportTaskActionCollection& actions = GetItem(task)->TaskActions();
        for (int action = 0; action < actions.Count(); ++action) {
            if (actions.GetItem(action)->ExportKind() == AExportKind)
                AList.append(actions.GetItem(action));
        }
    }
}

void TQZExportTaskCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    WriteList(ACurSource, {xe::Config}, xe::ExportTaskGroups,
              [](TQZExportTaskItem& AItem, TQZXMLSource* ASource) { AItem.FillXmlNode(ASource); });
}
