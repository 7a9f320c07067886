/*
 * Gives each test a temporary folder for word-list files, removed with the object, and reads or
 * writes whole files in it by name.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary folder for word-list files.
class TWordListFolder
{
public:
    bool isValid() const { return FDir.isValid(); }
    QString path() const { return FDir.path(); }
    QString path(const QString& AName) const { return FDir.filePath(AName); }
    void write(const QString& AName, const QByteArray& AContent) const
    {
        QFile file(path(AName));
        // A failing ASSERT here leaves only this helper, not the calling test, as gtest does for
        // void helpers.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
    }
    QByteArray read(const QString& AName) const
    {
        QFile file(path(AName));
        // A file that cannot be opened reads as empty bytes instead of failing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir FDir;
};
