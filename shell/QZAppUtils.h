#pragma once

#include "project/store/QZSchemaPath.h"

#include <QString>
#include <functional>

// The application utilities: project files, pictures, link checks and search paths build
// on these file tests.

// Tells whether a drive (a folder with its trailing delimiter) is removable or remote; an
// error while asking counts as false.
using TQZDriveProbe = std::function<bool(const QString& ADrive)>;

// An empty probe restores the one that asks the file system.
void SetRemovableOrRemoteDriveProbe(TQZDriveProbe AProbe);
bool IsRemovableOrRemoteDrive(const QString& ADrive);

// The trimmed text begins with two backslashes.
bool IsUNCPath(const QString& AText);

// Without ACareful a plain test that the file exists. With it a UNC path and a path on a
// removable or remote drive count as existing unlooked, so a slow or absent drive is never
// touched.
bool FileExistsSafe(const QString& AFileName, bool ACareful);
