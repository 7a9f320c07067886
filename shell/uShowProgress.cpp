/*
 * Runs a single progress window for nested long operations that execute on the main thread.
 * StartProgress creates and opens the window on the first call and counts nesting in a
 * program-wide state; EndProgress counts down and closes and deletes the window only when the
 * count reaches zero. Reports go through ShowProgress, which updates the labels and bar or, once
 * Stop was confirmed, shows a cancel notice and clears the caller's proceed flag, and then runs
 * pending events so the window repaints and reacts to Stop. The window imitates modality without
 * an event loop of its own and refuses close requests; InstallLongOperationHooks routes the global
 * long-operation hooks to these functions.
 */
#include "shell/uShowProgress.h"

#include "core/QZHooks.h"
#include "core/QZScreenCursor.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZFormPosition.h"
#include "shell/QZWindowConventions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A QPointer, so the slot reads null once the window object is destroyed, whoever deletes it.
QPointer<TFrmShowProgress>& currentWindow()
{
    static QPointer<TFrmShowProgress> window;
    return window;
}

// The text cut after the last whole word that fits, with an ellipsis; a first word too long
// for the width is cut where it must be.
QString elidedAtWords(const QString& AText, const QFontMetrics& AMetrics, int AWidth)
{
    // Text that fits is returned unchanged, without an ellipsis.
    if (AMetrics.horizontalAdvance(AText) <= AWidth)
        return AText;
    const QString ellipsis = QStringLiteral("...");
    QString text = AText;
    for (;;) {
        // Each pass drops the last word and its blank: a too wide "Copying all files" tries
        // "Copying all..." and then "Copying..."; with no blank left, or only one at the start, Qt
        // elides the whole text by characters.
        const qsizetype blank = text.lastIndexOf(u' ');
        if (blank <= 0)
            return AMetrics.elidedText(AText, Qt::ElideRight, AWidth);
        text.truncate(blank);
        if (AMetrics.horizontalAdvance(text + ellipsis) <= AWidth)
            return text + ellipsis;
    }
}

} // namespace

QString TQZProgressState::TaskCaption(const QString& ATask, int APercent)
{
    // Example: ("Saving", 40) gives "Saving (40%)", while 0 and 100 give "Saving".
    if (APercent <= 0 || APercent >= 100)
        return ATask;
    return QStringLiteral("%1 (%2%)").arg(ATask).arg(APercent);
}

TQZProgressState& ProgressState()
{
    // A function-local static: one state for the whole program, created on first use.
    static TQZProgressState state;
    return state;
}

// CustomizeWindowHint with only the title hint asks for a title bar without the system buttons.
TFrmShowProgress::TFrmShowProgress(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmShowProgress"));
    // Only a stopped window keeps its place (below).
    TQZWindowConventions::SetPlacesItself(this);
    setWindowTitle(QApplication::applicationDisplayName());
    // The size is fixed; the task label's width, which the elision in ShowProgress measures
    // against, follows from it.
    setFixedSize(ScaleSizeToScreen(395), ScaleSizeToScreen(152));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QFrame(this);
    header->setFixedHeight(ScaleSizeToScreen(33));
    header->setAutoFillBackground(true);
    // The header takes the palette's highlight colour, and the task label its highlighted text
    // colour, to stand out from the white window.
    header->setBackgroundRole(QPalette::Highlight);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(ScaleSizeToScreen(8), 0, ScaleSizeToScreen(8), 0);
    LbTask = new QLabel(header);
    LbTask->setForegroundRole(QPalette::HighlightedText);
    QFont bold = LbTask->font();
    bold.setBold(true);
    LbTask->setFont(bold);
    headerLayout->addWidget(LbTask);
    layout->addWidget(header);

    auto* pnlText = new QFrame(this);
    pnlText->setObjectName(QStringLiteral("PnlText"));
    pnlText->setFixedHeight(ScaleSizeToScreen(75));
    auto* textLayout = new QVBoxLayout(pnlText);
    textLayout->setContentsMargins(ScaleSizeToScreen(12), ScaleSizeToScreen(8), ScaleSizeToScreen(12), 0);
    textLayout->setSpacing(ScaleSizeToScreen(8));
    LbInfo = new QLabel(pnlText);
    LbInfo->setWordWrap(true);
    LbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLayout->addWidget(LbInfo, 1);
    FProgressBar = new QProgressBar(pnlText);
    FProgressBar->setRange(0, 100);
    FProgressBar->setTextVisible(false);
    FProgressBar->setFixedHeight(ScaleSizeToScreen(16));
    textLayout->addWidget(FProgressBar);
    textLayout->addStretch();
    layout->addWidget(pnlText);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(ScaleSizeToScreen(8), ScaleSizeToScreen(6), ScaleSizeToScreen(8),
                                  ScaleSizeToScreen(6));
    buttonRow->addStretch();
    // The default button, so Enter presses Stop just as Escape does through reject.
    BtnCancel = new QPushButton(QStringLiteral("Stop"), this);
    BtnCancel->setDefault(true);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmShowProgress::BtnCancelClick);
    buttonRow->addWidget(BtnCancel);
    layout->addLayout(buttonRow);
    layout->addStretch();
    // Restores the saved place and starts with an empty bar in its normal colour.
    Loaded();
}

void TFrmShowProgress::Loaded()
{
    RestoreFormPosition(this);
    SetProgressBarPos(0);
    SetShowError(false);
}

void TFrmShowProgress::ShowProgress(const QString& ATask, const QString& AInfo, bool& AProceed, int APercent)
{
    TQZProgressState& state = ProgressState();
    // While running, only the parts given are updated: a null task or info string, or a percent of
    // -1, leaves that part as it was.
    if (FModalResult == mrNone) {
        if (!ATask.isNull())
            state.LastTask = ATask;
        if (APercent != -1)
            SetProgressBarPos(APercent);
        if (!AInfo.isNull())
            LbInfo->setText(AInfo);
        // The caption is rebuilt from the stored last task whenever the task or the percent
        // changes, so a percent alone turns "Saving (40%)" into "Saving (50%)".
        if (APercent != -1 || !ATask.isNull())
            LbTask->setText(elidedAtWords(TQZProgressState::TaskCaption(state.LastTask, APercent),
                                          LbTask->fontMetrics(), LbTask->width()));
    } else {
        // After a stop every report shows the cancel notice and sets AProceed to false; this
        // function never sets it back to true.
        LbTask->setText(QStringLiteral("Canceling ..."));
        LbInfo->setText(QStringLiteral("Please wait a moment."));
        AProceed = false;
    }
    // Runs pending events on every report, which is how Stop clicks and repaints reach the window
    // while the operation blocks the main thread; the program's own handlers may run here too.
    QCoreApplication::processEvents();
}

void TFrmShowProgress::SetProgressBarPos(int AValue)
{
    FProgressBar->setValue(AValue);
}

int TFrmShowProgress::ProgressBarPos() const
{
    return FProgressBar->value();
}

QString TFrmShowProgress::TaskText() const
{
    return LbTask->text();
}

QString TFrmShowProgress::InfoText() const
{
    return LbInfo->text();
}

void TFrmShowProgress::SetBarLook(const QColor& AColor)
{
    QPalette look = FProgressBar->palette();
    // An invalid colour puts the window's own highlight colour back on the bar.
    look.setColor(QPalette::Highlight, AColor.isValid() ? AColor : palette().color(QPalette::Highlight));
    FProgressBar->setPalette(look);
}

void TFrmShowProgress::SetShowError(bool AValue)
{
    FShowerror = AValue;
    // Red marks an error, else the normal colour; BtnCancelClick calls this again to undo its
    // amber warning look.
    SetBarLook(AValue ? QColor(Qt::red) : QColor());
}

void TFrmShowProgress::SetCanCancel(bool AValue)
{
    BtnCancel->setEnabled(AValue);
}

void TFrmShowProgress::Cancel()
{
    FModalResult = mrCancel;
}

void TFrmShowProgress::BtnCancelClick()
{
    // Unless SingleClickCancel is set, the bar turns amber and a Yes/No question is asked; any
    // answer but 1, the first button, leaves the operation running and restores the previous look.
    if (!SingleClickCancel) {
        QApplication::beep();
        SetBarLook(QColor(0xe0, 0xb0, 0x00));
        const int answer = DoAskQuestion(this, QZKindWarning, QApplication::applicationDisplayName(),
                                         {QStringLiteral("Yes"), QStringLiteral("No")},
                                         QStringLiteral("Do you want to stop the current action?"));
        if (answer != 1) {
            SetShowError(FShowerror);
            return;
        }
    }
    // The disabled button also keeps reject from asking again.
    Cancel();
    BtnCancel->setEnabled(false);
}

void TFrmShowProgress::reject()
{
    // Escape is "Stop": the window itself closes only when the operation ends.
    if (BtnCancel->isEnabled())
        BtnCancelClick();
}

void TFrmShowProgress::closeEvent(QCloseEvent* AEvent)
{
    // Every close request is ignored; only CloseModalLike hides the window.
    AEvent->ignore();
}

void TFrmShowProgress::OpenModalLike()
{
    // A widget still holding the mouse grab would go on receiving mouse input past the modal
    // window, so the grab is released first.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Remembered so that CloseModalLike can give them back; the QPointers turn null should those
    // widgets be destroyed meanwhile.
    FPreviousActive = QApplication::activeWindow();
    FPreviousFocus = QApplication::focusWidget();
    FPreviousCursor = GetScreenCursor();
    SetScreenCursor(crDefault);
    // ApplicationModal blocks input to the other windows, while show() returns at once and the
    // operation keeps running on the caller's stack.
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    // Each opening starts a fresh run: not stopped, Stop enabled.
    FModalResult = mrNone;
    BtnCancel->setEnabled(true);
}

void TFrmShowProgress::CloseModalLike()
{
    // Only a stopped window keeps its place for the next time.
    if (FModalResult != mrNone)
        SaveFormPosition(this);
    hide();
    // Restores the cursor saved when the window opened.
    SetScreenCursor(FPreviousCursor);
    if (FPreviousActive)
        FPreviousActive->activateWindow();
    if (FPreviousFocus)
        FPreviousFocus->setFocus();
}

void StartProgress(bool CanCancel)
{
    QPointer<TFrmShowProgress>& window = currentWindow();
    // Only the outermost start creates the window; nested starts only count, and their CanCancel
    // is ignored.
    if (!window) {
        window = new TFrmShowProgress(ApplicationMainForm());
        window->OpenModalLike();
        window->SetCanCancel(CanCancel);
    }
    // Example: two nested starts give Nesting 2; the first EndProgress leaves 1 and the window
    // open, the second closes it.
    ++ProgressState().Nesting;
}

void ShowProgressInfo(const QString& Task, const QString& Info, int Percent, bool& Proceed)
{
    // Without an open window the report is dropped and Proceed keeps its value.
    if (TFrmShowProgress* window = currentWindow())
        window->ShowProgress(Task, Info, Proceed, Percent);
}

void EndProgress()
{
    TQZProgressState& state = ProgressState();
    --state.Nesting;
    QPointer<TFrmShowProgress>& window = currentWindow();
    // An end without an open window only counts down.
    if (!window || state.Nesting > 0)
        return;
    window->CloseModalLike();
    // Later, as the window may be inside its own "Stop" handler.
    window->deleteLater();
    window = nullptr;
    // Reset to zero so that a count driven below zero by extra ends does not carry into the next
    // operation.
    state.Nesting = 0;
}

TFrmShowProgress* ProgressWindow()
{
    return currentWindow();
}

void InstallLongOperationHooks()
{
    // Each hook ignores its first argument.
    QZStartLongOperationHook = [](void*, bool CanCancel) {
        StartProgress(CanCancel);
    };
    QZShowProgressHook = [](void*, const QString& Task, const QString& Info, int Percent, bool& Proceed) {
        ShowProgressInfo(Task, Info, Percent, Proceed);
    };
    QZEndLongOperationHook = [](void*) {
        EndProgress();
    };
}

void RemoveLongOperationHooks()
{
    QZStartLongOperationHook = nullptr;
    QZShowProgressHook = nullptr;
    QZEndLongOperationHook = nullptr;
}
