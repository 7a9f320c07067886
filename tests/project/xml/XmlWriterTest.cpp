#include "project/xml/XmlWriter.h"

#include <gtest/gtest.h>

namespace {

// The bytes a text must give: its markup characters escaped, then the whole as Qt's UTF-8.
QByteArray EscapedUtf8(QString AText, bool AEscapeApostrophe)
{
    AText.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
    if (AEscapeApostrophe)
        AText.replace(u'\'', QStringLiteral("&apos;"));
    return AText.toUtf8();
}

} // namespace

TEST(XmlWriter, TextAndNamesGiveTheUtf8OfTheWholeTextWhereverTheirRunsEnd)
{
    // Pieces that end a run of plain ASCII in every way: markup, text beyond ASCII (pairs
    // and lone halves of surrogates included), and runs longer than eight units.
    const QString fragments[] = {QStringLiteral("a"),      QStringLiteral("plain, sixteen u"),
                                 QStringLiteral("&"),      QStringLiteral("<"),
                                 QStringLiteral(">"),      QStringLiteral("\""),
                                 QStringLiteral("'"),      QStringLiteral("\u00E4"),
                                 QStringLiteral("\u20AC"), QString::fromUtf16(u"\U0001F600"),
                                 QString(QChar(0xD800)),   QString(QChar(0xDC00))};
    for (const QString& first : fragments) {
        for (const QString& second : fragments) {
            for (const QString& third : fragments) {
                const QString text = first + second + third;
                for (const bool apostrophe : {false, true}) {
                    xml::Writer writer;
                    writer.setEscapeApostrophe(apostrophe);
                    writer.writeText(text);
                    EXPECT_EQ(writer.utf8(), EscapedUtf8(text, apostrophe)) << text.toStdString();
                }
                xml::Writer byText;
                byText.openTag(text);
                byText.writeAttribute(text, text);
                byText.writeEndTag(text);
                xml::Writer byBytes;
                byBytes.openTag(text.toUtf8());
                byBytes.writeAttribute(text.toUtf8(), text);
                byBytes.writeEndTag(text.toUtf8());
                EXPECT_EQ(byText.utf8(), byBytes.utf8()) << text.toStdString();
            }
        }
    }
}
