/*
 * Wraps a chmlib handle for one compiled help file at a time. open resolves the name, checks that
 * it is a file and opens it, closing any previous file first. files collects the file's units
 * through a C enumeration callback. read resolves a normalized path, rejects oversized objects and
 * retrieves the whole object into a buffer.
 */
#include "platform/chm/ChmArchive.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <chm_lib.h>

namespace platform::chm {
namespace {

QByteArray chmObjectPath(const QString& path)
{
    QString normalized = path;
    // For example, "a\\b.htm" becomes "/a/b.htm", the form chmlib looks up.
    normalized.replace(u'\\', u'/');
    if (!normalized.startsWith(u'/'))
        normalized.prepend(u'/');
    return normalized.toUtf8();
}

int collectChmEntry(chmFile*, chmUnitInfo* unit, void* context)
{
    // The context is the list passed in by files(); returning CONTINUE makes chmlib visit every
    // matching unit.
    static_cast<QList<ChmEntry>*>(context)->append({QString::fromUtf8(unit->path), unit->length});
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

ChmArchive::~ChmArchive()
{
    close();
}

bool ChmArchive::open(const QString& fileName)
{
    // Reopening releases the earlier file, and a failed open leaves the archive closed.
    close();
    const QString resolved = fs::resolvePath(fs::toSlashes(fileName));
    if (!fs::isFile(resolved))
        return false;
    m_file = chm_open(QFile::encodeName(resolved).constData());
    if (m_file)
        m_fileName = resolved;
    return m_file != nullptr;
}

void ChmArchive::close()
{
    if (m_file)
        chm_close(m_file);
    m_file = nullptr;
    m_fileName.clear();
}

QList<ChmEntry> ChmArchive::files() const
{
    QList<ChmEntry> found;
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES,
                      collectChmEntry, &found);
    return found;
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const
{
    if (!m_file)
        return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file, chmObjectPath(path).constData(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > kLargestObject)
        return std::nullopt;
    QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
    const LONGUINT64 got =
        chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char*>(data.data()), 0, unit.length);
    // A short read gives nothing rather than partial data.
    if (got != unit.length)
        return std::nullopt;
    return data;
}

} // namespace platform::chm
