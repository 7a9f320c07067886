/*
 * Checks how TQZDataImageList maps names to image indexes: a ";"-joined name registers aliases of
 * one entry, lookups ignore case, a known name reuses its index instead of adding, and unknown
 * names, bad indexes or null images answer -1 or an empty string.
 */
#include "gfx/TQZDataImageList.h"

#include <gtest/gtest.h>

namespace {

// 16x16 to match the lists built below; the colour lets a pixel check tell which source image was
// stored.
QImage filled(const QColor& color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(TQZDataImageList, NamesJoinedBySemicolonShareOneImage)
{
    TQZDataImageList list(16, 16);
    const int first = list.RegisterAlphaImage(QStringLiteral("a;b"), filled(Qt::red));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("B")), first);
    EXPECT_EQ(list.RegisterAlphaImage(QStringLiteral("a"), filled(Qt::blue)), first);
    EXPECT_EQ(list.Count(), 1);
    // Of the aliases, the first one ("a") is the name reported for the index.
    EXPECT_EQ(list.NameOfIndex(first), QStringLiteral("a"));
}

TEST(TQZDataImageList, UnknownNamesAndImagesAnswerNothing)
{
    TQZDataImageList list(16, 16);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("missing")), -1);
    EXPECT_EQ(list.NameOfIndex(0), QString());
    EXPECT_EQ(list.RegisterAlphaImage(QStringLiteral("none"), QImage()), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TQZDataImageList, ImagesOfAnotherListAreCopied)
{
    TCustomImageList source(16, 16);
    source.Add(filled(Qt::red));
    source.Add(filled(Qt::green));
    TQZDataImageList list(16, 16);
    const int index = list.RegisterImageListImage(QStringLiteral("go"), source, 1);
    EXPECT_EQ(list.Image(index).pixel(0, 0), qRgb(0, 255, 0));
    // "GO" matches "go" ignoring case, so the existing index comes back even though a different
    // source entry is offered.
    EXPECT_EQ(list.RegisterImageListImage(QStringLiteral("GO"), source, 0), index);
}
