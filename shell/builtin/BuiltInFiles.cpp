/*
 * Loads the program's built-in file containers from Qt resources and lets the project store fetch
 * templates from one of them through two global hooks. A fixed table names each built-in container
 * and whether it is held compressed; LoadBuiltInContainer finds an entry by name and reads the
 * files from the resource folder of that name. InstallContainerTemplates points both hooks at a
 * container held by reference, so that container must outlive the hooks or the hooks must be
 * cleared first.
 */
#include "shell/builtin/BuiltInFiles.h"

#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "formats/FileContainerFiles.h"
#include "formats/TFileContainer.h"

namespace {

// One built-in container: its resource folder name and the compression setting it is loaded with.
struct BuiltInContainer
{
    const char* name;
    bool compressed;
};

// The build packs these from the source tree; only the templates gain by compression.
constexpr BuiltInContainer kBuiltInContainers[] = {
    {"templates", true},
    {"htmlimages", false},
    {"images", false},
};

std::unique_ptr<delphi::TMemoryStream> templateFromContainer(TFileContainer& ATemplates, const QString& AName,
                                                             const TQZTemplateReplacements& AReplacements)
{
    // A name the container does not hold gives null rather than an empty stream, so callers can
    // tell the two apart.
    if (!ATemplates.ContainsFile(AName))
        return nullptr;
    QByteArray data = ATemplates.GetFile(AName).Memory();
    if (!AReplacements.isEmpty()) {
        QList<QByteArray> patterns;
        QList<QByteArray> replacements;
        // The pairs are split into two parallel lists, index for index, the form MultiReplaceA
        // takes.
        for (const auto& [pattern, replacement] : AReplacements) {
            patterns << pattern;
            replacements << replacement;
        }
        data = MultiReplaceA(data, patterns, replacements, true);
    }
    return std::make_unique<delphi::TMemoryStream>(data);
}

} // namespace

QStringList BuiltInContainerNames()
{
    QStringList names;
    for (const BuiltInContainer& container : kBuiltInContainers)
        names << QLatin1String(container.name);
    return names;
}

bool LoadBuiltInContainer(TFileContainer& AContainer, const QString& AName)
{
    for (const BuiltInContainer& container : kBuiltInContainers) {
        // Names compare without regard to letter case: Templates finds the templates entry.
        if (AName.compare(QLatin1String(container.name), Qt::CaseInsensitive) != 0)
            continue;
        // The compression setting is applied before the files are read in.
        AContainer.SetCompress(container.compressed);
        formats::readContainerFiles(AContainer,
                                    QStringLiteral(":/containers/") + QLatin1String(container.name));
        return true;
    }
    return false;
}

void InstallContainerTemplates(TFileContainer& ATemplates)
{
    TemplateStreamHook = [&ATemplates](const QString& AName, const TQZTemplateReplacements& AReplacements) {
        return templateFromContainer(ATemplates, AName, AReplacements);
    };
    TemplateDateHook = [&ATemplates](const QString& AName) {
        return ATemplates.FileDate(AName);
    };
}
