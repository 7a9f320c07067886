#pragma once

#include <zip.h>

namespace pictavo {

// The picture of an open archive as a packed DIB (see NewPackedDib), or nullptr: for a
// ".snagx" file name the first root "thumb*.png", otherwise or when that mask fails the first
// root "*.png", then "*.jpg", then "*.jpeg". The first mask that finds a root entry decides:
// when that entry cannot be extracted or decoded the result is nullptr.
void* LoadThumbnail(zip_t* archive, bool snagxName);

// LoadThumbnail of the zip archive `fileName`; nullptr for a NULL or empty name and a file
// that is missing or no zip archive. Each call opens and closes its own archive.
void* LoadThumbnailFile(const char* fileName);

} // namespace pictavo
