/*
 * Converts a search path between a list of folders and its stored form: one ";"-joined line of
 * folders, each made relative to a reference file. SearchPathRelativeTo builds the stored line,
 * and SearchPathFromStored expands one back into the list.
 */
#include "project/model/QZSearchPath.h"

#include "core/QZStrUtils.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"

#include <QStringList>

QString SearchPathRelativeTo(const delphi::TStrings& ASearchPath, const QString& AReferenceFile)
{
    QStringList entries;
    for (int i = 0; i < ASearchPath.Count(); ++i) {
        // A file name in the folder gives the folder's relative form with its delimiter.
        const QString relative =
            MakeRelativePath(AReferenceFile, ASearchPath.Strings(i) + QStringLiteral("dummy"));
        const QString folder = ExtractFilePathEx(relative);
        // An empty folder part means the folder of the reference file itself. It is stored as ".\"
        // because reading splits with empty parts skipped, so an empty entry would be lost.
        entries << (folder.isEmpty() ? QStringLiteral(".\\") : folder);
    }
    return entries.join(QLatin1Char(';'));
}

void SearchPathFromStored(const QString& AStored, const QString& AReferenceFile, delphi::TStrings& AList)
{
    AList.BeginUpdate();
    AList.Clear();
    for (const QString& part : AStored.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        AList.Add(ExtractFilePathEx(ExpandRelativePath(AReferenceFile, part)));
    AList.EndUpdate();
}
