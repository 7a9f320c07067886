#pragma once

#include "formats/PIObjects.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>

// An ".ipp" file for the picture loader: only the image record is read and its stored
// composite drawn, 24-bit (QImage::Format_RGB888), or 32-bit with alpha when the image is
// transparent (ATransparent; the caller makes it a PNG picture). With AHotspots the hotspot
// records are read too, with the standard reader, and handed over. False, never an
// exception, when the bytes are no image we can read; AHotspots then stays as it was.
bool LoadScreenshotImagePicture(const QByteArray& AData, QImage& APicture, bool& ATransparent,
                                std::vector<std::unique_ptr<TPIHotspot>>* AHotspots = nullptr);
