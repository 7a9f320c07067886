/*
 * Tests the tables that map element and attribute names to numbers and back. Lookups ignore letter
 * case, and an unknown or empty name gives 0. Elements and attributes are separate ranges, so one
 * number can name an element and a different attribute.
 */
#include "project/xml/QZXmlVocabulary.h"
#include <QString>
#include <gtest/gtest.h>

TEST(QZXmlVocabulary, ElementNumbersIgnoreLetterCase)
{
    struct Case
    {
        const char* name;
        quint32 id;
    };
    // A name that only starts with a listed one, such as helpprojectx, must give 0.
    const Case cases[] = {{"helpproject", 2001}, {"HELPPROJECT", 2001}, {"HelpProject", 2001},
                          {"xi:include", 2019},  {"XI:Include", 2019},  {"link", 2036},
                          {"figurelabel", 2104}, {"foreign", 0},        {"", 0},
                          {"helpprojectx", 0}};
    for (const Case& c : cases) {
        // The byte-view and QString overloads must agree on every case.
        EXPECT_EQ(XmlElementID(QByteArrayView(c.name)), c.id) << c.name;
        EXPECT_EQ(XmlElementID(QString::fromLatin1(c.name)), c.id) << c.name;
    }
}

TEST(QZXmlVocabulary, AttributeNumbersAreASeparateRange)
{
    // 2036 names the attribute type here but the element link in the element table.
    EXPECT_EQ(XmlAttributeID(QByteArrayView("type")), 2036u);
    EXPECT_EQ(XmlElementName(2036), QByteArrayView("link"));
    EXPECT_EQ(XmlAttributeName(2036), QByteArrayView("type"));
    EXPECT_EQ(XmlAttributeID(QByteArrayView("filename")), 2145u);
    EXPECT_EQ(XmlAttributeID(QByteArrayView("xsi:noNamespaceSchemaLocation")), 2129u);
    EXPECT_EQ(XmlAttributeID(QByteArrayView("pagerange")), 2196u);
    // A non-ASCII name is not in the table and gives 0.
    EXPECT_EQ(XmlAttributeID(QStringLiteral("n\u00e4me")), 0u);
}

TEST(QZXmlVocabulary, NamesAreWrittenAsListedAndRoundTrip)
{
    // Names come back in the letter case of the table, not lower-cased.
    EXPECT_EQ(XmlAttributeName(xa::FileName), QByteArrayView("FileName"));
    EXPECT_EQ(XmlAttributeName(xa::GlobalWindowName), QByteArrayView("GlobalWindowName"));
    EXPECT_EQ(XmlElementName(xe::XslParam), QByteArrayView("xsl:param"));
    // Numbers just outside each range give empty names, and every number inside must survive a
    // trip to its name and back.
    EXPECT_TRUE(XmlElementName(2000).isEmpty());
    EXPECT_TRUE(XmlElementName(2105).isEmpty());
    EXPECT_TRUE(XmlAttributeName(2197).isEmpty());
    for (quint32 id = 2001; id <= 2104; ++id)
        EXPECT_EQ(XmlElementID(XmlElementName(id)), id);
    for (quint32 id = 2001; id <= 2196; ++id)
        EXPECT_EQ(XmlAttributeID(XmlAttributeName(id)), id);
}
