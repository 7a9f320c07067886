/*
 * Loads the bad_*.qemm native stream fixtures from the test data folder, sorted by file name, as
 * (name, bytes) pairs for tests that feed malformed streams to the reader.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <utility>

// The bad_*.qemm fixtures (tests/data/equation/native/make_bad_streams.py), by file name.
inline QList<std::pair<QString, QByteArray>> BadNativeStreams()
{
    const QDir folder(QStringLiteral(LINGROVE_TEST_DATA "/equation/native"));
    QList<std::pair<QString, QByteArray>> streams;
    for (const QString& name : folder.entryList({QStringLiteral("bad_*.qemm")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // A file that cannot be opened is silently left out of the list instead of failing a test.
        if (file.open(QIODevice::ReadOnly))
            streams.append({name, file.readAll()});
    }
    return streams;
}
