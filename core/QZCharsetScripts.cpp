/*
 * Maps a writing-system number to its scripts by scanning a fixed table and keeping the table's
 * row order. A number with no rows, such as one that is not listed, yields an empty list.
 */
#include "core/QZCharsetScripts.h"

#include <array>

namespace {

struct TWritingSystemScript
{
    int WritingSystem;
    const char* Name;
    int Charset;
};

// Writing-system numbers of QFontDatabase: Latin 1, Greek 2, Cyrillic 3, Hebrew 5, Arabic 6,
// Thai 19, simplified Chinese 25, traditional Chinese 26, Japanese 27, Korean 28,
// Vietnamese 29, Symbol 30.
constexpr std::array<TWritingSystemScript, 15> kScripts = {{
    {1, "Western", 0},
    {1, "Central European", 238},
    {1, "Baltic", 186},
    {1, "Turkish", 162},
    {2, "Greek", 161},
    {3, "Cyrillic", 204},
    {5, "Hebrew", 177},
    {6, "Arabic", 178},
    {19, "Thai", 222},
    {25, "CHINESE_GB2312", 134},
    {26, "CHINESE_BIG5", 136},
    {27, "Japanese", 128},
    {28, "Hangul", 129},
    {29, "Vietnamese", 163},
    {30, "Symbol", 2},
}};

} // namespace

QList<TQZCharsetScript> WritingSystemScripts(int AWritingSystem)
{
    QList<TQZCharsetScript> scripts;
    // Several rows can share one writing system, and each match is appended: writing system 1
    // yields four scripts, with Western first.
    for (const TWritingSystemScript& entry : kScripts) {
        if (entry.WritingSystem == AWritingSystem)
            scripts.append({QString::fromLatin1(entry.Name), entry.Charset});
    }
    return scripts;
}
