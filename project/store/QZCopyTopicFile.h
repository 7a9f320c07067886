#pragma once

#include "core/QZSystemEnums.h"

#include <QString>

class TQZDataAbstractionLayer;

// Copies a topic file (its name relative to the projects) from one project into another
// when the other lacks it: the file joins the target's project files with the build
// "ALL". A file the target has stays as it is. qzrcOk when the target has the file
// afterwards; a name that would leave the projects, or a file the source cannot give or
// the target cannot take, gives qzrcError.
TQZResultCode CopyTopicFileToProject(TQZDataAbstractionLayer& ASourceDAL, TQZDataAbstractionLayer& ATargetDAL,
                                     const QString& AFileName);
