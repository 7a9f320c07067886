#pragma once

#include "vcs/QZSCCProject.h"
#include "vcs/QZSCCProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A local folder and a server folder for the test provider, the provider loaded at the
// interface version of the server's state.
class SccTestProject : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("QZTESTSCC_SERVER"); }

    QString Local() const { return m_dir.path() + QStringLiteral("/local"); }
    QString Server() const { return m_dir.path() + QStringLiteral("/server"); }
    QString Outside() const { return m_dir.path(); }

    static void Write(const QString& path, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(data);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteState(const QByteArray& json) { Write(Server() + QStringLiteral("/state.json"), json); }
    // The lines of calls.log, starting with the export given (all when empty).
    QStringList Calls(const QString& AExport = QString()) const
    {
        QStringList lines;
        for (const QString& line :
             QString::fromUtf8(Read(Server() + QStringLiteral("/calls.log"))).split(u'\n')) {
            if (!line.isEmpty() && (AExport.isEmpty() || line.startsWith(AExport + u' ')))
                lines << line;
        }
        return lines;
    }
    void ClearCalls() { QFile::remove(Server() + QStringLiteral("/calls.log")); }

    // Loads the provider (the version comes from the server's state) and opens the project.
    TQZSCCProject& Open(const QString& AProviderName = QStringLiteral("QZ Test SCC"))
    {
        QDir().mkpath(Local());
        QDir().mkpath(Server());
        qputenv("QZTESTSCC_SERVER", QFile::encodeName(Server()));
        provider = std::make_unique<TQZSCCProvider>(AProviderName, QStringLiteral(QZTESTSCC), 0,
                                                    QStringLiteral("tester"));
        TQZSCCProject* project = provider->AddProject(Local());
        EXPECT_TRUE(
            project->OpenProject(Server(), QStringLiteral("proj"), QStringLiteral("tester"), QString()))
            << project->LastError().toStdString();
        return *project;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TQZSCCProvider> provider;
};
