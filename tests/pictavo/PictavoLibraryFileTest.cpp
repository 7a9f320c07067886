/*
 * Checks the built library file and the host program from outside by running shell tools and the
 * host itself, then comparing their standard output and exit codes. runCommand captures the output
 * through a pipe and turns the wait status into an exit code. The library file must export exactly
 * two functions, must not pull in Qt and must carry the expected SONAME. The host prints the
 * filter texts, or converts a snagx archive to a bitmap file.
 */
#include "PictavoLibrary.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace {

struct CommandResult
{
    std::string output;
    int exitCode = -1;
};

// The standard output and exit code of a shell command.
CommandResult runCommand(const std::string& command)
{
    // exitCode stays -1 when the pipe cannot be opened or the command did not exit normally.
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char chunk[4096];
    for (size_t read; (read = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        result.output.append(chunk, read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::string& path)
{
    // Single quotes make the shell pass a path with spaces as one argument.
    return "'" + path + "'";
}

} // namespace

// Only the two functions are exported; no C++ or helper symbol leaks out.
TEST(PictavoLibraryFile, ExportsExactlyGetGraphicFilterAndLoadGraphic)
{
    // nm prints each defined dynamic symbol as address, type and name. The loop reads these three
    // fields per line.
    const CommandResult nm = runCommand("nm -D --defined-only " + quoted(PICTAVO_LIBRARY));
    ASSERT_EQ(nm.exitCode, 0);
    std::set<std::string> defined;
    std::istringstream lines(nm.output);
    for (std::string address, type, name; lines >> address >> type >> name;) {
        // T marks a global symbol in the code section, so any exported data or weak symbol fails
        // here.
        EXPECT_EQ(type, "T") << name;
        defined.insert(name);
    }
    EXPECT_EQ(defined, (std::set<std::string>{"GetGraphicFilter", "LoadGraphic"}));
}

// A host must not inherit a Qt; the library answers to its SONAME.
TEST(PictavoLibraryFile, NeedsNoQtAndIsNamedLibpictavoSo1)
{
    const CommandResult ldd = runCommand("ldd " + quoted(PICTAVO_LIBRARY));
    ASSERT_EQ(ldd.exitCode, 0);
    EXPECT_EQ(ldd.output.find("libQt"), std::string::npos) << ldd.output;
    const CommandResult dynamic = runCommand("readelf -d " + quoted(PICTAVO_LIBRARY));
    EXPECT_NE(dynamic.output.find("Library soname: [libpictavo.so.1]"), std::string::npos) << dynamic.output;
}

TEST(PictavoHost, FilterPrintsTheEntryThenThePattern)
{
    const CommandResult host = runCommand(quoted(PICTAVO_HOST) + " --filter");
    EXPECT_EQ(host.exitCode, 0);
    EXPECT_EQ(host.output, "|Snagit Cross Platform File Format (*.snagx)|*.snagx\n*.snagx\n");
}

TEST(PictavoHost, WritesTheThumbnailAsAWindowsBitmapFile)
{
    const std::string bitmap = PictavoWorkPath("thumb_and_jpg.bmp");
    const CommandResult host = runCommand(quoted(PICTAVO_HOST) + " " +
                                          quoted(PictavoData("thumb_and_jpg.snagx")) + " " + quoted(bitmap));
    EXPECT_EQ(host.exitCode, 0);
    EXPECT_EQ(host.output, "3 x 2\n");
    const CommandResult file = runCommand("file -b " + quoted(bitmap));
    // rfind with position 0 succeeds only at the start, so this is a prefix check.
    EXPECT_EQ(file.output.rfind("PC bitmap, Windows 3.x format, 3 x 2 x 32", 0), 0u) << file.output;
    // The top row comes last; its middle pixel is the transparent one.
    const std::string bytes = ReadWholeFile(bitmap);
    // 14 bytes of file header, 40 of info header and 24 of pixels.
    ASSERT_EQ(bytes.size(), 14u + 40u + 24u);
    // Offset 14 + 40 starts the pixels. The extra 12 skips the stored bottom row of 3 pixels, 4
    // more moves to the middle pixel of the top row, and 3 reaches its alpha byte, which must be
    // 0.
    EXPECT_EQ(bytes[14 + 40 + 12 + 4 + 3], '\0');
    // The first pixel of the top row keeps an alpha of 0xFF.
    EXPECT_EQ(bytes[14 + 40 + 12 + 3], '\xFF');
}

TEST(PictavoHost, PrintsNothingLoadedAndFailsForAFolderOnlyArchive)
{
    const CommandResult host =
        runCommand(quoted(PICTAVO_HOST) + " " + quoted(PictavoData("folder_only.snagx")) + " " +
                   quoted(PictavoWorkPath("none.bmp")));
    // An archive holding only a folder gives the host nothing to convert, so it prints a notice
    // and exits with 1.
    EXPECT_EQ(host.exitCode, 1);
    EXPECT_EQ(host.output, "nothing loaded\n");
}
