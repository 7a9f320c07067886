#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>

// The writer's output in one buffer that grows as it fills and is handed over as it
// stands: growing it seldom moves what was written, where joining pieces at the end
// would copy all of it.
class TQZXMLOutput
{
public:
    // Where the next Size bytes go; they count as written until Rewind.
    char* Room(qsizetype Size)
    {
        if (fEnd - fAt < Size)
            Grow(Size);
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
    // Empties the output; the size of the last one taken stays as the next one's first room.
    void Clear();
    // The next output is likely about Size bytes, as the topic just read was.
    void ExpectSize(qsizetype Size) { fExpected = std::max<qsizetype>(Size, 0); }

private:
    void Grow(qsizetype Size);
    qsizetype Written() const { return fAt - fBuffer.constData(); }

    // Its size is the room: the bytes up to fAt are written.
    QByteArray fBuffer;
    char* fAt = nullptr;
    char* fEnd = nullptr;
    // CountNewUnits has counted the bytes before this offset.
    qsizetype fCountedTo = 0;
    // A topic is mostly written at about the size it was read or last written: starting
    // with that room saves moving the output at every doubling.
    qsizetype fExpected = 0;
};
