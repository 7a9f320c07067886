#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Writes a file (making its folders) and, when given, sets its last-write time.
inline void makeFile(const QString& path, const QByteArray& content = QByteArray("x"),
                     const QDateTime& modified = QDateTime())
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    // Set the time after the content is on disk, or the final write would renew it.
    ASSERT_TRUE(file.flush());
    if (modified.isValid()) {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

inline QDateTime dayAt(int day, int hour = 12)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}
