#pragma once

#include "project/store/QZProjectTemplates.h"

#include <QStringList>

class TFileContainer;

// The files built into the program: containers packed from the source tree at build time,
// held in the resources ":/containers/<name>/FileNames" and ".../DataStream".
QStringList BuiltInContainerNames();
// Fills the container from the built-in one of that name, letter case ignored; false for an
// unknown name.
bool LoadBuiltInContainer(TFileContainer& AContainer, const QString& AName);

// Serves the project store's templates from the container, which must outlive the hooks: a
// template with every pattern replaced in one pass, null for a name the container does not
// hold, and the template's date.
void InstallContainerTemplates(TFileContainer& ATemplates);
