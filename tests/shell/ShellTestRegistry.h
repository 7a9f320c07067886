#pragma once

#include "platform/registry/Registry.h"
#include "tests/support/RegistrySeed.h"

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
        ASSERT_TRUE(
            CopyRegistrySeed(QStringLiteral(LINGROVE_TEST_DATA "/shell/registry/") + QLatin1String(seed),
                             platform::registry::registryFolder(), m_dir.path()));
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
