#pragma once

#include "richtext/model/RVColor.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace rv {

class TCustomRVData;

// What an item's HTML export is given: where the item stands, whether the page
// styles with CSS (our pages do), and the picture saver, which stores a picture's bytes and returns where
// the page finds it (empty when pictures are left out).
struct TRVHTMLSaveContext
{
    const TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    bool UseCSS = true;
    std::function<QString(const QByteArray& bytes, const QString& extension)> SavePicture;
};

// How an HTML export goes: the picture saver handed on to the items, and where a
// link item points (by default its tag).
struct TRVHTMLSaveOptions
{
    std::function<QString(const QByteArray& bytes, const QString& extension)> SavePicture;
    std::function<QString(const TCustomRVData& data, int itemNo)> LinkTarget;
};

// What an item's RTF export is given: where the item stands and the document's
// colour and font tables, which take new entries while the document is written.
struct TRVRTFSaveContext
{
    const TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    std::function<int(TColor color)> ColorIndex;
    std::function<int(const QString& fontName)> FontIndex;
};

} // namespace rv
