/*
 * Counts the files a save-as writes or fails to write and builds HTML status reports from those
 * counts. A save resets the record, adds each file as written or failed, and then asks for a short
 * report (counts only) or a detailed one that adds the error text, the original project's path and
 * a row for each saved file. Every report is one two-column table filled with rows from the
 * helpers below; file names and error text pass through EscapeReportText, while the fixed texts
 * are inserted as markup.
 */
#include "project/model/QZSaveAsStatistics.h"

#include "core/QZStrUtils.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString reportHead()
{
    // Lines of the page head: a style block and the opening of the table that the row helpers
    // fill.
    static const char* const lines[] = {"<html>",
                                        "<head>",
                                        "</head>",
                                        "<body>",
                                        "<style>",
                                        "  body {",
                                        "    Font-Family: \"Tahoma\"",
                                        "  }",
                                        "",
                                        "  h1 { font-weight: normal; margin-top: 5px; margin-bottom: 0px; }",
                                        "  h2 { font-weight: normal; }",
                                        "  h3 { font-weight: normal; }",
                                        "",
                                        "  .tblbkg {",
                                        "    background-color: #E0E0E0;",
                                        "    height: 1px;",
                                        "    padding: 0px;",
                                        "  }",
                                        "",
                                        "  .error {",
                                        "    color: #FF5050;",
                                        "  }",
                                        "</style>",
                                        "",
                                        "<table width=\"100%\">"};
    QString head;
    // Each line gets a CRLF ending, including the empty ones, which become blank lines.
    for (const char* line : lines)
        head += QString::fromLatin1(line) + kLineEnd;
    return head;
}

QString reportEnd()
{
    return QStringLiteral("</body>\r\n</html>");
}

// Row helpers insert their argument as it is; callers escape any text taken from file names or
// errors.
QString titleRow(const QString& AText)
{
    return QStringLiteral("  <tr><td colspan=\"2\"><h1>%1</h1></td></tr>\r\n").arg(AText);
}

QString headingRow(const QString& AText)
{
    return QStringLiteral("  <tr><td colspan=\"2\"><h2>%1</h2></td></tr>\r\n").arg(AText);
}

QString textRow(const QString& AText)
{
    return QStringLiteral("  <tr><td colspan=\"2\">%1</td></tr>\r\n").arg(AText);
}

QString separatorRow()
{
    return QStringLiteral("  <tr><td colspan=\"2\" class=\"tblbkg\"></td></tr>\r\n");
}

QString pairRow(const QString& ALeft, const QString& ARight)
{
    // Each pair row is followed by a one-pixel shaded separator row.
    return QStringLiteral("  <tr>\r\n    <td>%1</td>\r\n    <td>%2</td>\r\n  </tr>\r\n").arg(ALeft, ARight) +
           separatorRow();
}

QString countText(quint32 ACount)
{
    // The ",0" pattern gives whole numbers with thousands separators, e.g. 12345 as "12,345".
    return delphi::FormatFloat(QStringLiteral(",0"), double(ACount));
}

QString overview(const TQZSaveAsStatistics& AInfo)
{
    return headingRow(QStringLiteral("Overview")) +
           pairRow(QStringLiteral("Total Files:"), countText(AInfo.TotalFiles)) +
           pairRow(QStringLiteral("Saved Files:"), countText(AInfo.WrittenFiles)) +
           pairRow(QStringLiteral("Unsaved Files:"), countText(AInfo.ErrorFiles));
}

// Contains markup and a help link, so it is passed to textRow without escaping.
const QString kInterruptedText = QStringLiteral(
    "An error has interupted the save operation!<br/><br/>However, Quorvel was able to save those topics "
    "that "
    "have been edited by you and were stored in the local file cache. The saved project is therefore missing "
    "many "
    "topics, but <u>your edits have been saved</u>.<br/>As soon as you can access the original project, open "
    "the "
    "original and your Save As version, then manually apply your edits to the original project.<br/><br/><a "
    "href=\"help:QZ_Working_Emergencies\">For further information please refer to the help</a>");

QString savedFileRows(const TQZSaveAsStatistics& AInfo)
{
    delphi::TStringList failed;
    failed.SetText(AInfo.FileListError);
    // Sorted so that Find can search it; the handled list keeps the order files were added.
    failed.SetSorted(true);
    delphi::TStringList handled;
    handled.SetText(AInfo.FileList);
    QString rows;
    int index = 0;
    for (const QString& fileName : handled) {
        // Failed files also appear in FileList, so skipping them leaves only saved files: with
        // FileList "a", "b", "c" and FileListError "b", rows are made for a and c.
        if (!failed.Find(fileName, index))
            rows += pairRow(EscapeReportText(fileName), QStringLiteral("Saved"));
    }
    return rows;
}

} // namespace

void SaveAsReset(TQZSaveAsStatistics& AInfo)
{
    AInfo.ErrorHandler.Clear();
    AInfo.TotalFiles = 0;
    AInfo.WrittenFiles = 0;
    AInfo.ErrorFiles = 0;
    AInfo.ErrorReportShort.clear();
    AInfo.ErrorReportDetailed.clear();
    AInfo.FileList.clear();
    AInfo.FileListError.clear();
    AInfo.LastErrorText.clear();
}

void SaveAsAddWrittenFile(TQZSaveAsStatistics& AInfo, const QString& AFileName)
{
    // Every added file raises TotalFiles and one of WrittenFiles or ErrorFiles, so Total is their
    // sum when only these two calls are used after a reset.
    ++AInfo.TotalFiles;
    ++AInfo.WrittenFiles;
    AInfo.FileList = JoinStringArray({AInfo.FileList, AFileName}, kLineEnd);
}

void SaveAsAddFailedFile(TQZSaveAsStatistics& AInfo, const QString& AFileName)
{
    ++AInfo.TotalFiles;
    ++AInfo.ErrorFiles;
    AInfo.FileList = JoinStringArray({AInfo.FileList, AFileName}, kLineEnd);
    // A failed file goes into both lists, and savedFileRows subtracts FileListError from FileList
    // again.
    AInfo.FileListError = JoinStringArray({AInfo.FileListError, AFileName}, kLineEnd);
}

bool SaveAsHasErrors(const TQZSaveAsStatistics& AInfo)
{
    // Errors are judged by the error handler, not by ErrorFiles, so a save with no failed file can
    // still report errors.
    return !AInfo.ErrorHandler.IsOk();
}

QString SaveAsShortReport(const TQZSaveAsStatistics& AInfo)
{
    return reportHead() + titleRow(QStringLiteral("Save As Status Report")) + overview(AInfo) + reportEnd();
}

QString SaveAsDetailedReport(const TQZSaveAsStatistics& AInfo)
{
    QString report = reportHead() + titleRow(QStringLiteral("Save As Status Report")) +
                     textRow(kInterruptedText) + separatorRow() + overview(AInfo) +
                     headingRow(QStringLiteral("Description"));
    // The error message row appears only when an error text was recorded.
    if (!AInfo.LastErrorText.isEmpty())
        report += textRow(QStringLiteral("Error Message(s): ") + EscapeReportText(AInfo.LastErrorText)) +
                  separatorRow();
    report +=
        textRow(QStringLiteral("Original Project: ") + EscapeReportText(AInfo.ProjectPath)) + separatorRow();
    report += headingRow(QStringLiteral("Files")) + savedFileRows(AInfo);
    return report + reportEnd();
}

QString EscapeReportText(const QString& AText)
{
    // Patterns and replacements are paired by position: two spaces become " &nbsp;" so runs of
    // spaces stay visible, a tab becomes five non-breaking spaces, and CRLF becomes a line break.
    static const QStringList patterns = {QStringLiteral("<"),  QStringLiteral(">"),   QStringLiteral("&"),
                                         QStringLiteral("\""), QStringLiteral("  "),  QString(QChar(0x00A0)),
                                         QStringLiteral("\t"), QStringLiteral("\r\n")};
    static const QStringList replacements = {QStringLiteral("&lt;"),
                                             QStringLiteral("&gt;"),
                                             QStringLiteral("&amp;"),
                                             QStringLiteral("&quot;"),
                                             QStringLiteral(" &nbsp;"),
                                             QStringLiteral("&nbsp;"),
                                             QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"),
                                             QStringLiteral("<br>")};
    return MultiReplace(AText, patterns, replacements, true);
}
