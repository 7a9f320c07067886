/*
 * Implements the error dialog and the crash handler that uses it. HandleCrashReport shows the
 * dialog with the error's message and offers a restart only when the program's file still exists.
 * After OK it acts on the two check boxes: it writes a plain-text report and opens a prefilled
 * mail that names it, then closes and relaunches the program. The helpers in the anonymous
 * namespace build the report text, the mailto link and the restart. The constructor lays out the
 * widgets, and Loaded sets their starting state.
 */
#include "app/uBugReport.h"

#include "core/delphi/DateTime.h"
#include "platform/crash/CrashReport.h"
#include "platform/shell/Shell.h"
#include "shell/QZFormHelpers.h"
#include "shell/uDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

const QString BugReportAddress = QStringLiteral("bugreport@brannick.example");

namespace {

QString reportText(std::exception_ptr AException)
{
    QString text = QStringLiteral("Program: %1\n").arg(QCoreApplication::applicationName());
    // The version line appears only when the data module exists.
    if (DM)
        text += QStringLiteral("Version: %1.%2\n").arg(DM->Version, DM->Build);
    text += QStringLiteral("Time: %1\n").arg(delphi::DateTimeToStr(delphi::Now()));
    text += QStringLiteral("Error: %1\n").arg(platform::crash::exceptionMessage(AException));
    return text;
}

void offerMail(const QString& AReportFile)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QApplication::applicationDisplayName() + QStringLiteral(" Bug Report"));
    query.addQueryItem(
        QStringLiteral("body"),
        QStringLiteral(
            "Please include a brief description what you did, so that we can reproduce the error.\n\n"
            "The error report was saved to %1; please attach it to this email.")
            .arg(AReportFile));
    // The subject and body travel as query items of a mailto link, fully encoded so that spaces
    // and line breaks survive, and the link is handed to the shell to open.
    QUrl mail(QStringLiteral("mailto:") + BugReportAddress);
    mail.setQuery(query);
    platform::shell::openUrl(mail.toString(QUrl::FullyEncoded));
}

void restartProgram()
{
    QWidget* main = ApplicationMainForm();
    // If the main window refuses to close, nothing is restarted.
    if (main && !main->close())
        return;
    // The new process gets the same arguments minus the first one, which is the program's own
    // path.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

} // namespace

TBugReportForm::TBugReportForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("BugReportForm"));
    setWindowTitle(QStringLiteral("Error Report"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* picture = new QLabel(this);
    const int size = ScaleSizeToScreen(32);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
    header->addWidget(picture, 0, Qt::AlignTop);
    auto* apology = new QLabel(QStringLiteral("The application has triggered an error. We apologize for the "
                                              "inconvenience! Please help us to improve."),
                               this);
    apology->setWordWrap(true);
    header->addWidget(apology, 1);
    layout->addLayout(header);
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    // Plain text keeps any markup in an error message from being rendered.
    lblError->setTextFormat(Qt::PlainText);
    lblError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblError);
    chkRestart = new QCheckBox(QStringLiteral("Restart Application"), this);
    layout->addWidget(chkRestart);
    chkSendReport = new QCheckBox(QStringLiteral("Send Error Report to Brannick"), this);
    layout->addWidget(chkSendReport);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btnOk, 0, Qt::AlignRight);
    setMinimumWidth(ScaleSizeToScreen(420));
    Loaded();
}

void TBugReportForm::Loaded()
{
    // The restart box stays hidden until SetExceptionDescription says a restart can be offered.
    chkRestart->hide();
    // Nothing leaves the machine unless the user asks for it.
    chkSendReport->setChecked(false);
}

void TBugReportForm::SetExceptionDescription(std::exception_ptr AException, bool ACanRestart)
{
    FExceptionDescription = AException;
    lblError->setText(platform::crash::exceptionMessage(AException));
    chkRestart->setVisible(ACanRestart);
}

void HandleCrashReport(std::exception_ptr AException)
{
    TBugReportForm dialog(ApplicationMainForm());
    // A restart is offered only when the executable still exists at the path it was started from.
    dialog.SetExceptionDescription(AException, QFileInfo::exists(QCoreApplication::applicationFilePath()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.chkSendReport->isChecked()) {
        const QString reportFile = platform::crash::writeReport(reportText(AException));
        // When writeReport returns an empty path, no mail is offered.
        if (!reportFile.isEmpty())
            offerMail(reportFile);
    }
    // The restart comes after the report, so the mail is opened before the program closes.
    if (dialog.chkRestart->isChecked())
        restartProgram();
}
