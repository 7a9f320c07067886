/*
 * Reads and writes a project descriptor's configuration keys, variables and build events, with an
 * overload project layered over the descriptor's own data. Lookups ask OverloadProject first and
 * fall back to FProperties or FVariables, while writes only ever touch this descriptor's own
 * collections. List fills walk the descriptor's own items first and then the overload's, so an
 * overload entry replaces the object of an equally named one in place. Keys are built from a group
 * and a name with MakeConfigKey, and an empty value removes a key instead of storing it.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZRegistryUtils.h"
#include "core/QZSystemHelpers.h"
#include "project/model/QZConfigKeys.h"

namespace {

// Prefixes the group with "user.", the Windows user name and a dot, e.g. group EDITOR becomes
// user.<login>.EDITOR, so each login keeps separate keys inside the same project.
QString UserGroup(const QString& AGroup)
{
    return QStringLiteral("user.") + GetWindowsUserName() + QLatin1Char('.') + AGroup;
}

// Every configuration value is stored as string data; only the CDATA and translate flags vary with
// the caller.
void ApplyConfigValue(TQZPropertyItem& AItem, const QString& AValue, bool AIsCData, bool ATranslate)
{
    AItem.SetValue(AValue);
    AItem.SetDataClass(qzdkString);
    AItem.SetIsCDATA(AIsCData);
    AItem.SetTranslate(ATranslate);
}

// A name already listed keeps its position and takes the new object.
void PutNamedObject(delphi::TStrings& AList, const QString& AName, void* AObject)
{
    const int index = AList.IndexOf(AName);
    if (index >= 0)
        AList.PutObject(index, AObject);
    else
        AList.AddObject(AName, AObject);
}

} // namespace

TQZPropertyItem* TQZProjectDescriptor::FindProperty(const QString& AName) const
{
    // A property found in the overload hides this descriptor's own property at the same path.
    if (const TQZProjectDescriptor* overload = OverloadProject()) {
        if (TQZPropertyItem* item = overload->FindProperty(AName))
            return item;
    }
    return FProperties->FindItemByPath(AName);
}

QString TQZProjectDescriptor::ProjectGetPropertyString(const QString& AName) const
{
    const TQZPropertyItem* item = FindProperty(AName);
    // A missing property yields an empty string, which callers cannot tell apart from a stored
    // empty value.
    return item ? item->GetValue() : QString();
}

QString TQZProjectDescriptor::GetAdminKey(const QString& AGroup, const QString& AName,
                                          const QString& ADefault) const
{
    const QString value = ProjectGetPropertyString(MakeConfigKey(AGroup, AName));
    // An existing key that holds an empty string also returns ADefault.
    return value.isEmpty() ? ADefault : value;
}

QString TQZProjectDescriptor::GetAdminKey(const QStringList& AGroups, const QString& AName,
                                          const QString& ADefault) const
{
    // Groups are tried in list order and the first non-empty value wins, e.g. {A, B} with A empty
    // and B holding "x" returns "x"; an empty list returns ADefault.
    for (const QString& group : AGroups) {
        const QString value = ProjectGetPropertyString(MakeConfigKey(group, AName));
        if (!value.isEmpty())
            return value;
    }
    return ADefault;
}

bool TQZProjectDescriptor::AdminKeyExists(const QString& AGroup, const QString& AName) const
{
    return FindProperty(MakeConfigKey(AGroup, AName)) != nullptr;
}

bool TQZProjectDescriptor::AdminKeyIsReadOnly(const QString& AGroup, const QString& AName) const
{
    // The key's own flag decides when the key exists; otherwise the group's flag applies, and a
    // missing group counts as writable.
    if (const TQZPropertyItem* item = FindProperty(MakeConfigKey(AGroup, AName)))
        return item->GetReadOnly();
    const TQZPropertyItem* group = FindProperty(AGroup);
    return group && group->GetReadOnly();
}

void TQZProjectDescriptor::SetAdminKey(const QString& AGroup, const QString& AName, const QString& AValue)
{
    SetAdminKeyEx(AGroup, AName, AValue, false, false);
}

void TQZProjectDescriptor::SetAdminKeyEx(const QString& AGroup, const QString& AName, const QString& AValue,
                                         bool AIsCData, bool ATranslate)
{
    const QString key = MakeConfigKey(AGroup, AName);
    // A non-empty value is written through Add on the full key; only the removal branch below
    // calls MarkMainSourceModified.
    if (!AValue.isEmpty()) {
        ApplyConfigValue(*FProperties->Add(key), AValue, AIsCData, ATranslate);
        return;
    }
    TQZPropertyItem* item = FProperties->FindItemByPath(key);
    if (!item)
        return;
    item->DeleteSelf();
    MarkMainSourceModified();
}

void TQZProjectDescriptor::SetAdminKeyExFixed(const QString& AGroup, const QString& AName,
                                              const QString& AValue, bool AIsCData, bool ATranslate)
{
    // Unlike SetAdminKeyEx, the group and the name are passed as separate parts (Add plus
    // AddNoResolve, or FindItemFixed) rather than as one MakeConfigKey path, and a removal here
    // does not call MarkMainSourceModified.
    if (!AValue.isEmpty()) {
        TQZPropertyItem* group = FProperties->Add(AGroup);
        ApplyConfigValue(*group->AddNoResolve(AName), AValue, AIsCData, ATranslate);
        return;
    }
    if (TQZPropertyItem* item = FProperties->FindItemFixed(AGroup, AName))
        item->DeleteSelf();
}

void TQZProjectDescriptor::SetUserKey(const QString& AGroup, const QString& AName, const QString& AValue)
{
    SetAdminKeyEx(UserGroup(AGroup), AName, AValue, false, false);
}

QString TQZProjectDescriptor::GetUserKey(const QString& AGroup, const QString& AName,
                                         const QString& ADefault) const
{
    return GetAdminKey(UserGroup(AGroup), AName, ADefault);
}

void TQZProjectDescriptor::FillPropertyList(const QString& AGroup, delphi::TStrings& AList) const
{
    // Own items are listed first; the overload's items are filled afterwards, so for shared names
    // the list keeps the original position but holds the overload's object.
    if (const TQZPropertyItem* group = FProperties->FindItemByPath(AGroup)) {
        for (int i = 0; i < group->Count(); ++i)
            PutNamedObject(AList, group->Items(i)->GetName(), group->Items(i));
    }
    if (const TQZProjectDescriptor* overload = OverloadProject())
        overload->FillPropertyList(AGroup, AList);
}

QString TQZProjectDescriptor::GetCustomBuilds() const
{
    // Read through GetAdminKey, so an overload project's PROJECT/CUSTOMBUILDS value takes
    // precedence.
    return GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("CUSTOMBUILDS"), QString());
}

QString TQZProjectDescriptor::GetCustomBuildNames() const
{
    return CustomBuildNamesFromText(GetCustomBuilds());
}

TQZVariableItem* TQZProjectDescriptor::FindVariable(const QString& AName) const
{
    // Same precedence as FindProperty: an overload variable hides an own variable of the same
    // name.
    if (const TQZProjectDescriptor* overload = OverloadProject()) {
        if (TQZVariableItem* item = overload->FindVariable(AName))
            return item;
    }
    return FVariables->FindItem(AName);
}

TQZVariableItem* TQZProjectDescriptor::AddVariable(const QString& AName)
{
    return FVariables->Add(AName);
}

void TQZProjectDescriptor::SetVariableValue(const QString& AName, const QString& AVarType,
                                            const QString& AValue)
{
    // An empty value removes the variable whatever AVarType is; a non-empty one sets both value
    // and type.
    if (AValue.isEmpty()) {
        FVariables->RemoveItem(AName);
        return;
    }
    TQZVariableItem* item = FVariables->Add(AName);
    item->SetValue(AValue);
    item->SetVarType(AVarType);
}

void TQZProjectDescriptor::FillVariableList(delphi::TStrings& AList) const
{
    // Same fill order as FillPropertyList: own variables first, overload objects replacing equal
    // names.
    for (int i = 0; i < FVariables->Count(); ++i)
        PutNamedObject(AList, FVariables->GetItem(i)->Name(), FVariables->GetItem(i));
    if (const TQZProjectDescriptor* overload = OverloadProject())
        overload->FillVariableList(AList);
}

TQZBuildEventItem* TQZProjectDescriptor::AddBuildEvent(const QString& AName)
{
    return FBuildEvents->Add(AName);
}
