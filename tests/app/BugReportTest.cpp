/*
 * Checks that an exception thrown from a queued call reaches the bug report dialog with its
 * message, and that sending from the dialog saves one report file in the crash folder and starts a
 * mailto link through xdg-open. WhenModalOpens answers the modal dialog from inside its event
 * loop; Started, Path and the folders come from the fixture.
 */
#include "MainWindowFixture.h"

#include "app/uBugReport.h"
#include "platform/crash/GuardedApplication.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "tests/support/TModalDialogDriver.h"

namespace {

QStringList reportFiles(const QString& AFolder)
{
    return QDir(AFolder).entryList(QDir::Files);
}

} // namespace

TEST_F(MainWindowFixture, ASlotsExceptionShowsTheReportDialogAndClosingItSendsNothing)
{
    // Reset after the loop, so later tests do not route their exceptions to the report dialog.
    platform::crash::setExceptionHandler(HandleCrashReport);
    QString shownError;
    bool sendChecked = true;
    // The dialog is rejected, so nothing may be sent: no process started and no report file
    // written.
    WhenModalOpens<TBugReportForm>([&](TBugReportForm* dialog) {
        shownError = dialog->lblError->text();
        sendChecked = dialog->chkSendReport->isChecked();
        dialog->reject();
    });
    QEventLoop loop;
    // The exception is thrown inside the event loop, where the installed handler catches it; the
    // 300 ms timer ends the loop once the dialog was handled.
    QTimer::singleShot(0, [] { throw std::runtime_error("List index out of bounds (3)"); });
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    platform::crash::setExceptionHandler({});

    EXPECT_EQ(shownError, QStringLiteral("List index out of bounds (3)"));
    // The variable starts true, so false proves the dialog opened with sending unchecked.
    EXPECT_FALSE(sendChecked);
    EXPECT_TRUE(Started.isEmpty());
    EXPECT_TRUE(reportFiles(Path(QStringLiteral("crash"))).isEmpty());
}

TEST_F(MainWindowFixture, SendingSavesTheReportAndOffersAMail)
{
    WhenModalOpens<TBugReportForm>([](TBugReportForm* dialog) {
        EXPECT_TRUE(dialog->chkRestart->isVisibleTo(dialog));
        dialog->chkSendReport->setChecked(true);
        dialog->btnOk->click();
    });
    // The handler is called directly with a stored exception, without an event loop.
    HandleCrashReport(std::make_exception_ptr(std::runtime_error("Access violation")));

    const QStringList reports = reportFiles(Path(QStringLiteral("crash")));
    ASSERT_EQ(reports.size(), 1);
    QFile report(Path(QStringLiteral("crash/")) + reports.front());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("Error: Access violation"));
    ASSERT_EQ(Started.size(), 1);
    EXPECT_EQ(Started.front().front(), QStringLiteral("xdg-open"));
    EXPECT_TRUE(Started.front().back().startsWith(QStringLiteral("mailto:") + BugReportAddress));
    EXPECT_TRUE(Started.front().back().contains(QStringLiteral("Bug%20Report")));
    // The saved report's file name appears percent-encoded in the mail link.
    EXPECT_TRUE(Started.front().back().contains(QString::fromUtf8(QUrl::toPercentEncoding(reports.front()))));
}
