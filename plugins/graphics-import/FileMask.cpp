/*
 * Wildcard matching that ignores ASCII case, plus the archive-name helpers used to pick entries. A
 * stored name holding either '/' or '\' counts as lying in a folder.
 */
#include "FileMask.h"

namespace pictavo {

namespace {

char foldAsciiCase(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

bool MatchesFileMask(std::string_view fileName, std::string_view mask)
{
    // Greedy match with one back-track point: the last '*' seen takes one more character
    // whenever the rest fails, which is linear enough for masks of a few characters.
    size_t name = 0;
    size_t pattern = 0;
    size_t starPattern = std::string_view::npos;
    size_t starName = 0;
    while (name < fileName.size()) {
        // After a mismatch, the last '*' takes one more name character and matching restarts just
        // after it. For "*.png" against "a.png", the '*' first takes nothing and fails at 'a',
        // then takes 'a', and the rest matches.
        if (pattern < mask.size() && mask[pattern] == '*') {
            starPattern = pattern++;
            starName = name;
        } else if (pattern < mask.size() &&
                   (mask[pattern] == '?' || foldAsciiCase(mask[pattern]) == foldAsciiCase(fileName[name]))) {
            ++pattern;
            ++name;
        } else if (starPattern != std::string_view::npos) {
            pattern = starPattern + 1;
            name = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder, so "thumb*" matches "thumb".
    while (pattern < mask.size() && mask[pattern] == '*')
        ++pattern;
    return pattern == mask.size();
}

StoredName SplitStoredName(std::string_view storedName)
{
    size_t cut = storedName.size();
    // Scans back to the last separator. cut stays 0 for a root name, giving inFolder false and the
    // whole name; "dir/" gives inFolder true with an empty file name.
    while (cut > 0 && !isSeparator(storedName[cut - 1]))
        --cut;
    return {cut > 0, storedName.substr(cut)};
}

bool HasSnagxExtension(std::string_view fileName)
{
    const size_t slash = fileName.rfind('/');
    const size_t dot = fileName.rfind('.');
    // A dot before the last '/' belongs to a folder name, so "a.snagx/b" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return false;
    const std::string_view extension = fileName.substr(dot);
    constexpr std::string_view snagx = ".snagx";
    if (extension.size() != snagx.size())
        return false;
    for (size_t i = 0; i < snagx.size(); ++i) {
        if (foldAsciiCase(extension[i]) != snagx[i])
            return false;
    }
    return true;
}

} // namespace pictavo
