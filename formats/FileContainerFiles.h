#pragma once

#include <QString>

class TFileContainer;

// A container's two stored properties as the files "FileNames" and "DataStream" of one
// folder: what the build packs into the program's resources and reads back from them.
namespace formats {

// Every file below AFolder, named by its path below the folder with "\" delimiters, in the
// order of those names, each with the one age AAge. Raises EFOpenError for a folder or a
// file it cannot read.
void packContainerFolder(TFileContainer& AContainer, const QString& AFolder, quint32 AAge);

// Makes the folder when missing; raises EFCreateError where it or a file cannot be written.
void writeContainerFiles(const TFileContainer& AContainer, const QString& AFolder);
// Raises EFOpenError where a file cannot be read; Compress must be set before.
void readContainerFiles(TFileContainer& AContainer, const QString& AFolder);

} // namespace formats
