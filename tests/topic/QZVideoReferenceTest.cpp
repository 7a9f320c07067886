/*
 * Tests the video helpers in the order data flows through them. Sources are first classified by
 * host or extension. Service identifiers are then cut out of their addresses, and those
 * identifiers feed the embed addresses and player markup checked last. Each case fixes one input
 * and the exact or partial string expected.
 */
#include "topic/QZVideoReference.h"

#include <gtest/gtest.h>

TEST(QZVideoReference, ClassifiesSourcesByAddressAndExtension)
{
    EXPECT_EQ(GetMediaFormat(QStringLiteral("https://www.youtube.com/watch?v=abc")), mfYoutube);
    EXPECT_EQ(GetMediaFormat(QStringLiteral("https://youtu.be/abc")), mfYoutube);
    EXPECT_EQ(GetMediaFormat(QStringLiteral("https://vimeo.com/123")), mfVimeo);
    EXPECT_EQ(GetMediaFormat(QStringLiteral("https://prezi.com/xyz/")), mfPrezi);
    EXPECT_EQ(GetMediaFormat(QStringLiteral("https://example.org/v.mp4")), mfWebCustom);
    // Extension matching ignores case, as "Intro.Vistrel" shows.
    EXPECT_EQ(GetMediaFormat(QStringLiteral("movies\\Intro.Vistrel")), mfVistrel);
    EXPECT_EQ(GetMediaFormat(QStringLiteral("movies\\intro.mp4")), mfLocal);

    EXPECT_EQ(GetVideoFormat(QStringLiteral("a.MP4"), false), foMP4);
    // With the second argument true, an MP4 goes to the media player instead.
    EXPECT_EQ(GetVideoFormat(QStringLiteral("a.MP4"), true), foMediaPlayer);
    EXPECT_EQ(GetVideoFormat(QStringLiteral("a.avi"), false), foMediaPlayer);
    EXPECT_EQ(GetVideoFormat(QStringLiteral("a.mp"), false), foMediaPlayer);
    EXPECT_EQ(GetVideoFormat(QStringLiteral("a.swf"), false), foFlash);
    EXPECT_EQ(GetVideoFormat(QStringLiteral("a"), false), foUnknown);
    EXPECT_EQ(GetVideoFormat(QStringLiteral("a.ogg"), false), foUnknown);
    // A source starting with // is taken as web video despite its .mp4 extension.
    EXPECT_EQ(GetVideoFormat(QStringLiteral("//host/a.mp4"), false), foWebVideo);
}

TEST(QZVideoReference, ExtractsServiceIdentifiers)
{
    const struct
    {
        const char* source;
        TQZMediaFormat format;
        const char* id;
    } cases[] = {
        {"https://www.youtube.com/watch?v=abc&t=5", mfYoutube, "abc"},
        {"https://youtu.be/abc?t=5", mfYoutube, "abc"},
        {"https://prezi.com/embed/xyz/", mfPrezi, "xyz"},
        {"https://prezi.com/xyz/title/", mfPrezi, "xyz"},
        {"https://vimeo.com/123#t=2", mfVimeo, "123"},
        {"https://youtu.be/abc/", mfYoutube, "abc/"},
        {"https://example.org/", mfWebCustom, "https:--example.org-"},
        {"https://example.org/clip", mfWebCustom, "clip"},
        {"https://example.org/clip", mfYoutube, "https://example.org/clip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractVideoID(QString::fromLatin1(c.source), c.format), QString::fromLatin1(c.id))
            << c.source;
}

TEST(QZVideoReference, BuildsServiceAddresses)
{
    const QString youtube = QStringLiteral("https://youtu.be/abc");
    // Across these three calls, the third flag adds autoplay=1, a false fourth flag adds
    // controls=0, the watch form appears when the first flag is set and the second cleared, and
    // rel=0 is present every time.
    EXPECT_EQ(BuildVideoURL(youtube, mfYoutube, false, true, false, true),
              QStringLiteral("https://www.youtube.com/embed/abc?showinfo=0&rel=0"));
    EXPECT_EQ(BuildVideoURL(youtube, mfYoutube, false, true, true, false),
              QStringLiteral("https://www.youtube.com/embed/abc?showinfo=0&autoplay=1&controls=0&rel=0"));
    EXPECT_EQ(BuildVideoURL(youtube, mfYoutube, true, false, false, true),
              QStringLiteral("https://www.youtube.com/watch?v=abc&rel=0"));
    // Prezi options are joined with &amp; and end in #, Vimeo gets only autoplay, and a local
    // source comes back as given.
    EXPECT_EQ(
        BuildVideoURL(QStringLiteral("https://prezi.com/xyz/"), mfPrezi, false, true, true, true),
        QStringLiteral("https://prezi.com/embed/xyz/?bgcolor=ffffff&amp;autoplay=1&amp;autohide_ctrls=0#"));
    EXPECT_EQ(BuildVideoURL(QStringLiteral("https://vimeo.com/123"), mfVimeo, false, true, true, true),
              QStringLiteral("https://player.vimeo.com/video/123?autoplay=1"));
    EXPECT_EQ(BuildVideoURL(QStringLiteral("a.mp4"), mfLocal, false, true, true, true),
              QStringLiteral("a.mp4"));
}

TEST(QZVideoReference, PlayerCodeUsesTheFileNameAndEscapesAttributes)
{
    // The source element uses only the file name, not its folder, and the sizes become width and
    // height attributes.
    const QString mp4 = BuildVideoHTMLCode(QStringLiteral("C:\\movies\\a.mp4"), QString(), false, false, 640,
                                           360, false, true, false);
    EXPECT_TRUE(
        mp4.startsWith(QStringLiteral("<video width=\"640\" height=\"360\" "
                                      "style=\"top:0;left:0;width:100%;height:100%;position:absolute\" "
                                      "controls>\r\n    <source src=\"a.mp4\" type=\"video/mp4\">")))
        << mp4.toStdString();

    // Quotes and angle brackets in the title and source are written as entities inside the
    // attributes.
    const QString player = BuildVideoHTMLCode(QStringLiteral("a\".avi"), QStringLiteral("<b>\"x\"</b>"),
                                              false, false, 1, 2, true, false, true);
    EXPECT_TRUE(player.contains(QStringLiteral(" title=\"&lt;b&gt;&quot;x&quot;&lt;/b&gt;\">")));
    EXPECT_TRUE(player.contains(QStringLiteral("src=\"a&quot;.avi\"")));
    EXPECT_TRUE(player.contains(QStringLiteral("autostart=\"1\" autoplay=\"1\" showcontrols=\"0\"")));

    const QString prezi =
        BuildVideoURL(QStringLiteral("https://prezi.com/xyz/"), mfPrezi, false, true, false, true);
    // Markup for a Prezi embed address keeps its &amp;-joined query with autoplay=0.
    EXPECT_TRUE(
        BuildVideoHTMLCode(prezi, QString(), true, false, 1, 1, false, true, false)
            .contains(QStringLiteral("src=\"https://prezi.com/embed/xyz/?bgcolor=ffffff&amp;autoplay=0")));
    // A javascript: source and a Vistrel file both produce empty markup.
    EXPECT_EQ(BuildVideoHTMLCode(QStringLiteral("javascript://x%0Aalert(1)"), QString(), true, false, 1, 1,
                                 false, true, false),
              QString());
    EXPECT_EQ(
        BuildVideoHTMLCode(QStringLiteral("a.vistrel"), QString(), true, false, 1, 1, false, true, false),
        QString());
}
