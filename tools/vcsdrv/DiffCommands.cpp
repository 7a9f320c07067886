/*
 * Backs the "diff" and "hash" commands. engineRows hashes each file's lines, runs TDiff on the two
 * hash arrays, and turns each comparison record into a DiffRow with 1-based line numbers.
 * PrintDiffRows prints those rows and then the count of each kind. RunHash hashes a whole file,
 * or, with --from, hashes an exclusively opened stream from a byte offset and reports where the
 * stream ended.
 */
#include "tools/vcsdrv/Command.h"

#include "core/QZCRC32.h"
#include "core/QZFileHash.h"
#include "core/delphi/FileStream.h"
#include "vcs/QZDiff.h"
#include "vcs/QZDiffLines.h"

#include <vector>

namespace {

// One row of a comparison: its kind and the 1-based line of each side, 0 where it has none.
// The engine's records, lines compared without regard to letter case, tabs and spaces.
std::vector<DiffRow> engineRows(const QString& AFileName1, const QString& AFileName2)
{
    const std::vector<quint32> hashes1 = ReadDiffLineHashes(AFileName1, true, true);
    const std::vector<quint32> hashes2 = ReadDiffLineHashes(AFileName2, true, true);
    std::vector<DiffRow> rows;
    // An empty side compares nothing.
    if (hashes1.empty() || hashes2.empty())
        return rows;
    TDiff diff;
    // If Execute fails, an empty list is returned and only zero counts get printed.
    if (!diff.Execute(hashes1.data(), hashes2.data(), int(hashes1.size()), int(hashes2.size())))
        return rows;
    for (int i = 0; i < diff.Count(); ++i) {
        const TCompareRec rec = diff.Compares(i);
        // A side with no line gets 0: an add record with oldIndex2 4 becomes {ckAdd, 0, 5},
        // printed "+ - 5".
        rows.push_back({rec.Kind, rec.Kind == TChangeKind::ckAdd ? 0 : rec.oldIndex1 + 1,
                        rec.Kind == TChangeKind::ckDelete ? 0 : rec.oldIndex2 + 1});
    }
    return rows;
}

int RunDiff(const QStringList& AArguments, QTextStream& out, QTextStream& err)
{
    QStringList files = AArguments;
    // "--window" may appear anywhere, and every copy is removed before the two file names are
    // checked.
    const bool window = files.removeAll(QStringLiteral("--window")) > 0;
    if (files.size() != 2) {
        err << "usage: vcsdrv diff [--window] A B\n";
        return 2;
    }
    if (window)
        return RunDiffWindow(files[0], files[1], out, err);
    try {
        // Read errors show up as EStreamError and end the command with 1.
        PrintDiffRows(engineRows(files[0], files[1]), out);
    } catch (const EStreamError& e) {
        err << "vcsdrv: " << e.Message() << '\n';
        return 1;
    }
    return 0;
}

// The stream forms hash from the stream's position on.
QString hashFrom(const QString& AKind, delphi::TStream& AStream)
{
    // The MD5 comes back as base64, so for "md5" it is decoded and rewritten as hex, which matches
    // the whole-file "md5" output.
    if (AKind == QLatin1String("md5"))
        return QString::fromLatin1(QByteArray::fromBase64(MD5StreamAsBase64(AStream).toLatin1()).toHex());
    if (AKind == QLatin1String("md5-base64"))
        return MD5StreamAsBase64(AStream);
    // Only "crc32" reaches this point, because RunHash accepts just the three kinds.
    return CRC32StreamAsHex(AStream);
}

int RunHash(const QStringList& AArguments, QTextStream& out, QTextStream& err)
{
    QStringList arguments = AArguments;
    const QString from = TakeOption(arguments, QStringLiteral("--from"));
    const QStringList kinds{QStringLiteral("md5"), QStringLiteral("md5-base64"), QStringLiteral("crc32")};
    if (arguments.size() != 2 || !kinds.contains(arguments[0])) {
        err << "usage: vcsdrv hash md5|md5-base64|crc32 FILE [--from N]\n";
        return 2;
    }
    const QString& kind = arguments[0];
    const QString& fileName = arguments[1];
    try {
        // With no --from, whole-file functions are used and no stream position is printed.
        if (from.isNull()) {
            if (kind == QLatin1String("crc32")) {
                const QString crc = CRC32FileAsHex(fileName);
                // An empty CRC text means the file could not be read.
                if (crc.isEmpty()) {
                    err << "vcsdrv: " << fileName << " cannot be read\n";
                    return 1;
                }
                out << crc << '\n';
            } else if (kind == QLatin1String("md5"))
                out << MD5FileBytes(fileName).toHex() << '\n';
            else
                out << MD5FileBytes(fileName).toBase64() << '\n';
            return 0;
        }
        delphi::TFileStream stream(fileName, delphi::fmOpenRead | delphi::fmShareExclusive);
        // toLongLong gives 0 for text that is not a number, so the hash then covers the whole
        // file.
        stream.SetPosition(from.toLongLong());
        out << hashFrom(kind, stream) << '\n';
        // The stream's position after hashing shows how far the hash read.
        out << "position " << stream.Position() << '\n';
    } catch (const EStreamError& e) {
        err << "vcsdrv: " << e.Message() << '\n';
        return 1;
    }
    return 0;
}

const Command kDiffCommands[] = {
    {"diff", "[--window] A B", 2, 3, RunDiff},
    {"hash", "md5|md5-base64|crc32 FILE [--from N]", 2, 4, RunHash},
};

} // namespace

void PrintDiffRows(const std::vector<DiffRow>& ARows, QTextStream& out)
{
    const auto line = [](int ALine) {
        return ALine ? QString::number(ALine) : QStringLiteral("-");
    };
    // Both the counts and the character table are indexed by the kind's value, so ckNone, ckAdd,
    // ckDelete and ckModify must be 0 to 3 in that order, matching "=+-~".
    int counts[4] = {};
    for (const DiffRow& row : ARows) {
        const int kind = int(row.kind);
        out << "=+-~"[kind] << ' ' << line(row.line1) << ' ' << line(row.line2) << '\n';
        ++counts[kind];
    }
    out << "Matches: " << counts[int(TChangeKind::ckNone)]
        << " Modifies: " << counts[int(TChangeKind::ckModify)] << " Adds: " << counts[int(TChangeKind::ckAdd)]
        << " Deletes: " << counts[int(TChangeKind::ckDelete)] << '\n';
}

std::span<const Command> DiffCommands()
{
    return kDiffCommands;
}
