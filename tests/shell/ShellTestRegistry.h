#pragma once

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test with a registry of its own, filled from a seed folder of tests/data/shell/registry.
// "@DIR@" in a seed stands for the test's temporary folder, where files the seeds name can
// be made.
class ShellTestRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::registry::setRegistryFolder(m_dir.filePath(QStringLiteral("registry")));
    }
    void TearDown() override { platform::registry::setRegistryFolder(QString()); }

    void useSeed(const char* seed)
    {
        const QDir source(QStringLiteral(LINGROVE_TEST_DATA "/shell/registry/") + QLatin1String(seed));
        QDir().mkpath(platform::registry::registryFolder());
        for (const QString& name : source.entryList(QDir::Files)) {
            QFile in(source.filePath(name));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            QFile out(platform::registry::registryFolder() + u'/' + name);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(in.readAll().replace("@DIR@", QFile::encodeName(m_dir.path())));
        }
    }

    QString dirPath() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void makeFile(const QString& name) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_dir;
};
