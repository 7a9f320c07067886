/*
 * Checks version information read from the running program: it must have a four-part numeric file
 * version that matches the product version. An empty name or the program's own path returns the
 * running program's values, while another or missing file yields an empty string for every version
 * field.
 */
#include "core/QZVersionInfo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(QZVersionInfo, RunningProgramHasTheBuildsStringsWithFourVersionNumbers)
{
    const TVersionInfo info = TVersionInfo::Create();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(info.FileVersion())
                    .hasMatch())
        << info.FileVersion().toStdString();
    EXPECT_EQ(info.ProductVersion(), info.FileVersion());
    EXPECT_EQ(info.ProductName(), QStringLiteral("lingrove"));
    EXPECT_EQ(TVersionInfo::VersionTypeName(vtLegalTradeMark), QStringLiteral("LegalTradeMark"));
}

TEST(QZVersionInfo, OwnFileGivesTheSameAndAnyOtherFileTenEmptyStrings)
{
    const TVersionInfo running = TVersionInfo::Create();
    const struct
    {
        QString fileName;
        bool own;
    } cases[] = {
        {QString(), true},
        {QCoreApplication::applicationFilePath(), true},
        {QStringLiteral("/bin/ls"), false},
        {QStringLiteral("/no/such/program"), false},
    };
    for (const auto& c : cases) {
        const TVersionInfo info = TVersionInfo::CreateFromFile(c.fileName);
        // Every version type from 0 up to QZVersionTypeCount is compared, so a newly added field
        // is covered too.
        for (int type = 0; type < QZVersionTypeCount; ++type) {
            const auto versionType = TVersionType(type);
            EXPECT_EQ(info.GetVersionInfo(versionType),
                      c.own ? running.GetVersionInfo(versionType) : QString())
                << c.fileName.toStdString() << ' ' << type;
        }
    }
}
