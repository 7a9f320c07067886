#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <memory>
#include <vector>

// The writer's output in pieces of fixed size, joined once at the end: growing one
// buffer would copy what was written, and a buffer of the final size is not known
// in advance.
class TQZXMLOutput
{
public:
    // Where the next Size bytes go; they count as written until Rewind.
    char* Room(qsizetype Size)
    {
        if (fEnd - fAt < Size)
            NextChunk(Size);
        char* at = fAt;
        fAt += Size;
        return at;
    }
    // Writing after the last Room stopped at End: the rest of that room is not written.
    void Rewind(char* End) { fAt = End; }
    // UTF-16 units of the bytes written since the last call.
    int CountNewUnits();
    // Everything written in one array; the output is empty again.
    QByteArray Take();
    void Clear();

private:
    struct TChunk
    {
        std::unique_ptr<char[]> Data;
        qsizetype Size = 0;
    };
    void NextChunk(qsizetype Size);

    // The chunks before the one written to.
    std::vector<TChunk> fFull;
    std::unique_ptr<char[]> fCurrent;
    char* fAt = nullptr;
    char* fEnd = nullptr;
    // CountNewUnits has counted the full chunks before this one and the current up to fCountedTo.
    size_t fCountedChunks = 0;
    const char* fCountedTo = nullptr;
};
