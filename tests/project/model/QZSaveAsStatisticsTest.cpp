/*
 * Checks the save-as statistics helpers: recording written and failed files, tracking errors,
 * resetting, and building the short and detailed HTML reports with their escaping. Each report
 * line ends with CRLF, which the expected strings reproduce exactly.
 */
#include "project/model/QZSaveAsStatistics.h"

#include <gtest/gtest.h>

namespace {

// Builds one two-cell table row exactly as the report writes it, with its indentation and CRLF
// line ends.
QString pair(const QString& left, const QString& right)
{
    return "  <tr>\r\n    <td>" + left + "</td>\r\n    <td>" + right + "</td>\r\n  </tr>\r\n";
}

} // namespace

TEST(QZSaveAsStatisticsTest, ShortReportAfterResetShowsZeroCounts)
{
    TQZSaveAsStatistics info;
    SaveAsAddWrittenFile(info, "a.xml");
    // A failure reported through ErrorHandler makes SaveAsHasErrors true until SaveAsReset clears
    // it, together with the file list.
    info.ErrorHandler.False(QString("broken"));
    EXPECT_TRUE(SaveAsHasErrors(info));
    SaveAsReset(info);
    EXPECT_FALSE(SaveAsHasErrors(info));
    EXPECT_TRUE(info.FileList.isEmpty());

    const QString report = SaveAsShortReport(info);
    EXPECT_TRUE(report.startsWith("<html>\r\n<head>\r\n</head>\r\n<body>\r\n<style>\r\n  body {\r\n"));
    EXPECT_TRUE(report.contains("</style>\r\n\r\n<table width=\"100%\">\r\n"
                                "  <tr><td colspan=\"2\"><h1>Save As Status Report</h1></td></tr>\r\n"
                                "  <tr><td colspan=\"2\"><h2>Overview</h2></td></tr>\r\n"));
    EXPECT_TRUE(report.contains(pair("Total Files:", "0") +
                                "  <tr><td colspan=\"2\" class=\"tblbkg\"></td></tr>\r\n"));
    EXPECT_TRUE(report.contains(pair("Saved Files:", "0")));
    EXPECT_TRUE(report.contains(pair("Unsaved Files:", "0")));
    EXPECT_TRUE(report.endsWith("</tr>\r\n</body>\r\n</html>"));
}

TEST(QZSaveAsStatisticsTest, CountsUseThousandsSeparators)
{
    TQZSaveAsStatistics info;
    for (int i = 0; i < 1234; ++i)
        SaveAsAddWrittenFile(info, QString("t%1.xml").arg(i));
    SaveAsAddFailedFile(info, "bad.xml");
    EXPECT_EQ(info.TotalFiles, 1235u);
    EXPECT_EQ(info.ErrorFiles, 1u);
    const QString report = SaveAsShortReport(info);
    EXPECT_TRUE(report.contains(pair("Saved Files:", "1,234")));
    EXPECT_TRUE(report.contains(pair("Total Files:", "1,235")));
}

TEST(QZSaveAsStatisticsTest, DetailedReportListsOnlySavedFilesEscaped)
{
    TQZSaveAsStatistics info;
    SaveAsAddWrittenFile(info, "topics/a&b.xml");
    SaveAsAddFailedFile(info, "topics/failed.xml");
    SaveAsAddWrittenFile(info, "<script>.xml");
    info.LastErrorText = "disk\tfull\r\nretry > later";
    info.ProjectPath = "/home/\"me\"/p.qzxp";
    // FileList holds the written and the failed names in the order they were added, joined by CRLF
    // with no break after the last one.
    EXPECT_EQ(info.FileList, "topics/a&b.xml\r\ntopics/failed.xml\r\n<script>.xml");

    const QString report = SaveAsDetailedReport(info);
    EXPECT_TRUE(report.contains("An error has interupted the save operation!<br/><br/>However, Quorvel"));
    EXPECT_TRUE(report.contains(pair("Unsaved Files:", "1")));
    // The error text is escaped: the tab becomes five &nbsp;, CRLF becomes <br>, and '>' becomes
    // &gt;.
    EXPECT_TRUE(report.contains(
        "Error Message(s): disk&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;full<br>retry &gt; later</td></tr>"));
    EXPECT_TRUE(report.contains("Original Project: /home/&quot;me&quot;/p.qzxp</td></tr>"));
    // The file table lists only saved files, each escaped; failed.xml does not appear anywhere in
    // the report.
    EXPECT_TRUE(report.contains(pair("topics/a&amp;b.xml", "Saved")));
    EXPECT_TRUE(report.contains(pair("&lt;script&gt;.xml", "Saved")));
    EXPECT_FALSE(report.contains("failed.xml"));
    EXPECT_FALSE(report.contains("<script>"));

    // With the error text empty, the error line is left out of the report.
    info.LastErrorText.clear();
    EXPECT_FALSE(SaveAsDetailedReport(info).contains("Error Message(s):"));
}

TEST(QZSaveAsStatisticsTest, EscapeReportTextTable)
{
    const struct
    {
        QString text;
        QString escaped;
    } cases[] = {
        {"a<b>c", "a&lt;b&gt;c"},
        {"x & \"y\"", "x &amp; &quot;y&quot;"},
        {"a   b", "a &nbsp; b"},
        {QString("a") + QChar(0x00A0) + "b", "a&nbsp;b"},
        {"a\tb", "a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b"},
        {"one\r\ntwo\nthree", "one<br>two\nthree"},
        {"&lt;", "&amp;lt;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeReportText(c.text).toStdString(), c.escaped.toStdString());
}
