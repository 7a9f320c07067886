#include "platform/help/ChmFile.h"

#include <QtEndian>

namespace platform::help {
namespace {

// The record of the system file that names the default topic.
constexpr quint16 kDefaultTopicRecord = 2;

bool isPage(const QString& path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html"));
}

} // namespace

QStringList ChmFile::pages() const
{
    QStringList found;
    for (const chm::ChmEntry& entry : m_archive.files()) {
        if (isPage(entry.path))
            found.append(entry.path);
    }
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
