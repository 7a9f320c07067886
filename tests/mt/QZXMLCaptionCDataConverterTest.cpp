/*
 * Tests TQZXMLCaptionCDataConverter::ConvertCaption in both directions. pdCDataToCaption turns
 * caption CDATA into escaped caption text with <br/> for line breaks and wraps glossary words.
 * pdCaptionToCData turns that text back into CDATA. An input that is not well-formed gives an
 * empty optional, which the convert helper turns into "(failed)", so a failure shows up as a
 * readable string mismatch.
 */
#include "mt/QZXMLCaptionCDataConverter.h"

#include <gtest/gtest.h>

namespace {

// The replacement already carries the qzprtct tags, so the converter inserts it as markup.
const TLocalGlossary kFooToBar{{QStringLiteral("Foo")}, {QStringLiteral("<qzprtct>Bar</qzprtct>")}};

QString convert(const QString& xml, TQZParseDirection direction, const TLocalGlossary& glossary = {})
{
    return TQZXMLCaptionCDataConverter::ConvertCaption(xml, direction, glossary)
        .value_or(QStringLiteral("(failed)"));
}

TEST(MtCaptionCDataConverter, CDataCaptionBecomesEscapedTextAndComesBack)
{
    const QString topic =
        QStringLiteral("<p>R&amp;D <image><caption><![CDATA[Line one\r\nR&D < 5]]></caption></image></p>");
    const QString asText =
        QStringLiteral("<p>R&amp;D <image><caption>Line one<br/>R&amp;D &lt; 5</caption></image></p>");

    EXPECT_EQ(convert(topic, pdCDataToCaption), asText);
    EXPECT_EQ(convert(asText, pdCaptionToCData), topic);
}

TEST(MtCaptionCDataConverter, GlossaryWordsAreProtectedInTextAndCaptions)
{
    const QString topic = QStringLiteral("<p>Foo &#169;<caption><![CDATA[Foo<]]></caption></p>");

    const QString asText = convert(topic, pdCDataToCaption, kFooToBar);

    // A text node that contains a glossary word is written out again, so the character reference
    // &#169; comes back as a literal ©. Inside CDATA on the way back, only the bare word Bar is
    // kept, without its tags.
    EXPECT_EQ(
        asText,
        QStringLiteral("<p><qzprtct>Bar</qzprtct> \u00A9<caption><qzprtct>Bar</qzprtct>&lt;</caption></p>"));
    EXPECT_EQ(convert(asText, pdCaptionToCData, kFooToBar),
              QStringLiteral("<p><qzprtct>Bar</qzprtct> \u00A9<caption><![CDATA[Bar<]]></caption></p>"));
    EXPECT_EQ(convert(QStringLiteral("<p>No word &#169;</p>"), pdCDataToCaption, kFooToBar),
              QStringLiteral("<p>No word &#169;</p>"))
        << "text without a glossary word keeps its bytes";
}

TEST(MtCaptionCDataConverter, TextThatMustNotBeTranslatedIsWrappedWhole)
{
    const struct
    {
        const char* Attribute;
        const char* Content;
    } cases[] = {
        {" translate=\"false\"", "<qzprtct>Foo &amp; Foo</qzprtct>"},
        {" translate=\"No\"", "<qzprtct>Foo &amp; Foo</qzprtct>"},
        {" translate=\"0\"", "<qzprtct>Foo &amp; Foo</qzprtct>"},
        {" translate=\"true\"", "<qzprtct>Bar</qzprtct> &amp; <qzprtct>Bar</qzprtct>"},
        {" translate=\"maybe\"", "<qzprtct>Bar</qzprtct> &amp; <qzprtct>Bar</qzprtct>"},
        {"", "<qzprtct>Bar</qzprtct> &amp; <qzprtct>Bar</qzprtct>"},
    };
    for (const auto& test : cases) {
        const QString open = QStringLiteral("<text%1>").arg(QLatin1StringView(test.Attribute));
        EXPECT_EQ(convert(open + QStringLiteral("Foo &amp; Foo</text> Foo"), pdCDataToCaption, kFooToBar),
                  open + QLatin1StringView(test.Content) + QStringLiteral("</text> <qzprtct>Bar</qzprtct>"))
            << test.Attribute;
    }
}

TEST(MtCaptionCDataConverter, MalformedXmlIsRefused)
{
    const char* const cases[] = {
        "<p><b>x</p></b>", "<caption>LINE", "x < 5", "<p><![CDATA[open</p>", "</p>", "<p>x</p><!-- open",
    };
    for (const char* xml : cases) {
        for (TQZParseDirection direction : {pdCDataToCaption, pdCaptionToCData})
            EXPECT_FALSE(TQZXMLCaptionCDataConverter::ConvertCaption(QString::fromUtf8(xml), direction, {}))
                << xml;
    }
}

} // namespace
