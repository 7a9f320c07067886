#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TPicture;

// The load function of a graphics-import plug-in: a file name in the local 8-bit encoding
// in, a packed device-independent bitmap out (a 40-byte or larger info header, then bottom-up
// or top-down BI_RGB pixels of 24 or 32 bits) allocated with malloc, which the caller frees;
// null when the file cannot be read.
using TGraphicFilterLoadFunc = void* (*)(const char* AFileName);

// One graphics-import plug-in: its library (closed with the entry; none for a function
// linked into the program), its load function, its file-dialog filter text and the
// extensions it loads, each with its dot and followed by ";".
struct TGraphicFilter
{
    TGraphicFilter(void* AModule, TGraphicFilterLoadFunc ALoad, QByteArray AFilterText,
                   QByteArray AExtensions);
    ~TGraphicFilter();
    TGraphicFilter(const TGraphicFilter&) = delete;
    TGraphicFilter& operator=(const TGraphicFilter&) = delete;

    void* Module;
    TGraphicFilterLoadFunc Load;
    QByteArray FilterText;
    QByteArray Extensions;
};

// The process-wide list of graphics-import plug-ins, empty until one is added; its entries
// are freed at exit.
std::vector<std::unique_ptr<TGraphicFilter>>& GraphicFilterList();

// Asks each entry that lists the file's extension in turn until one gives a picture: a
// 32-bit bitmap keeps its alpha, others are copied as they are. False when none did; an
// entry's failure only moves on to the next.
bool LoadPictureWithGraphicFilters(TPicture& APicture, const QString& AFileName);
