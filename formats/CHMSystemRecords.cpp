/*
 * Decodes the little-endian records of a help file: system entries, the window table, the
 * context-id table and topic paths. ChmBytes is a bounds-checked cursor that throws EReadError
 * past the end. readChmSystem catches that error and keeps the fields read before it. Windows and
 * context ids are read at fixed offsets and stop where the data ends. Their texts are offsets into
 * a strings block, read by chmStringAt.
 */
#include "formats/CHMSystemRecords.h"

#include "core/delphi/Exceptions.h"

#include <QtEndian>

namespace formats {
namespace {

// Codes of "#SYSTEM" entries.
enum ChmSystemCode : quint16
{
    chmContentsFile = 0,
    chmIndexFile = 1,
    chmDefaultTopic = 2,
    chmTitle = 3,
    chmLocale = 4,
    chmDefaultWindow = 5,
    chmCompiledFile = 6,
    chmCompilerTime = 10,
    chmDisplayFont = 16,
};

constexpr qsizetype kChmWindowsFirstEntry = 8;
constexpr qsizetype kChmWindowEntrySize = 196;
// The last field the reader takes ends here.
constexpr qsizetype kChmWindowFieldsEnd = 172;

// An entry is a 16-bit length and then that many bytes. Every NUL byte in them is removed.
QByteArray chmTextEntry(ChmBytes& bytes)
{
    QByteArray text = bytes.bytes(bytes.word());
    text.replace('\0', QByteArray());
    return text;
}

} // namespace

void ChmBytes::need(qsizetype count) const
{
    // Written as position > size - count, so a huge count cannot overflow. With size 10 and
    // position 9, need(2) throws because 9 > 8.
    if (count < 0 || m_position < 0 || m_position > m_data.size() - count)
        throw EReadError(QStringLiteral("Stream read error"));
}

quint16 ChmBytes::word()
{
    need(2);
    const quint16 value = qFromLittleEndian<quint16>(m_data.constData() + m_position);
    m_position += 2;
    return value;
}

quint32 ChmBytes::dword()
{
    need(4);
    const quint32 value = qFromLittleEndian<quint32>(m_data.constData() + m_position);
    m_position += 4;
    return value;
}

QByteArray ChmBytes::bytes(qsizetype count)
{
    need(count);
    const QByteArray run = m_data.mid(m_position, count);
    m_position += count;
    return run;
}

void ChmBytes::skip(qsizetype count)
{
    need(count);
    m_position += count;
}

// An offset outside the block gives empty text. Otherwise the text runs to the first NUL, or to
// the end when there is none.
QByteArray chmStringAt(const QByteArray& strings, qint64 offset)
{
    if (offset < 0 || offset >= strings.size())
        return {};
    const qsizetype end = strings.indexOf('\0', offset);
    return strings.mid(offset, end < 0 ? -1 : end - offset);
}

void readChmSystem(const QByteArray& system, ChmSystemData& data)
{
    ChmBytes bytes(system);
    try {
        // The first four bytes are skipped unread.
        bytes.dword();
        // The loop stops at the end of the data, or after an entry whose value in last is 0. That
        // value is the code itself, except for the locale and compiler-time entries, where it is
        // their length word.
        quint16 last = 0;
        do {
            const quint16 code = bytes.word();
            last = code;
            switch (code) {
            case chmContentsFile:
                data.baseHHC = chmTextEntry(bytes);
                break;
            case chmIndexFile:
                data.baseHHK = chmTextEntry(bytes);
                break;
            case chmDefaultTopic:
                data.defaultTopic = chmTextEntry(bytes);
                break;
            case chmTitle:
                data.title = chmTextEntry(bytes);
                break;
            case chmLocale:
                // The locale entry has a fixed layout after its length: the LCID, four flag
                // dwords, then 16 bytes skipped.
                last = bytes.word();
                data.lcid = bytes.dword();
                data.hasLocale = true;
                data.doubleByte = bytes.dword() != 0;
                data.fullTextSearch = bytes.dword() != 0;
                data.keywordLinks = bytes.dword() != 0;
                data.associativeLinks = bytes.dword() != 0;
                bytes.skip(16);
                break;
            case chmDefaultWindow:
                data.mainWindow = chmTextEntry(bytes);
                break;
            case chmCompilerTime:
                // Four bytes are skipped whatever the length word says.
                last = bytes.word();
                bytes.skip(4);
                break;
            case chmDisplayFont:
                data.displayFont = chmTextEntry(bytes);
                break;
            case chmCompiledFile:
            default:
                // Other entries are read by their length and dropped.
                chmTextEntry(bytes);
            }
        } while (last != 0 && bytes.position() < bytes.size());
    } catch (const EReadError&) {
    }
}

QList<ChmWindowEntry> readChmWindows(const QByteArray& windows, const QByteArray& strings)
{
    QList<ChmWindowEntry> entries;
    if (windows.size() < 4)
        return entries;
    const quint32 count = qFromLittleEndian<quint32>(windows.constData());
    for (quint32 index = 0; index < count; ++index) {
        // Entries are 196 bytes apart from offset 8. With 204 bytes there is one entry: index 1
        // starts at 204, and 204 + 172 passes the end.
        const qsizetype start = kChmWindowsFirstEntry + kChmWindowEntrySize * qsizetype(index);
        if (start + kChmWindowFieldsEnd > windows.size())
            break;
        // Field offsets count from the entry's start. Text fields hold offsets into strings, and
        // an offset outside it gives empty text.
        const auto field = [&](qsizetype offset) {
            return qFromLittleEndian<quint32>(windows.constData() + start + offset);
        };
        const auto text = [&](qsizetype offset) {
            return chmStringAt(strings, field(offset));
        };
        ChmWindowEntry entry;
        entry.name = text(8);
        entry.caption = text(20);
        entry.left = qint32(field(32));
        entry.top = qint32(field(36));
        entry.right = qint32(field(40));
        entry.bottom = qint32(field(44));
        entry.navigationWidth = qint32(field(76));
        entry.contentsFile = text(96);
        entry.indexFile = text(100);
        entry.homeFile = text(108);
        entry.buttons = field(112);
        entry.jump1Caption = text(156);
        entry.jump2Caption = text(160);
        entry.jump1Link = text(164);
        entry.jump2Link = text(168);
        entries.append(entry);
    }
    return entries;
}

QList<ChmContextId> readChmContextIds(const QByteArray& ivb, const QByteArray& strings)
{
    QList<ChmContextId> ids;
    if (ivb.size() < 4)
        return ids;
    // The header value is a byte size of 8-byte pairs, capped by the bytes present. A header of 24
    // with 16 bytes after it gives 2 pairs.
    const qint64 pairs = qMin<qint64>(qFromLittleEndian<quint32>(ivb.constData()) / 8, (ivb.size() - 4) / 8);
    for (qint64 pair = 0; pair < pairs; ++pair) {
        const char* at = ivb.constData() + 4 + 8 * pair;
        ids.append(
            {qFromLittleEndian<quint32>(at), chmStringAt(strings, qFromLittleEndian<quint32>(at + 4))});
    }
    return ids;
}

// "../a/b.htm" becomes "..\a\b.htm", then "a\b.htm". Every leading '.' and '\' is stripped, so
// ".x.htm" becomes "x.htm".
QByteArray chmTopicPath(QByteArray path)
{
    path.replace('/', '\\');
    qsizetype start = 0;
    while (start < path.size() && (path[start] == '.' || path[start] == '\\'))
        ++start;
    return path.mid(start);
}

} // namespace formats
