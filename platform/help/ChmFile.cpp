#include "platform/help/ChmFile.h"

#include "platform/fs/FileSystem.h"

#include <QtEndian>
#include <chm_lib.h>

namespace platform::help {
namespace {

// No page, picture or style sheet comes near this; a larger length is a damaged file.
constexpr quint64 kLargestObject = 64 * 1024 * 1024;
// The record of the system file that names the default topic.
constexpr quint16 kDefaultTopicRecord = 2;

QByteArray objectPath(const QString& path)
{
    QString normalized = path;
    normalized.replace(u'\\', u'/');
    if (!normalized.startsWith(u'/'))
        normalized.prepend(u'/');
    return normalized.toUtf8();
}

bool isPage(const QString& path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html"));
}

int collectPage(chmFile*, chmUnitInfo* unit, void* context)
{
    const QString path = QString::fromUtf8(unit->path);
    if (isPage(path))
        static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

ChmFile::~ChmFile()
{
    close();
}

bool ChmFile::open(const QString& fileName)
{
    close();
    const QString resolved = fs::resolvePath(fs::toSlashes(fileName));
    if (!fs::isFile(resolved))
        return false;
    m_file = chm_open(QFile::encodeName(resolved).constData());
    if (m_file)
        m_fileName = resolved;
    return m_file != nullptr;
}

void ChmFile::close()
{
    if (m_file)
        chm_close(m_file);
    m_file = nullptr;
    m_fileName.clear();
}

std::optional<QByteArray> ChmFile::read(const QString& path) const
{
    if (!m_file)
        return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file, objectPath(path).constData(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > kLargestObject)
        return std::nullopt;
    QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
    const LONGUINT64 got =
        chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char*>(data.data()), 0, unit.length);
    if (got != unit.length)
        return std::nullopt;
    return data;
}

QStringList ChmFile::pages() const
{
    QStringList found;
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPage, &found);
    return found;
}

QString ChmFile::defaultTopic() const
{
    // The system file: a version word, then records of a 16-bit code, a 16-bit length and
    // that many bytes.
    if (const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"))) {
        qsizetype at = 4;
        while (at + 4 <= system->size()) {
            const quint16 code = qFromLittleEndian<quint16>(system->constData() + at);
            const quint16 length = qFromLittleEndian<quint16>(system->constData() + at + 2);
            at += 4;
            if (at + length > system->size())
                break;
            if (code == kDefaultTopicRecord) {
                QByteArray topic = system->mid(at, length);
                if (const qsizetype end = topic.indexOf('\0'); end >= 0)
                    topic.truncate(end);
                const QString name = QString::fromUtf8(topic);
                if (!name.isEmpty())
                    return name.startsWith(u'/') ? name : u'/' + name;
            }
            at += length;
        }
    }
    const QStringList all = pages();
    return all.isEmpty() ? QString() : all.front();
}

} // namespace platform::help
