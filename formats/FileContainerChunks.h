#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The compressed form of one file of a file container: chunks of at most 32768 file bytes,
// each a little-endian 16-bit length, a flag byte (0x80 stored, else compressed) and the
// body. A compressed body holds items under big-endian control words, one bit per item from
// the top: 0 a literal byte; 1 two bytes with a 12-bit offset and a length of 3 to 18, or with
// offset 0 two more bytes that give a run of 16 to 4111 equal bytes.
namespace formats {

inline constexpr qsizetype kContainerChunkInput = 32768;
inline constexpr qsizetype kContainerChunkMaxLength = kContainerChunkInput + 1;

// The file bytes of one chunk (flag and body); false for a malformed chunk: a back
// reference before the chunk's output or an item cut off by the chunk's end.
bool decodeContainerChunk(QByteArrayView AChunk, QByteArray& AOutput);

// The stored bytes of one file: every chunk compressed, or stored where compressing does
// not make it smaller.
QByteArray encodeContainerFile(QByteArrayView AData);

} // namespace formats
