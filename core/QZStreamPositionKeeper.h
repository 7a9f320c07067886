#pragma once

#include "core/delphi/Stream.h"

// Puts a stream back where it stood when the keeper was made, on every way out.
class TQZStreamPositionKeeper
{
public:
    explicit TQZStreamPositionKeeper(delphi::TStream& AStream)
        : FStream(AStream), FPosition(AStream.Position())
    {}
    ~TQZStreamPositionKeeper() { FStream.SetPosition(FPosition); }
    TQZStreamPositionKeeper(const TQZStreamPositionKeeper&) = delete;
    TQZStreamPositionKeeper& operator=(const TQZStreamPositionKeeper&) = delete;

private:
    delphi::TStream& FStream;
    qint64 FPosition;
};
