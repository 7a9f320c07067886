/*
 * Holds the user's preferences and moves them between the registry and memory. Loading reads from
 * this product's key when it holds CheckUpdateInterval, else from the earlier product's key;
 * saving writes the same names under the key it is given, plus the program's path.
 */
#include "shell/QZUserRegSettings.h"

#include "core/QZRegistryUtils.h"
#include "core/delphi/FloatText.h"
#include "platform/registry/Registry.h"
#include "shell/QZShellNames.h"

#include <QCoreApplication>
#include <algorithm>

using platform::registry::TRegistry;

TQZUserRegSettings* UserSettings = nullptr;

namespace {

// EditorZoom stays within 50 to 500; a missing or non-numeric value reads as 100.
constexpr int kMinimumZoom = 50;
constexpr int kMaximumZoom = 500;
constexpr int kDefaultZoom = 100;

QString flagText(bool AValue)
{
    return AValue ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TQZUserRegSettings::TQZUserRegSettings()
{
    // The MRU lists split each line into name and value at an equals sign.
    MRUFiles.SetNameValueSeparator(u'=');
    MRUWorkspaces.SetNameValueSeparator(u'=');
}

void TQZUserRegSettings::LoadFromRegistry(TRegistry& ARegistry, const QString& AKey)
{
    // A missing flag reads as on: only "0" switches one off.
    const auto flag = [&](const QString& AName) {
        return ReadUserRegistryString(ARegistry, AKey, AName) != QLatin1String("0");
    };
    ApplicationShowHint = flag(QStringLiteral("ShowHint"));
    // Hints in the explorer stay off whenever hints are off, whatever their own stored value.
    ApplicationShowHintExplorer = ApplicationShowHint && flag(QStringLiteral("ShowHintExplorer"));
    ProjectTranslateToggleSingleClick = flag(QStringLiteral("TranslateToggleSingleClick"));
    EditorShowSymbols = flag(QStringLiteral("EditorShowSymbols"));
    EditorShowSpaces = flag(QStringLiteral("EditorShowSpaces"));
    const int zoom = delphi::StrToIntDef(
        ReadUserRegistryString(ARegistry, AKey, QStringLiteral("EditorZoom")), kDefaultZoom);
    // For example "900" loads as 500, "20" as 50 and "abc" as 100.
    EditorZoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    LoadVersionControlSettings(ARegistry, AKey);
}

void TQZUserRegSettings::LoadFromRegistry()
{
    TRegistry registry(false);
    const bool ours = registry.OpenKeyReadOnly(RegistryRootKey) &&
                      registry.ValueExists(QStringLiteral("CheckUpdateInterval"));
    LoadFromRegistry(registry, ours ? RegistryRootKey : LegacyRegistryKey);
}

void TQZUserRegSettings::SaveToRegistry(TRegistry& ARegistry, const QString& AKey) const
{
    const auto write = [&](const QString& AName, const QString& AValue) {
        WriteUserRegistryString(ARegistry, AKey, AName, AValue);
    };
    // APP records the running program's file path.
    write(QStringLiteral("APP"), QCoreApplication::applicationFilePath());
    write(QStringLiteral("ShowHint"), flagText(ApplicationShowHint));
    write(QStringLiteral("ShowHintExplorer"), flagText(ApplicationShowHintExplorer));
    write(QStringLiteral("TranslateToggleSingleClick"), flagText(ProjectTranslateToggleSingleClick));
    write(QStringLiteral("EditorShowSymbols"), flagText(EditorShowSymbols));
    write(QStringLiteral("EditorShowSpaces"), flagText(EditorShowSpaces));
    write(QStringLiteral("EditorZoom"), QString::number(EditorZoom));
}
