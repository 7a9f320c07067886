/*
 * Reads and writes project properties and config values through the project descriptor. The two
 * ProjectProperty overloads look up a dotted name; the second can also add it and forces its data
 * class. The string setters write through the descriptor's admin-key or named-value calls.
 * TidyXMLUpdate and HistoryEvaluateSettings copy values from the PROJECT section into fields that
 * TidyXML, HistoryActive and the history getters answer from, so they must run again after the
 * config changes.
 */
#include "project/store/QZDataAbstractionLayer.h"

#include "project/model/QZProjectDescriptor.h"

// Project properties and the settings the store reads from config values.

IQZPropertyItem* TQZDataAbstractionLayer::ProjectProperty(const QString& AName) const
{
    return FProject->FindProperty(AName);
}

IQZPropertyItem* TQZDataAbstractionLayer::ProjectProperty(const QString& AName, bool CanCreate,
                                                          TQZDataClass ADataClass)
{
    TQZPropertyItem* item = FProject->FindProperty(AName);
    if (!item && CanCreate)
        item = FProject->Properties().Add(AName);
    // An item that already existed also has its data class overwritten to ADataClass, not only a
    // newly added one.
    if (item && item->GetDataClass() != ADataClass)
        item->SetDataClass(ADataClass);
    return item;
}

QString TQZDataAbstractionLayer::ProjectGetPropertyString(const QString& AName) const
{
    return FProject->ProjectGetPropertyString(AName);
}

void TQZDataAbstractionLayer::ProjectSetPropertyString(const QString& AName, const QString& Value)
{
    // Written as an admin key with an empty section, whereas ConfigValue reads the PROJECT
    // section.
    FProject->SetAdminKey(QString(), AName, Value);
}

QString TQZDataAbstractionLayer::ProjectGetPropertyStringEx(const QString& APath, const QString& AName) const
{
    const TQZPropertyItem* item = FProject->Properties().FindItemByPath(APath);
    // A path with no item gives an empty string, the same as a present but empty value.
    return item ? item->GetNamedValue(AName) : QString();
}

void TQZDataAbstractionLayer::ProjectSetPropertyStringEx(const QString& APath, const QString& AName,
                                                         const QString& Value)
{
    TQZPropertyItem& root = FProject->Properties();
    // Writing goes through Add for a non-empty path, while reading uses FindItemByPath and yields
    // nothing for a missing item.
    TQZPropertyItem* item = APath.isEmpty() ? &root : root.Add(APath);
    item->SetNamedValue(AName, Value);
}

void TQZDataAbstractionLayer::ProjectSetPropertyDefault(const QString& AName)
{
    TQZPropertyItem* item = FProject->Properties().Add(AName);
    // When the value already equals the default nothing is set and the source stays unmodified.
    if (item->GetValue() == item->GetDefaultValue())
        return;
    item->SetValue(item->GetDefaultValue());
    // The source is marked modified only for an item that has one.
    if (item->XMLSource())
        item->XMLSource()->SetModified(true);
}

QString TQZDataAbstractionLayer::ConfigValue(const QString& AName, const QString& ADefault) const
{
    return FProject->GetAdminKey(QStringLiteral("PROJECT"), AName, ADefault);
}

void TQZDataAbstractionLayer::TidyXMLUpdate()
{
    // Only the exact value 1 turns tidying on; a missing key defaults to 0, and a value such as
    // "yes" leaves it off.
    FTidyXML = ConfigValue(QStringLiteral("TIDYXML"), QStringLiteral("0")) == QLatin1String("1");
}

void TQZDataAbstractionLayer::HistoryEvaluateSettings()
{
    // Any value other than 0 enables history files, and a missing key defaults to 1, so history is
    // on unless switched off.
    FCreateHistoryFiles =
        ConfigValue(QStringLiteral("HISTORYFILES"), QStringLiteral("1")) != QLatin1String("0");
    FHistoryKeepDeletedFiles =
        ConfigValue(QStringLiteral("HISTORYKEEPDELETEDFILES"), QStringLiteral("0")) != QLatin1String("0");
    bool isNumber = false;
    // A non-numeric value falls back to 10: "abc" gives 10, "25" gives 25, and a numeric 0 or
    // negative value is kept as is.
    const int count = ConfigValue(QStringLiteral("HISTORYFILECOUNT"), QStringLiteral("10")).toInt(&isNumber);
    FHistoryFileCount = isNumber ? count : 10;
}

bool TQZDataAbstractionLayer::HistoryActive() const
{
    // Versioned projects and skins never create history files, whatever the setting.
    return FCreateHistoryFiles && !IsVersioned() && !IsSkin();
}
