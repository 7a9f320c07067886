/*
 * Fills version records: the running program gets the strings built in as QZBuiltVersionStrings,
 * and any other file gets an all-empty record. Each field's key name comes from a table kept in
 * the order of TVersionType.
 */
#include "core/QZVersionInfo.h"

#include "QZVersionStrings.h"
#include "platform/fs/FileSystem.h"

#include <QFileInfo>

namespace {

bool isRunningProgram(const QString& fileName)
{
    // Canonical paths let links and relative names to the running executable still match; if
    // /proc/self/exe cannot be resolved, no file counts as the running program.
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return !running.isEmpty() &&
           QFileInfo(platform::fs::resolvePath(fileName)).canonicalFilePath() == running;
}

} // namespace

TVersionInfo TVersionInfo::Create()
{
    TVersionInfo info;
    for (int type = 0; type < QZVersionTypeCount; ++type)
        info.FVersionInfo[type] = QString::fromUtf8(QZBuiltVersionStrings[type]);
    return info;
}

TVersionInfo TVersionInfo::CreateFromFile(const QString& AFileName)
{
    if (AFileName.isEmpty() || isRunningProgram(AFileName))
        return Create();
    return TVersionInfo();
}

QString TVersionInfo::VersionTypeName(TVersionType AType)
{
    static const char* const names[QZVersionTypeCount] = {
        "CompanyName",    "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
        "LegalTradeMark", "OriginalFileName", "ProductName", "ProductVersion", "Comments",
    };
    return QString::fromLatin1(names[AType]);
}
