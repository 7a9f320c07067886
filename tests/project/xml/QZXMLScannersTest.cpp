/*
 * Runs the stream scanners over small in-memory XML: topic anchors, images and titles, the
 * bookmark and topic-cache scanners, and the version-control settings scanner with its include
 * callback. A scanner reads from the stream's current position, so a stream reused for another
 * scan is rewound to 0 first. List results are compared as CRLF-separated text.
 */
#include "core/delphi/MemoryStream.h"
#include "project/xml/QZXMLBookmarkScanner.h"
#include "project/xml/QZXMLTopicScanners.h"
#include "project/xml/QZXMLVersionControlSettingsScanner.h"

#include <gtest/gtest.h>

namespace {

// Returns the stream by value, so each test works on its own copy of the bytes.
delphi::TMemoryStream streamOf(const QByteArray& text)
{
    return delphi::TMemoryStream(text);
}

} // namespace

TEST(QZXMLTopicScanners, AnchorsImagesAndTitle)
{
    auto topic =
        streamOf("<topic><title>The\r\ntitle</title><body><anchor/><anchor id=\"a1\"></anchor>"
                 "<video id=\"v\"/><image id=\"i\" src=\"pic.png\"/>"
                 "<link displaytype=\"IMAGE\" src=\"l.png\"/><link displaytype=\"text\" src=\"no.png\"/>"
                 "<toggle type=\"picture\" src-collapsed=\"c.png\"/><toggle type=\"text\" id=\"t\"/>"
                 "</body><title>second</title></topic>");
    // Ids are collected one per CRLF line, from anchors, video, image and toggle elements; the
    // anchor without an id adds nothing.
    EXPECT_EQ(ScanTopicAnchors(topic), "a1\r\nv\r\ni\r\nt\r\n");
    topic.SetPosition(0);
    // Sources come from the image, from the link whose displaytype is IMAGE in upper case, and
    // from the picture toggle's src-collapsed. The text link's no.png is left out, and the
    // expected text ends with an extra empty line.
    EXPECT_EQ(ScanTopicImages(topic), "pic.png\r\nl.png\r\nc.png\r\n\r\n");
    topic.SetPosition(0);
    // Only the first title counts, and its CRLF becomes the two characters backslash and n.
    EXPECT_EQ(GetTopicTitle(topic), "The\\ntitle");
}

// The bookmark scanner stops after the title, so the later keyword never reaches its list. The
// topic-cache scanner reads on and files the keyword under the topic name without its folder or
// extension.
TEST(QZXMLBookmarkScanner, StopsAfterTheTitleUnlessScanningFully)
{
    const QByteArray topic =
        "<topic status=\"Draft\" class=\"c\" lasteditedby=\"me\" modified=\"2024-05-01\">"
        "<title>T</title><keywords><keyword>Late</keyword></keywords></topic>";
    TQZXMLCustomBookmarkScanner bookmarks;
    auto stream = streamOf(topic);
    bookmarks.ParseStream(stream);
    EXPECT_EQ(bookmarks.TopicTitle(), "T");
    EXPECT_EQ(bookmarks.TopicStatus(), "Draft");
    EXPECT_EQ(bookmarks.TopicClass(), "c");
    EXPECT_EQ(bookmarks.TopicLastEditedBy(), "me");
    EXPECT_EQ(bookmarks.TopicLastModified(), delphi::EncodeDate(2024, 5, 1));
    EXPECT_EQ(bookmarks.KeywordsList().Count(), 0);

    TQZXMLTopicCacheScanner cache;
    cache.SetCurrentTopic("topics/T1.XML");
    auto again = streamOf(topic);
    cache.ParseStream(again);
    EXPECT_EQ(cache.KeywordsList().Text(), "T1=Late\r\n");
}

// A keyword inside an anchor is keyed topic#anchor, and a nested keyword repeats its parent,
// joined by a tab. An a-keyword goes to its own list, keyed by the topic alone.
TEST(QZXMLBookmarkScanner, NestedKeywordsUnderAnAnchor)
{
    TQZXMLTopicCacheScanner cache;
    cache.SetCurrentTopic("T1");
    auto stream =
        streamOf("<topic><title>T</title><anchor id=\"a\"><keyword>Main<keyword>Sub</keyword></keyword>"
                 "</anchor><a-keyword>Alone</a-keyword></topic>");
    cache.ParseStream(stream);
    EXPECT_EQ(cache.KeywordsList().Text(), "T1#a=Main\r\nT1#a=Main\tSub\r\n");
    EXPECT_EQ(cache.AKeywordsList().Text(), "T1=Alone\r\n");
}

// Only the versioncontrolsystem group contributes values. Folders come from the included map's
// path and from the project-file hrefs, each prefixed with the base path and listed once.
TEST(QZXMLVersionControlSettingsScanner, ReadsTheSectionAndTheFolders)
{
    TQZXMLVersionControlSettingsScanner scanner;
    scanner.SetBasePath("C:/work/");
    // Answers a stream only for the referenced map, so only that include is read.
    scanner.OnReadInclude = [](TQZCustomXMLReader&, const QString& name) {
        return name == "Maps/toc.xml" ? std::make_unique<delphi::TMemoryStream>(QByteArray("<map/>"))
                                      : nullptr;
    };
    auto project = streamOf(
        "<helpproject><config>"
        "<config-group name=\"Other\"><config-value name=\"Server\">no</config-value></config-group>"
        "<config-group name=\"versioncontrolsystem\">"
        "<config-value name=\"Provider\">svn</config-value>"
        "<config-value name=\"Server\">a</config-value><config-value name=\"Server\">b</config-value>"
        "</config-group></config>"
        "<xi:include href=\"Maps/toc.xml\" parse=\"xml\"/>"
        "<project-files><file href=\"topics/a.xml\"/><file href=\"topics/b.xml\"/></project-files>"
        "</helpproject>");
    scanner.ParseStream(project);
    // Server=b shows that a repeated name keeps the last value, and the Server in group Other is
    // ignored.
    EXPECT_EQ(scanner.ResultList().Text(), "Provider=svn\r\nServer=b\r\n");
    // The folders keep the base path's separators: they are handed to the provider as they are.
    EXPECT_EQ(scanner.PathList().Text(), "C:/work/Maps/\r\nC:/work/topics/\r\n");
}
