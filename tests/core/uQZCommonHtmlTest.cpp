/*
 * Checks the HTML text helpers: decoding entities into plain text, encoding Latin-1 bytes as HTML
 * with entities, building an entity for one character, writing a color value as a "#RRGGBB"
 * string, and percent-decoding URLs in both byte and wide form.
 */
#include "core/uQZCommonHtml.h"

#include <gtest/gtest.h>

// Named entities match case-sensitively, and numeric ones may be decimal or hex. Anything that
// does not decode is left as written. Some typographic entities become plain ASCII, while others
// keep their Unicode character.
TEST(uQZCommonHtml, HTMLToText)
{
    const struct
    {
        const char16_t* html;
        const char16_t* text;
    } cases[] = {
        {u"A&amp;B", u"A&B"},
        {u"a&b", u"a&b"},
        {u"&rsquo;", u"'"},
        {u"&ndash;&mdash;", u"-\u2014"},
        {u"&nbsp;", u" "},
        {u"&#65;&#x42;", u"AB"},
        {u"&#abc;", u"&#abc;"},
        {u"&egrave;&yuml;&iexcl;", u"\u00E8\u00FF\u00A1"},
        {u"&euro;&hellip;", u"\u20AC..."},
        {u"&unknown;", u"&unknown;"},
        {u"&toolongname;", u"&toolongname;"},
        {u"&AMP;", u"&AMP;"},
        {u"a & b; &lt;", u"a & b; <"},
        {u"a\r\nb", u"a b"},
        {u"a\n\nb", u"a b"},
        {u"a\r\rb", u"a  b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLToText(QString::fromUtf16(c.html)), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.html).toStdString();
}

TEST(uQZCommonHtml, TextToHTML)
{
    // The input is Latin-1 bytes, so 0xC4 becomes "&Auml;".
    EXPECT_EQ(TextToHTML("\xc4"), QByteArray("&Auml;"));
    EXPECT_EQ(TextToHTML("\t"), QByteArray("&nbsp;&nbsp;&nbsp;"));
    // CR LF becomes "<br>", 0xA0 becomes "&nbsp;", and 0x80 has no entity, so it passes through as
    // a raw byte.
    EXPECT_EQ(TextToHTML("a<b>\r\n\"&\xa0\x80\xb7"),
              QByteArray("a&lt;b&gt;<br>&quot;&amp;&nbsp;\x80&middot;"));
}

TEST(uQZCommonHtml, CharToHTMLEntityFlags)
{
    EXPECT_EQ(CharToHTMLEntity(183, true, true), QByteArray());
    EXPECT_EQ(CharToHTMLEntity(183, false, false), QByteArray("&middot;"));
    EXPECT_EQ(CharToHTMLEntity('a', false, false), QByteArray());
    EXPECT_EQ(CharToHTMLEntity('a', false, true), QByteArray("a"));
    EXPECT_EQ(CharToHTMLEntity(255, false, false), QByteArray("&yuml;"));
}

// Every byte from 160 to 255 must encode and decode back to itself, except the no-break space,
// which decodes to a plain space.
TEST(uQZCommonHtml, Latin1EntitiesRoundTrip)
{
    for (int code = 160; code <= 255; ++code) {
        const QByteArray html = TextToHTML(QByteArray(1, char(code)));
        const QString expected = code == 160 ? QStringLiteral(" ") : QString(QChar(code));
        EXPECT_EQ(HTMLToText(QString::fromLatin1(html)), expected) << html.constData();
    }
}

TEST(uQZCommonHtml, ColorToHTMLColorWritesRedFirst)
{
    // The red byte is the lowest one: 0x00C08040 has red 0x40, green 0x80 and blue 0xC0, which
    // gives "#4080C0".
    EXPECT_EQ(ColorToHTMLColor(0x00C08040), QByteArray("#4080C0"));
    EXPECT_EQ(ColorToHTMLColor(0), QByteArray("#000000"));
    EXPECT_EQ(ColorToHTMLColor(0x00FFFFFF), QByteArray("#FFFFFF"));
}

TEST(uQZCommonHtml, URLDecode)
{
    const struct
    {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"a%20b", "a b"}, {"a%zzb", "a%zzb"}, {"100%00", "100%00"}, {"%41%4a%4B", "AJK"},
        {"50%", "50%"},   {"5%2", "5%2"},     {"%%41", "%A"},       {"%+1x", "%+1x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLDecodeA(c.encoded), QByteArray(c.decoded)) << c.encoded;
        EXPECT_EQ(URLDecode(QString::fromLatin1(c.encoded)), QString::fromLatin1(c.decoded)) << c.encoded;
    }
    EXPECT_EQ(URLDecodeA("%E4"), QByteArray("\xe4"));
    // The wide form turns each decoded byte into the character with that code, so "%E4" becomes
    // U+00E4.
    EXPECT_EQ(URLDecode(QStringLiteral("%E4")), QString(QChar(0xE4)));
}
