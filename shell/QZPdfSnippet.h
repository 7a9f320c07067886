#pragma once

#include <QByteArray>
#include <QImage>

// The longer side of a rendered PDF page, pixels: a huge page stays a bounded bitmap.
constexpr int MaxPdfPageSide = 4096;

// A page of a PDF document (counted from 1) at its own size in points: light grey with a
// dotted frame of the same grey, the page drawn on it. A page that does not render
// leaves the grey frame; a null image when the data is no PDF or has no such page.
QImage RenderPdfSnippetPage(const QByteArray& AData, int APage);
