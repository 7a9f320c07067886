/*
 * Displays the console output of a series of version-control commands and lets the user cancel the
 * series. A caller brackets the series with StatusInit and StatusFinish. Between them, the
 * commands write through ConsoleLine and ConsoleError and poll Cancelled. FRunning decides what
 * the button, Escape and closing do: while it is set, the button only raises FCancelled;
 * afterwards, the button closes the window.
 */
#include "vcs/ui/FrmVersionControlStatus.h"

#include "gfx/ScreenDPI.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZUserRegSettings.h"
#include "shell/QZWindowConventions.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// With no parent given, the dialog is owned by the application main form, and showEvent centres it
// on that form. CustomizeWindowHint with only WindowTitleHint leaves a title bar without the usual
// window buttons.
TFrmVersionControlStatus::TFrmVersionControlStatus(QWidget* AParent)
    : QDialog(AParent ? AParent : ApplicationMainForm(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Version Control Status"));
    // It centres itself on the main window, so the conventions that would place it stay out.
    setFont(ProgramUIFont());
    setSizeGripEnabled(true);
    resize(ScaleSizeToScreen(560), ScaleSizeToScreen(360));

    lblHeader = new QLabel(QStringLiteral("Processing version control commands:"), this);
    meOutput = new QPlainTextEdit(this);
    meOutput->setReadOnly(true);
    meOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    SetFontPoints(fixed, 9);
    meOutput->setFont(fixed);
    cbAutoClose = new QCheckBox(QStringLiteral("Auto-close this window on success"), this);
    // The box mirrors the stored setting and stays unchecked when no settings object exists.
    cbAutoClose->setChecked(UserSettings && UserSettings->VersionControlAutoClose);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbAutoClose);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(meOutput, 1);
    layout->addLayout(bottom);

    // The setting is written at each click, not when the window closes.
    connect(cbAutoClose, &QCheckBox::clicked, this, [this](bool AChecked) {
        if (UserSettings)
            UserSettings->VersionControlAutoClose = AChecked;
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseClick(); });
}

void TFrmVersionControlStatus::showEvent(QShowEvent* AEvent)
{
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(AEvent);
}

// Must come before the commands run. It empties the output of an earlier series and resets the
// cancel flag, so a cancel from that series does not stop this one.
void TFrmVersionControlStatus::StatusInit()
{
    meOutput->clear();
    btnClose->setText(QStringLiteral("Cancel"));
    FRunning = true;
    FCancelled = false;
}

void TFrmVersionControlStatus::StatusFinish()
{
    btnClose->setText(QStringLiteral("Close"));
    FRunning = false;
}

void TFrmVersionControlStatus::ConsoleLine(const QString& ALine)
{
    meOutput->appendPlainText(ALine);
}

void TFrmVersionControlStatus::ConsoleError(const QString& AError)
{
    meOutput->appendPlainText(AError);
}

void TFrmVersionControlStatus::ConsoleDone(int) {}

// While a series runs, this only sets the flag; the commands see it through Cancelled, and the
// window stays open.
void TFrmVersionControlStatus::CloseClick()
{
    if (FRunning)
        FCancelled = true;
    else
        close();
}

void TFrmVersionControlStatus::reject()
{
    // Escape only closes a finished series; while one runs, the button cancels it.
    if (!FRunning)
        QDialog::reject();
}
