#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TQZDataAbstractionLayer;
class TSessionModel;

// Finds a picture that a topic names: the full path of the file, empty when it is not found.
// The shell installs its search-path lookup; without it no picture is found.
using TPackagePictureLookup = std::function<QString(TQZDataAbstractionLayer& ADAL, const QString& AName)>;
extern TPackagePictureLookup PackagePictureLookupHook;

// The proposed package file: the project file with "_TranslationPackage.zip" in place of its
// extension.
QString TranslationPackageName(const QString& AProjectFile);

// Writes the translation package of side ASide into ATempFolder: the excerpt project, its
// maps, the flagged topics and their pictures, all read through the side's store, so that a
// compressed project gives the package of a folder one; appends the HTML report lines. False,
// with the reason shown, when the folders, the project files, the maps or the excerpt project
// could not be made (topic and picture errors only reach the report).
bool DoExportTempFolder(TSessionModel& ASession, TQZDataAbstractionLayer& ADAL, int ASide,
                        const QString& ATempFolder, bool ATOCAutoInclude, QStringList& AReport);

// Zips every file below AOutputDir, with its relative path, into a new archive; false on any error.
bool ZipTempFiles(const QString& AOutputDir, const QString& AArchiveName);

// The whole export of side ASide into AOutputFile, asking (through the question hook) before
// an existing file is replaced and before an unsaved side is saved. The package is built in
// a private temporary folder, never inside the project. AReport stays empty when the command
// ended before exporting or a step of the export failed; the result tells whether the package
// was written. A failed step writes no package.
bool ExportTranslationPackage(TSessionModel& ASession, int ASide, const QString& AOutputFile,
                              bool ATOCAutoInclude, QString& AReport);
