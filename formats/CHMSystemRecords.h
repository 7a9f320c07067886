#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The byte layouts of a compiled help file's system files: "#SYSTEM", "#WINDOWS", "#IVB"
// and the strings table "#STRINGS" they point into. All integers are little-endian.
namespace formats {

// Reads integers and runs of bytes in order; reading past the end raises EReadError.
class ChmBytes
{
public:
    explicit ChmBytes(const QByteArray& data, qsizetype position = 0) : m_data(data), m_position(position) {}

    quint16 word();
    quint32 dword();
    QByteArray bytes(qsizetype count);
    void skip(qsizetype count);
    qsizetype position() const { return m_position; }
    void seek(qsizetype position) { m_position = position; }
    qsizetype size() const { return m_data.size(); }

private:
    void need(qsizetype count) const;

    const QByteArray& m_data;
    qsizetype m_position;
};

// The 8-bit text at an offset of the strings table, up to a zero byte or the table's end;
// empty for an offset outside the table.
QByteArray chmStringAt(const QByteArray& strings, qint64 offset);

// What "#SYSTEM" holds. Reading ends at the entry with code 0, at the end of the data or at
// the first entry that does not fit; what was read before stays.
struct ChmSystemData
{
    QByteArray baseHHC;
    QByteArray baseHHK;
    QByteArray defaultTopic;
    QByteArray title;
    QByteArray mainWindow;
    QByteArray displayFont;
    bool hasLocale = false;
    quint32 lcid = 0;
    bool doubleByte = false;
    bool fullTextSearch = false;
    bool keywordLinks = false;
    bool associativeLinks = false;
};
void readChmSystem(const QByteArray& system, ChmSystemData& data);

// One "#WINDOWS" entry with its strings resolved.
struct ChmWindowEntry
{
    QByteArray name;
    QByteArray caption;
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    qint32 navigationWidth = 0;
    quint32 buttons = 0;
    QByteArray contentsFile;
    QByteArray indexFile;
    QByteArray homeFile;
    QByteArray jump1Caption;
    QByteArray jump2Caption;
    QByteArray jump1Link;
    QByteArray jump2Link;
};
// The entries the count names, as far as they lie inside the data.
QList<ChmWindowEntry> readChmWindows(const QByteArray& windows, const QByteArray& strings);

struct ChmContextId
{
    quint32 id = 0;
    QByteArray path;
};
// The pairs that "#IVB"'s byte count names, as far as they lie inside the data; paths as
// stored.
QList<ChmContextId> readChmContextIds(const QByteArray& ivb, const QByteArray& strings);

// A stored topic path as the reader lists it: "/" becomes "\", leading "." and "\" go.
QByteArray chmTopicPath(QByteArray path);

} // namespace formats
