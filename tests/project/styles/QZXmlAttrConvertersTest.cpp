/*
 * Tests the XML attribute converters: dates in ISO form with no time-zone shift, kind names to
 * enums and back, and CDATA escaping.
 */
#include "project/styles/QZXmlAttrConverters.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

TEST(XmlAttrConverters, DatesWithoutTimeZoneConversion)
{
    const double midnight = delphi::EncodeDate(2024, 1, 31);
    const double morning = midnight + delphi::EncodeTime(10, 20, 30, 400);
    // Midnight writes the date alone. A time adds T, milliseconds and Z, and reads back exactly.
    EXPECT_EQ(DateTimeToXmlStr(midnight), "2024-01-31");
    EXPECT_EQ(DateTimeToXmlStr(morning), "2024-01-31T10:20:30.400Z");
    EXPECT_DOUBLE_EQ(XmlStrToDateTime("2024-01-31T10:20:30.400Z"), morning);
    // A month without its leading zero and empty text give the default. An impossible day gives 0
    // in the Zero variant, and a bad month throws EConvertError.
    EXPECT_DOUBLE_EQ(XmlStrToDateTimeDef("2024-1-31", 5), 5);
    EXPECT_DOUBLE_EQ(XmlStrToDateTimeDef("", 5), 5);
    EXPECT_DOUBLE_EQ(XmlStrToDateTimeZero("2024-02-30"), 0);
    EXPECT_THROW(XmlStrToDateTime("2024-13-01"), EConvertError);
}

TEST(XmlAttrConverters, Kinds)
{
    EXPECT_EQ(StrToTopicType(QStringLiteral("script")), qztcScript);
    EXPECT_EQ(StrToTopicType(QStringLiteral("weblink")), qztcWebLink);
    // Unknown topic kinds become qztcTopic, and image files map to baggage.
    EXPECT_EQ(StrToTopicType(QStringLiteral("other")), qztcTopic);
    EXPECT_EQ(StrToCSSType(QStringLiteral("para")), cstPara);
    EXPECT_EQ(StrToCSSType(QStringLiteral("text")), cstText);
    EXPECT_EQ(StrToCSSType(QString()), cstUnknown);
    EXPECT_EQ(StrToProjectFileType(QStringLiteral("topic")), qzpftTopic);
    EXPECT_EQ(StrToProjectFileType(QStringLiteral("image")), qzpftBaggage);
    EXPECT_EQ(ProjectFileTypeToStr(qzpftBaggage), QStringLiteral("baggage"));

    QString text = QStringLiteral("kept");
    // A table type leaves the text unchanged, while an unknown type clears it.
    CSSTypeToStr(cstTable, text);
    EXPECT_EQ(text, QStringLiteral("kept"));
    CSSTypeToStr(cstText, text);
    EXPECT_EQ(text, QStringLiteral("text"));
    CSSTypeToStr(cstUnknown, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(XmlAttrConverters, CDataEscapingRoundTrips)
{
    const QString raw = QStringLiteral("a]]>b]]>");
    // Each ]]> has its > escaped so the text cannot close a CDATA section; unescaping restores the
    // original.
    EXPECT_EQ(EscapeCDATA(raw), QStringLiteral("a]]&gt;b]]&gt;"));
    EXPECT_EQ(UnescapeCDATA(EscapeCDATA(raw)), raw);
}
