/*
 * Keeps a map from variable names to absolute folders and rewrites paths in both directions by
 * case-insensitive text replacement. ExpandName and RelativeName turn stored paths into full ones
 * and back, and fall back to relative paths where no variable applies. One process-wide instance
 * is created on first use and can be freed and created again.
 */
#include "project/model/QZPathReplacementList.h"

#include "core/uQZCommonFiles.h"

#include <memory>

namespace {

const QString kVariableStart = QStringLiteral("$(");

QString variableText(const QString& AName)
{
    // For example, "DOCS" gives "$(DOCS)".
    return kVariableStart + AName + QLatin1Char(')');
}

std::unique_ptr<TQZPathReplacementList>& processList()
{
    // FreePathReplacementList resets this pointer; the next PathReplacementList() call creates a
    // new, empty list.
    static std::unique_ptr<TQZPathReplacementList> list;
    return list;
}

} // namespace

// Projects store paths with either delimiter.
QString TQZPathReplacementList::ReplaceAbsolutePathToVariables(const QString& APath) const
{
    if (!APath.contains(QLatin1Char('\\')) && !APath.contains(QLatin1Char('/')))
        return APath;
    QString result = APath;
    // Keys are visited in QMap's sorted order. An empty path is skipped because it would match at
    // every position.
    for (auto entry = FPaths.cbegin(); entry != FPaths.cend(); ++entry) {
        if (!entry.value().isEmpty())
            result.replace(entry.value(), variableText(entry.key()), Qt::CaseInsensitive);
    }
    return result;
}

QString TQZPathReplacementList::ReplaceVariablesToAbsolutePath(const QString& APath) const
{
    if (!APath.contains(kVariableStart))
        return APath;
    QString result = APath;
    for (auto entry = FPaths.cbegin(); entry != FPaths.cend(); ++entry)
        result.replace(variableText(entry.key()), entry.value(), Qt::CaseInsensitive);
    return result;
}

QString TQZPathReplacementList::ExpandName(const QString& ABase, const QString& AValue) const
{
    // Only a leading "$(" counts; a variable later in the path is expanded as a relative path.
    if (AValue.startsWith(kVariableStart))
        return ReplaceVariablesToAbsolutePath(AValue);
    return ExpandRelativePath(ABase, AValue);
}

QString TQZPathReplacementList::RelativeName(const QString& ABase, const QString& ADestination) const
{
    const QString replaced = ReplaceAbsolutePathToVariables(ADestination);
    // For example, DOCS = "C:\Docs" turns "C:\Docs\a.png" into "$(DOCS)\a.png", which is returned
    // as is; without a match the path is made relative.
    if (replaced.contains(kVariableStart))
        return replaced;
    return MakeRelativePath(ABase, replaced);
}

TQZPathReplacementList& PathReplacementList()
{
    std::unique_ptr<TQZPathReplacementList>& list = processList();
    if (!list)
        list = std::make_unique<TQZPathReplacementList>();
    return *list;
}

void FreePathReplacementList()
{
    processList().reset();
}
