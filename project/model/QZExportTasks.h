#pragma once

#include "project/model/QZExportTaskActions.h"
#include "project/xml/QZNamedCollection.h"

#include <QList>
#include <QString>

// A named export task: the actions the authoring product runs one after the other.
class TQZExportTaskItem : public TQZCustomCollectionItem
{
public:
    TQZExportTaskItem();
    QString ClassName() const override { return QStringLiteral("TQZExportTaskItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    // Binds the action collection too.
    void SetXMLSource(TQZXMLSource* Value) override;
    // The action collection takes the same flag.
    void SetChanged(bool Value) override;
    QString GetSortKey() const override { return FName; }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    TQZExportTaskActionCollection& TaskActions() { return FTaskActions; }
    const TQZExportTaskActionCollection& TaskActions() const { return FTaskActions; }

    // The last action of that kind; null when there is none.
    TQZExportTaskActionItem* FindLastActionByFileType(TQZExportKind AFileType) const;
    // "export-task-group" with its actions.
    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    QString FName;
    TQZExportTaskActionCollection FTaskActions;
};

// The "export-task-groups" element of a project; names are unique without regard to case.
class TQZExportTaskCollection
    : public TQZNamedCollection<TQZExportTaskItem, &TQZExportTaskItem::Name, &TQZExportTaskItem::SetName>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZExportTaskCollection"); }

    // In the task "Recent Publishes", its last action of that kind; null when there is none.
    TQZExportTaskActionItem* FindRecentTaskActionByFileType(TQZExportKind AExportKind) const;
    // Appends every action of that kind, tasks and actions in their order.
    void FillTaskActionListByFileType(TQZExportKind AExportKind,
                                      QList<TQZExportTaskActionItem*>& AList) const;
    // "export-task-groups" with every task, also when there is none.
    void FillXmlNode(TQZXMLSource* ACurSource);
};
