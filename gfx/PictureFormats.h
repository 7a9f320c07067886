#pragma once

#include "gfx/TGraphic.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The picture kinds beyond Qt's own image formats, by file extension; any picture
// container of the program asks here. "svg" is always registered.
using TGraphicClass = std::function<std::unique_ptr<TGraphic>()>;

struct TPictureFormat
{
    QString Extension;
    QString Description;
    TGraphicClass GraphicClass;
};

// A new registration for a known extension replaces the old one.
void RegisterFileFormat(const QString& AExtension, const QString& ADescription, TGraphicClass AGraphicClass);
void UnregisterFileFormat(const QString& AExtension);
// Extensions compare without regard to case and without the leading dot; none when unknown.
std::unique_ptr<TGraphic> CreateGraphicForExtension(const QString& AExtension);
