#pragma once

#include "core/QZSystemEnums.h"
#include "core/QZSystemRecords.h"
#include "project/model/QZBuildEvents.h"
#include "project/model/QZPropertyItem.h"
#include "project/model/QZTextVariables.h"
#include "project/xml/QZNamedCollection.h"

#include <QList>
#include <QString>

class IQZProjectStore;

// One output of an export task (a compiled help file, WebHelp, a PDF, ...):
// its settings, comments, variables, build events and the counters of its
// last run. This program never exports; it keeps the actions intact and
// answers what they name.
class TQZExportTaskActionItem : public TQZCustomCollectionItem
{
public:
    TQZExportTaskActionItem();
    QString ClassName() const override { return QStringLiteral("TQZExportTaskActionItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    // Binds the settings, variables and build events too.
    void SetXMLSource(TQZXMLSource* Value) override;
    QString GetSortKey() const override { return FName; }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    TQZExportKind ExportKind() const { return FExportKind; }
    void SetExportKind(TQZExportKind Value);
    const QString& Comments() const { return FComments; }
    void SetComments(const QString& Value);
    TQZPropertyItem& Properties() { return FProperties; }
    const TQZPropertyItem& Properties() const { return FProperties; }
    TQZVariableCollection& Variables() { return FVariables; }
    const TQZVariableCollection& Variables() const { return FVariables; }
    TQZBuildEventCollection& BuildEvents() { return FBuildEvents; }
    const TQZBuildEventCollection& BuildEvents() const { return FBuildEvents; }
    TQZExportMessageSet& ExportLog() { return FExportLog; }

    // Settings by name ("SKIN", "OUTPUTFILE", ...): ADefault for a missing or empty one.
    QString GetPropertyKey(const QString& AName, const QString& ADefault) const;
    // An empty value removes the setting.
    void SetPropertyKey(const QString& AName, const QString& AValue);
    // Renames one table of contents in the ";" list of the setting "TABLE_OF_CONTENTS".
    void ReplaceTOCName(const QString& OldName, const QString& NewName);
    // The format keyword, empty for an undefined kind.
    QString FormatAsString() const;
    bool GetCompleteStatus() const;
    // "2 errors, 1 hints" for the counts of the last run that are above 0.
    QString StatusString() const;
    QList<TQZBuildEvent> GetBeforeBuildEvents() const;
    QList<TQZBuildEvent> GetAfterBuildEvents() const;
    // The skin, or for PDF and Word output the template, as a full file name
    // against the project file of ADAL's outermost master.
    QString SkinName(const IQZProjectStore& ADAL) const;
    // Every setting with the defaults of the action's kind.
    TQZExportDefinition GetExportSettings(const IQZProjectStore& ADAL) const;
    // The output file of the kinds that write one; empty for the others.
    QString ExportFileName(const IQZProjectStore& ADAL) const;

    // "export-task" with everything the action holds.
    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    QString BuildCode() const;
    QList<TQZBuildEvent> EventsOfKind(TQZBuildEventKind AKind) const;
    void FillKindSettings(TQZExportDefinition& ADefinition, const QString& AProjectFile,
                          const QString& ASkin) const;

    QString FName;
    TQZPropertyItem FProperties;
    QString FComments;
    TQZExportKind FExportKind = qzekCHM;
    TQZVariableCollection FVariables{qzvoTask};
    TQZBuildEventCollection FBuildEvents{qzeoTask};
    TQZExportMessageSet FExportLog;
};

// The actions of one export task ("export-tasks"); names are unique without regard to case.
class TQZExportTaskActionCollection
    : public TQZNamedCollection<TQZExportTaskActionItem, &TQZExportTaskActionItem::Name,
                                &TQZExportTaskActionItem::SetName>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZExportTaskActionCollection"); }
    void FillXmlNode(TQZXMLSource* ACurSource);
};

// The export kind of a "format" keyword (the format names, "XML" among them); qzekUndefined for others.
TQZExportKind ExportKindFromFormatName(const QString& AFormat);
