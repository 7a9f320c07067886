#pragma once

#include <QString>

namespace delphi {
class TStrings;
}
class TQZDataAbstractionLayer;

// The first folder of the project's search path; the project file's folder when the
// search path is empty.
QString GetFirstSearchFolder(TQZDataAbstractionLayer& ADAL);

// The open store of the project's repository; null when it has none or it cannot be opened.
TQZDataAbstractionLayer* RepositoryDAL(TQZDataAbstractionLayer& ADAL);

// A file a topic names, found by its name part in the folders of AList (the project's
// search path when null), then in the search path of the project's repository. Not found:
// the name itself when ADefault is "%", otherwise ADefault. Empty for an empty name.
QString FindFileInSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFileName, const QString& ADefault,
                             const delphi::TStrings* AList = nullptr);

// Lets translation packages find their pictures through FindFileInSearchPath.
void InstallPackagePictureLookup();
