/*
 * Checks that DefaultReadHyperlink writes a link tag only for web, mail, topic and existing local
 * file targets, and leaves the tag alone for everything else. The first test pairs each target
 * with its expected link kind, or -1 where the preset tag must survive. The second test shows that
 * a separator character inside a target is dropped instead of starting a pair of its own.
 */
#include "topic/QZReadHyperlink.h"
#include "topic/QZLinkRef.h"

#include "richtext/model/RVItem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QZReadHyperlinkTest, WebTopicAndLocalFileTargetsGetALinkTag)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Manual.pdf"));
    // Creates an empty file so the existing-file cases find it; the name with different case below
    // is expected to be classed as a file link too.
    QFile(file).open(QIODevice::WriteOnly);
    const struct
    {
        QString Target;
        int Kind;
    } cases[] = {
        {QStringLiteral("https://example.org/a"), otInternetLink},
        {QStringLiteral("MAILTO:someone@example.org"), otInternetLink},
        {QStringLiteral("#details"), otTopicLink},
        {file, otFileLink},
        {folder.filePath(QStringLiteral("manual.PDF")), otFileLink},
        {folder.path(), otFileLink},
        // Never looked up: missing names, network shares, other schemes.
        {folder.filePath(QStringLiteral("missing.pdf")), -1},
        {QStringLiteral("\\\\server\\share\\Manual.pdf"), -1},
        {QStringLiteral("file://") + file, -1},
        {QStringLiteral("ftp://example.org/x"), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Target.toStdString());
        rv::TRVTextItemInfo item(0, QStringLiteral("link"));
        item.Tag = QStringLiteral("as read");
        DefaultReadHyperlink(c.Target, item.Tag);
        // Targets that are not recognised must leave the preset text in place, which shows the
        // function writes nothing for them rather than clearing the tag.
        if (c.Kind < 0) {
            EXPECT_EQ(item.Tag, "as read");
            continue;
        }
        const QChar esc(0x1B);
        // The tag is a run of pairs joined by the escape character, with the target last under the
        // T key of DATA, so TQZLinkRef must read the target back unchanged.
        EXPECT_EQ(item.Tag, QStringLiteral("TYPE=%1").arg(c.Kind) + esc + QStringLiteral("DISPLAY=0") + esc +
                                QStringLiteral("VALID=1") + esc + QStringLiteral("DATA=W=_blank") + esc +
                                QStringLiteral("T=") + c.Target);
        EXPECT_EQ(TQZLinkRef(item).DataValue(QStringLiteral("T")), c.Target);
    }
}

TEST(QZReadHyperlinkTest, ATargetAddsNoPairsOfItsOwn)
{
    QString tag;
    DefaultReadHyperlink(QStringLiteral("http://x/\x1bID=evil"), tag);
    rv::TRVTextItemInfo item(0, QStringLiteral("link"));
    item.Tag = tag;
    EXPECT_EQ(TQZLinkRef(item).ID(), "");
    EXPECT_EQ(TQZLinkRef(item).DataValue(QStringLiteral("T")), "http://x/ID=evil");
}

} // namespace
