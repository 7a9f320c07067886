/*
 * Models export actions: each item has a name, an export kind, comments, its own property,
 * variable and build-event lists, and the log of its last run. Settings live in the property list
 * under "settings." paths and are read and written through GetPropertyKey and SetPropertyKey.
 * FillXmlNode writes an action and its nonempty lists into one source, which SetXMLSource hands
 * down to all three lists.
 */
#include "project/model/QZExportTaskActions.h"

#include "core/QZSystemTypes.h"
#include "core/delphi/Format.h"
#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QStringList>

namespace {

QString settingPath(const QString& AName)
{
    // "TABLE_OF_CONTENTS" becomes "settings.table_of_contents", so names that differ only in case
    // reach the same setting.
    return QStringLiteral("settings.") + AName.toLower();
}

} // namespace

TQZExportKind ExportKindFromFormatName(const QString& AFormat)
{
    // Tries each kind from qzekCHM up to, not including, qzekUndefined, comparing format names
    // without regard to case; no match gives qzekUndefined.
    for (int kind = qzekCHM; kind < qzekUndefined; ++kind) {
        QString name;
        ExportKindToFormatName(TQZExportKind(kind), name);
        if (name.compare(AFormat, Qt::CaseInsensitive) == 0)
            return TQZExportKind(kind);
    }
    return qzekUndefined;
}

// Changes inside the action's own lists are changes of the action.
TQZExportTaskActionItem::TQZExportTaskActionItem()
{
    FProperties.SetDataClass(qzdkCollection);
    FProperties.SetPropertyOwner(qzpoTask);
    // The handler only ever sets the action's flag, never clears it.
    const auto followList = [this](TQZCustomCollection& AList) {
        if (AList.Changed())
            SetChanged(true);
    };
    FVariables.OnChangedFlag = followList;
    FBuildEvents.OnChangedFlag = followList;
}

void TQZExportTaskActionItem::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TQZExportTaskActionItem*>(&Source);
    if (!source)
        return;
    TQZCustomCollectionItem::Assign(Source);
    SetName(source->FName);
    SetExportKind(source->FExportKind);
    SetComments(source->FComments);
    FProperties.Assign(source->FProperties);
    FVariables.Assign(source->FVariables);
    FBuildEvents.Assign(source->FBuildEvents);
    FExportLog = source->FExportLog;
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZExportTaskActionItem::SetXMLSource(TQZXMLSource* Value)
{
    TQZCustomCollectionItem::SetXMLSource(Value);
    FProperties.SetXMLSource(Value);
    FVariables.SetXMLSource(Value);
    // All three lists follow the action's source, so they are written into the same file as the
    // action.
    FBuildEvents.SetXMLSource(Value);
}

void TQZExportTaskActionItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

void TQZExportTaskActionItem::SetExportKind(TQZExportKind Value)
{
    StoreField(*this, FExportKind, Value);
}

void TQZExportTaskActionItem::SetComments(const QString& Value)
{
    StoreField(*this, FComments, Value);
}

QString TQZExportTaskActionItem::GetPropertyKey(const QString& AName, const QString& ADefault) const
{
    const TQZPropertyItem* setting = FProperties.FindItemByPath(settingPath(AName));
    // A stored empty value counts as missing and yields ADefault.
    if (!setting || setting->GetValue().isEmpty())
        return ADefault;
    return setting->GetValue();
}

void TQZExportTaskActionItem::SetPropertyKey(const QString& AName, const QString& AValue)
{
    TQZPropertyItem* setting = FProperties.FindItemByPath(settingPath(AName));
    // An empty value removes the setting; the source is marked modified only when there was one to
    // remove.
    if (AValue.isEmpty()) {
        if (!setting)
            return;
        setting->DeleteSelf();
        MarkSourceModified();
        return;
    }
    if (!setting)
        setting = FProperties.Add(settingPath(AName), qzdkString);
    // The CDATA flag is cleared even when the value stays; the source is marked modified only for
    // a new value.
    setting->SetIsCDATA(false);
    if (setting->GetValue() == AValue)
        return;
    setting->SetValue(AValue);
    MarkSourceModified();
}

// Whole names of the list only, so that "MainExtra" stays when "Main" is renamed.
void TQZExportTaskActionItem::ReplaceTOCName(const QString& OldName, const QString& NewName)
{
    const QString key = QStringLiteral("TABLE_OF_CONTENTS");
    const QString oldValue = GetPropertyKey(key, QString());
    // Whole entries match without regard to case: renaming "main" to "Docs" turns "Main;MainExtra"
    // into "Docs;MainExtra".
    QStringList names = oldValue.split(QLatin1Char(';'));
    for (QString& name : names) {
        if (name.compare(OldName, Qt::CaseInsensitive) == 0)
            name = NewName;
    }
    const QString newValue = names.join(QLatin1Char(';'));
    if (newValue.compare(oldValue, Qt::CaseInsensitive) != 0)
        SetPropertyKey(key, newValue);
}

QString TQZExportTaskActionItem::FormatAsString() const
{
    QString name;
    ExportKindToFormatName(FExportKind, name);
    return name;
}

QString TQZExportTaskActionItem::BuildCode() const
{
    return QString::number(ExportKindToBuildCode(FExportKind));
}

bool TQZExportTaskActionItem::GetCompleteStatus() const
{
    // Reads "MAKE" + build code + "STATUS", so code 3 gives path "settings.make3status"; only
    // "(Complete)", in any case, counts.
    return GetPropertyKey(QStringLiteral("MAKE") + BuildCode() + QStringLiteral("STATUS"), QString())
               .compare(QStringLiteral("(Complete)"), Qt::CaseInsensitive) == 0;
}

QString TQZExportTaskActionItem::StatusString() const
{
    // Zero counts are left out: 2 errors, 0 warnings and 1 hint give "2 errors, 1 hints"; all zero
    // gives an empty string.
    QStringList parts;
    if (FExportLog.ErrorCount > 0)
        parts << delphi::Format(QStringLiteral("%d errors"), {FExportLog.ErrorCount});
    if (FExportLog.WarningCount > 0)
        parts << delphi::Format(QStringLiteral("%d warnings"), {FExportLog.WarningCount});
    if (FExportLog.HintCount > 0)
        parts << delphi::Format(QStringLiteral("%d hints"), {FExportLog.HintCount});
    return parts.join(QStringLiteral(", "));
}

QList<TQZBuildEvent> TQZExportTaskActionItem::EventsOfKind(TQZBuildEventKind AKind) const
{
    QList<TQZBuildEvent> events;
    // Events keep collection order; EQZArgumentError from ApplyTo for any selected event ends the
    // whole call.
    for (int i = 0; i < FBuildEvents.Count(); ++i) {
        const TQZBuildEventItem* item = FBuildEvents.GetItem(i);
        if (item->EventKind() != AKind)
            continue;
        TQZBuildEvent event;
        item->ApplyTo(event);
        events.append(event);
    }
    return events;
}

QList<TQZBuildEvent> TQZExportTaskActionItem::GetBeforeBuildEvents() const
{
    return EventsOfKind(qzekBuildBefore);
}

QList<TQZBuildEvent> TQZExportTaskActionItem::GetAfterBuildEvents() const
{
    return EventsOfKind(qzekBuildAfter);
}

void TQZExportTaskActionItem::FillXmlNode(TQZXMLSource* ACurSource)
{
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    // The action's own source wins over ACurSource.
    QZProcessXMLSource(ACurSource, source, xe::ExportTasks);
    TQZXmlExporter* writer = source->XMLWriter();
    writer->AddHtmlTagOpen(xe::ExportTask,
                           {MakeAttribute(xa::Name, FName), MakeAttribute(xa::Format, FormatAsString())},
                           QString());
    // Comments of only whitespace are not written; others go out escaped as CDATA.
    if (!FComments.trimmed().isEmpty())
        writer->AddHtmlTagCDATA(xe::Comments, {}, EscapeCDATA(FComments));
    // Empty lists write no element at all.
    if (FProperties.Count() > 0)
        FProperties.FillXmlNode(source);
    if (FVariables.Count() > 0)
        FVariables.FillXmlNode(source);
    if (FBuildEvents.Count() > 0)
        FBuildEvents.FillXmlNode(source);
    writer->CloseHtmlTag(xe::ExportTask);
}

void TQZExportTaskActionCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    WriteList(ACurSource, {xe::ExportTaskGroup}, xe::ExportTasks,
              [](TQZExportTaskActionItem& AItem, TQZXMLSource* ASource) { AItem.FillXmlNode(ASource); });
}
