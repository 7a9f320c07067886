#pragma once

#include "core/QZSet.h"
#include "core/delphi/Stream.h"

#include <QByteArray>

namespace rv {

class TCustomRVData;

enum TRVFOption
{
    rvfoSavePicturesBody,
    rvfoSaveControlsBody,
    // Binary blocks as raw bytes; without it they are written as a hex text line.
    rvfoSaveBinary,
    rvfoSaveTextStyles,
    // Paragraph and list styles.
    rvfoSaveParaStyles,
    rvfoSaveDocProperties,
    // Reading takes over the stream's document properties, objects and resolution.
    rvfoLoadDocProperties
};
using TRVFOptions = TQZSet<TRVFOption, 7>;

TRVFOptions DefaultRVFOptions();

// A part of a document: items first..last; offsets cut the first and the last
// text item (0-based, the last offset is exclusive); -1 means whole items.
struct TRVFRange
{
    int FirstItem = 0;
    int FirstOffset = -1;
    int LastItem = -1;
    int LastOffset = -1;
};

// The document stream of a document or a part of it.
QByteArray SaveRVFToBytes(const TCustomRVData& data, TRVFOptions options, const TRVFRange& range = {});
void SaveRVFToStream(const TCustomRVData& data, delphi::TStream& stream, TRVFOptions options,
                     const TRVFRange& range = {});

// Replaces the document (and, when the stream carries them, the style collections
// and document properties). A bad stream throws ERVFError and leaves the
// document as it was.
void LoadRVFFromBytes(TCustomRVData& data, const QByteArray& bytes,
                      TRVFOptions options = DefaultRVFOptions());

// Inserts the stream's items before item index: incoming styles merge into equal
// existing ones or are appended. Returns the number of items inserted.
int InsertRVFFromBytes(TCustomRVData& data, int index, const QByteArray& bytes);

} // namespace rv
