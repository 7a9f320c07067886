/*
 * Walks the listing blocks of a CHM keyword tree and reports each keyword with the topic paths it
 * names. A ChmBytes cursor reads the tree in sequence. Each topic number is resolved in three
 * steps: topic record, URL table entry, and URL string, where any offset outside its table drops
 * that topic. A read past the end of the tree raises EReadError. The walk catches it and ends
 * quietly, so callbacks already made stand.
 */
#include "formats/CHMKeywordTree.h"

#include "core/delphi/Exceptions.h"
#include "formats/CHMSystemRecords.h"

#include <QtEndian>
#include <optional>

namespace formats {
namespace {

// The offset in the tree data of the 32-bit index of the last listing block.
constexpr qsizetype kChmLastListingBlock = 26;
constexpr qsizetype kChmFirstBlock = 76;
// Block n starts at 76 + 2048 × n; block 1, for example, starts at 2124.
constexpr qsizetype kChmBlockSize = 2048;

QString chmKeyword(ChmBytes& bytes)
{
    QString keyword;
    // A keyword is a run of UTF-16 units ending at a zero unit, which is consumed but not
    // appended.
    for (quint16 unit = bytes.word(); unit != 0; unit = bytes.word())
        keyword.append(QChar(unit));
    return keyword;
}

// The 32-bit value at an offset, when it lies wholly inside the data.
std::optional<quint32> chmDwordInside(const QByteArray& data, qint64 offset)
{
    // The four bytes must fit completely: with a size of 20, offset 16 is read and offset 17 is
    // refused.
    if (offset < 0 || offset + 4 > data.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

std::optional<QByteArray> chmTopicOf(const ChmKeywordTables& tables, quint32 topic)
{
    // Topic records are 16 bytes long and hold the URL-table offset at +8, so topic 3 is read at
    // offset 56.
    const std::optional<quint32> url = chmDwordInside(tables.topics, 16 * qint64(topic) + 8);
    if (!url)
        return std::nullopt;
    // The URL-table entry holds, at +8, the offset of the string. The string itself is then read 8
    // bytes past that offset.
    const std::optional<quint32> text = chmDwordInside(tables.urlTable, qint64(*url) + 8);
    if (!text)
        return std::nullopt;
    return chmStringAt(tables.urlStrings, qint64(*text) + 8);
}

} // namespace

void readChmKeywordTree(const ChmKeywordTables& tables,
                        const std::function<void(const QString& keyword, const QByteArray& path)>& found)
{
    try {
        ChmBytes bytes(tables.tree, kChmLastListingBlock);
        const qint32 lastBlock = qint32(bytes.dword());
        bytes.seek(kChmFirstBlock);
        // The loop reads blocks 0 through lastBlock. A header value that is negative as qint32
        // reads no blocks.
        for (qint64 block = 0; block <= qint64(lastBlock); ++block) {
            bytes.word();
            const quint16 entries = bytes.word();
            bytes.dword();
            const qint32 next = qint32(bytes.dword());
            for (quint16 entry = 0; entry < entries; ++entry) {
                const QString keyword = chmKeyword(bytes);
                // A nonzero flag marks a see-also entry; its topics are not reported.
                const bool seeAlso = bytes.word() != 0;
                bytes.word();
                bytes.skip(8);
                const quint32 topics = bytes.dword();
                for (quint32 index = 0; index < topics; ++index) {
                    const quint32 topic = bytes.dword();
                    // See-also topic numbers are still read, so that the cursor reaches the next
                    // entry.
                    if (seeAlso)
                        continue;
                    if (const std::optional<QByteArray> path = chmTopicOf(tables, topic))
                        found(keyword, chmTopicPath(*path));
                }
                bytes.skip(8);
            }
            // The next block is found from the block size, not from the cursor, so unread bytes at
            // the end of a block are skipped.
            const qint64 following = kChmFirstBlock + kChmBlockSize * (block + 1);
            // A negative successor, or a next start at or past the end of the data, ends the walk.
            if (next < 0 || following >= bytes.size())
                break;
            bytes.seek(following);
        }
    } catch (const EReadError&) {
    }
}

} // namespace formats
