#pragma once

#include "project/xml/QZCustomXMLReader.h"

class TQZTFSFileCollection;

// Larger ".filecache" files are refused as damaged or hostile.
constexpr qint64 QZTFSMaxFileCacheSize = qint64(256) << 20;
constexpr int QZTFSMaxFileCacheItems = 1000000;

// Reads the items of a ".filecache" file into a collection: an item of the same name is
// updated, every stored field is set, and absent attributes give 0, false or empty.
class TQZXMLFileCacheReader : public TQZCustomXMLReader
{
public:
    explicit TQZXMLFileCacheReader(TQZTFSFileCollection& AFiles);
    // Set when the file holds more items than QZTFSMaxFileCacheItems; reading then stops.
    bool TooManyItems() const { return FTooManyItems; }

protected:
    void HandleTag(xml::Tokenizer& AParser) override;

private:
    TQZTFSFileCollection& FFiles;
    int FItemCount = 0;
    bool FTooManyItems = false;
};

// The ".filecache" document of the collection: UTF-8 with a byte-order mark.
QByteArray FileCacheBytes(const TQZTFSFileCollection& AFiles);
