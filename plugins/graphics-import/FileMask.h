#pragma once

#include <string_view>

namespace pictavo {

// Whether a file name matches a mask with '*' (any run of characters) and '?' (one
// character), letters compared without regard to ASCII case.
bool MatchesFileMask(std::string_view fileName, std::string_view mask);

// A stored archive name cut after its last '/' or '\': an entry whose name holds either lies
// in a folder (a folder entry's own file name is empty).
struct StoredName
{
    bool inFolder = false;
    std::string_view fileName;
};
StoredName SplitStoredName(std::string_view storedName);

// Whether the extension of a file name (from its last '.' after the last '/') is ".snagx",
// compared without regard to ASCII case.
bool HasSnagxExtension(std::string_view fileName);

} // namespace pictavo
