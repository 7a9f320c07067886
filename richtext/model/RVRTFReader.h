#pragma once

#include "richtext/model/RVHTMLImport.h"

#include <QByteArrayView>
#include <memory>

namespace rv {

class TCustomRVData;

// Bounds of RTF reading: crafted input stops there, keeping what was read.
constexpr int RTFMaxGroupDepth = 256;
constexpr qint64 RTFMaxPictureBytes = qint64(64) * 1024 * 1024;
constexpr int RTFMaxTableCells = 100000;

// How a reading ended. Anything but rvrtfOk keeps what was read before the fault.
enum TRVRTFReadResult
{
    rvrtfOk,
    rvrtfNotRTF,
    rvrtfMalformed,
    rvrtfTooDeep,
    rvrtfPictureTooLarge,
    rvrtfTableTooLarge
};

class TRVRTFReader;

// What a document asks of RTF reading: the reader class, and the tag of each link
// read (a HYPERLINK field's result becomes text items tagged through OnReadHyperlink,
// the tag starting as the target).
class TRVRTFReaderProperties
{
public:
    virtual ~TRVRTFReaderProperties();

    TRVReadHyperlink OnReadHyperlink;

    virtual std::unique_ptr<TRVRTFReader> CreateReader();
    // Appends the document to data through a reader of the class; data's styles get
    // the text, paragraph and list styles it needs (equal ones are reused).
    TRVRTFReadResult ReadRTF(QByteArrayView rtf, TCustomRVData& data);
};

// Reads RTF as word processors write it: paragraphs with their formats, character
// formats with the font and colour tables, lists (\ls and \pn), tables with merged
// cells, PNG, JPEG and bitmap pictures, HYPERLINK fields, Unicode and 8-bit text.
class TRVRTFReader
{
public:
    explicit TRVRTFReader(TRVRTFReaderProperties& properties);
    virtual ~TRVRTFReader();

    TRVRTFReadResult Read(QByteArrayView rtf, TCustomRVData& data);

private:
    TRVRTFReaderProperties& FProperties;
};

} // namespace rv
