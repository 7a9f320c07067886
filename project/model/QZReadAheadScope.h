#pragma once

#include <functional>

// While it lives, the store serves reads of the files it was made for from what it read
// ahead of them; the reads that follow come in the order the files were named.
class TQZReadAheadScope
{
public:
    explicit TQZReadAheadScope(std::function<void()> AEnd) : FEnd(std::move(AEnd)) {}
    ~TQZReadAheadScope() { FEnd(); }
    TQZReadAheadScope(const TQZReadAheadScope&) = delete;
    TQZReadAheadScope& operator=(const TQZReadAheadScope&) = delete;

private:
    std::function<void()> FEnd;
};
