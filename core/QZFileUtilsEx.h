#pragma once

// The folder scan into a dictionary of file records that keeps the scan order.

#include "core/QZCollections.h"

#include <QString>

struct TQZFileInfoValue
{
    QString AbsoluteFileName;
    QString RelativeFileName;
    double FileDate = 0; // local date-time of the last write
    qint64 Size = 0;
    quint32 Attributes = 0;
};

// The attribute bits a record carries; hidden means a name that starts with ".".
enum : quint32
{
    faQZReadOnly = 0x01,
    faQZHidden = 0x02,
    faQZNormal = 0x80
};

class TQZFileDictionary : public TOrderedDictionary<QString, TQZFileInfoValue>
{
public:
    // Empties the dictionary, then adds one record per file found, keyed by the base
    // folder (with AAbsolute), the relative subfolder and the name.
    void ScanDirWithAttributes(const QString& APath, const QString& AFilter, bool ARecursive, bool AAbsolute);
};
