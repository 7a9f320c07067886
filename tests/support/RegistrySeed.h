#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Fills a registry folder from a seed folder of stored registry files, with every "@DIR@" in
// them standing for AHome; false when a file cannot be copied.
inline bool CopyRegistrySeed(const QString& ASeedFolder, const QString& ARegistryFolder, const QString& AHome)
{
    const QDir seed(ASeedFolder);
    QDir().mkpath(ARegistryFolder);
    for (const QString& name : seed.entryList(QDir::Files)) {
        QFile in(seed.filePath(name));
        QFile out(ARegistryFolder + u'/' + name);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        out.write(in.readAll().replace("@DIR@", QFile::encodeName(AHome)));
    }
    return true;
}
