/*
 * Exercises the reading of vistrel packages into a TPicture preview and a TStringList of settings
 * and slides, either from a file path or from a memory stream that holds the file's bytes. The
 * list gets name=value lines followed by a SLIDECOUNT line, and its slide lines carry objects that
 * FreeVistrelSlides releases. A failed read must leave an already loaded picture untouched.
 */
#include "topic/QZVistrel.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "gfx/TPicture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Package(const char* name)
{
    // The macro must expand to a string literal, because it is joined to the fixed folder by
    // literal concatenation.
    return QStringLiteral(LINGROVE_TEST_DATA "/topic/vistrel/") + QLatin1String(name);
}

TEST(QZVistrel, ReadsThePreviewSettingsAndSlidesUpToTheFirstGap)
{
    TPicture picture;
    delphi::TStringList list;
    ASSERT_TRUE(ReadVistrelPackageFile(Package("slides_1_3_5.vistrel"), &picture, &list, true));
    // The JPEG wins over the PNG beside it.
    EXPECT_EQ(picture.Width(), 1);
    EXPECT_EQ(list.Strings(0), QStringLiteral("version=2.1"));
    EXPECT_EQ(list.Values(QStringLiteral("title")), QString::fromUtf8("Caf\u00e9 tour"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("loop")), -1);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("description")), -1);
    EXPECT_EQ(list.Strings(list.Count() - 1), QStringLiteral("SLIDECOUNT=3"));
    EXPECT_NE(list.Objects(list.IndexOf(QStringLiteral("SLIDE3"))), nullptr);
    // SLIDE lines carry objects, so the list goes to FreeVistrelSlides before it leaves scope.
    FreeVistrelSlides(list);
}

TEST(QZVistrel, APngOnlyPackageFromAStream)
{
    QFile file(Package("png_only.vistrel"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    delphi::TMemoryStream stream(file.readAll());
    TPicture picture;
    delphi::TStringList list;
    ASSERT_TRUE(ReadVistrelPackageStream(stream, &picture, &list, true));
    EXPECT_EQ(picture.Width(), 3);
    // A package without slides still gets its count line, ending in CRLF.
    EXPECT_EQ(list.Text(), QStringLiteral("SLIDECOUNT=0\r\n"));
}

TEST(QZVistrel, FailuresLeaveThePictureAsItWas)
{
    QFile earlier(QStringLiteral(LINGROVE_TEST_DATA "/topic/html/img/a.png"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    for (const char* name : {"not_a_package.vistrel", "oversized.vistrel", "missing.vistrel"}) {
        TPicture picture;
        // Each round loads the same 200-pixel-wide PNG, and seek(0) rewinds the file for the next
        // readAll.
        ASSERT_TRUE(picture.LoadBitmapFromData(earlier.readAll()));
        earlier.seek(0);
        // A null list is passed, so the reader has to cope with having no list to fill.
        EXPECT_FALSE(ReadVistrelPackageFile(Package(name), &picture, nullptr, false)) << name;
        EXPECT_EQ(picture.Width(), 200) << name;
    }
}

} // namespace
