/*
 * Runs a task on a thread-pool thread while the main thread keeps processing events, showing a
 * progress box on a parent widget and optionally an hourglass cursor. The task and the await step
 * share a TWorkState through a shared pointer, which the worker keeps alive even if the helper is
 * deleted; its mutex guards the result, the errors and the first exception. AsyncAwait counts
 * active calls in FProgressUsage. FinishAsyncAwait is queued back after the task: it runs the
 * await step, pops the cursor and ends the box when the count reaches zero.
 */
#include "core/ui/QZAsyncUtils.h"

#include "core/MainThread.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/Exceptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <mutex>

struct TQZAsyncAwaitHelper::TWorkState
{
    // Mutable so the const accessors can lock it.
    mutable std::mutex Section;
    delphi::Variant ResultValue;
    QStringList Errors;
    std::exception_ptr LastException;

    // Only the first exception is kept; later ones from the task or the await step are dropped.
    void Fail(std::exception_ptr AException)
    {
        const std::lock_guard lock(Section);
        if (!LastException)
            LastException = std::move(AException);
    }
};

namespace {

const QString kUnitName = QStringLiteral("QZAsyncUtils");

// Keeps the main thread's events flowing, checking the condition every step.
void ProcessMessagesWhile(const std::function<bool()>& busy, int stepMs)
{
    while (busy()) {
        // A fresh loop each step processes events for at most stepMs before busy is checked again,
        // so queued completions are seen as they arrive.
        QEventLoop loop;
        QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Runs ATaskProc on a pool thread, catching what it raises into the work state, then
// AFinish on the main thread.
void RunOnWorker(const std::shared_ptr<TQZAsyncAwaitHelper::TWorkState>& AWork, const TQZAsyncProc& ATaskProc,
                 std::function<void()> AFinish)
{
    QThreadPool::globalInstance()->start([AWork, ATaskProc, AFinish = std::move(AFinish)] {
        try {
            ATaskProc();
        } catch (...) {
            AWork->Fail(std::current_exception());
        }
        // Queued on the application object so AFinish runs on the main thread, after any exception
        // has been recorded.
        QMetaObject::invokeMethod(QCoreApplication::instance(), AFinish, Qt::QueuedConnection);
    });
}

} // namespace

TQZAsyncAwaitHelper::TQZAsyncAwaitHelper(QObject* AOwner)
    : QObject(AOwner), FWork(std::make_shared<TWorkState>()), FParentControl(qobject_cast<QWidget*>(AOwner))
{}

TQZAsyncAwaitHelper::~TQZAsyncAwaitHelper()
{
    // Ends a box still open and pops every cursor this helper pushed, keeping the cursor stack
    // balanced.
    if (FProgress)
        FProgress->EndProgress(true);
    for (; FHourglassCount > 0; --FHourglassCount)
        PopCursor();
}

std::shared_ptr<IQZAsyncAwaitHelper> TQZAsyncAwaitHelper::CreateHelper(QWidget* AVisualControl)
{
    auto helper = std::make_shared<TQZAsyncAwaitHelper>();
    helper->SetParentControl(AVisualControl);
    return helper;
}

QString TQZAsyncAwaitHelper::ActiveProgressLabel() const
{
    QString text;
    runOnMainThread([&] {
        if (FProgress)
            text = FProgress->ProgressText();
    });
    return text;
}

void TQZAsyncAwaitHelper::SetActiveProgressLabel(const QString& AText)
{
    runOnMainThread([&] {
        if (FProgress)
            FProgress->SetProgressText(AText);
    });
}

TProgressKind TQZAsyncAwaitHelper::ProgressKind() const
{
    TProgressKind kind = pkSmall;
    runOnMainThread([&] {
        if (FProgress)
            kind = FProgress->Kind();
    });
    return kind;
}

delphi::Variant TQZAsyncAwaitHelper::ResultValue() const
{
    const std::lock_guard lock(FWork->Section);
    return FWork->ResultValue;
}

void TQZAsyncAwaitHelper::SetResultValue(const delphi::Variant& AValue)
{
    const std::lock_guard lock(FWork->Section);
    FWork->ResultValue = AValue;
}

QStringList TQZAsyncAwaitHelper::Errors() const
{
    const std::lock_guard lock(FWork->Section);
    return FWork->Errors;
}

void TQZAsyncAwaitHelper::AddError(const QString& AText)
{
    const std::lock_guard lock(FWork->Section);
    FWork->Errors.append(AText);
}

std::exception_ptr TQZAsyncAwaitHelper::LastException() const
{
    const std::lock_guard lock(FWork->Section);
    return FWork->LastException;
}

void TQZAsyncAwaitHelper::ResetWorkState()
{
    const std::lock_guard lock(FWork->Section);
    FWork->LastException = nullptr;
    FWork->Errors.clear();
    FWork->ResultValue = delphi::Variant::Null();
}

void TQZAsyncAwaitHelper::AsyncAwait(const TQZAsyncProc& AInitProc, const TQZAsyncProc& ATaskProc,
                                     const TQZAsyncProc& AAwaitProc, int ADelay, bool AShowHourglassCursor,
                                     bool AWaitReturn)
{
    QZAssert(!FParentControl.isNull(), kUnitName,
             QStringLiteral("TQZAsyncAwaitHelper: There is no visual control defined."));
    // The QPointer becomes null if the helper is deleted while events are processed, so every wait
    // checks it before touching members.
    const QPointer<TQZAsyncAwaitHelper> self(this);
    // An earlier call's box goes in its completion step, which needs the event loop.
    ProcessMessagesWhile([&] { return self && FProgressUsage > 0; }, 100);
    // Nothing starts if the helper or its parent widget went away during that wait.
    if (!self || !FParentControl)
        return;
    ResetWorkState();
    FProgress = FindOrCreateProgressFrame(FParentControl);
    FProgress->StartProgress(ADelay);
    // Balanced by the decrement in FinishAsyncAwait.
    ++FProgressUsage;
    if (AInitProc)
        AInitProc();
    if (AShowHourglassCursor) {
        PushCursor(crHourGlass);
        ++FHourglassCount;
    }
    // The completion captures the guarded pointer, so a helper deleted before the task ends skips
    // the finish step.
    RunOnWorker(FWork, ATaskProc, [self, AAwaitProc, AShowHourglassCursor] {
        if (self)
            self->FinishAsyncAwait(AAwaitProc, AShowHourglassCursor);
    });
    // With AWaitReturn the call returns only after the finish step has run. Otherwise it returns
    // at once and the finish step runs later from the event loop.
    if (AWaitReturn)
        ProcessMessagesWhile([&] { return self && FProgressUsage > 0; }, 10);
}

void TQZAsyncAwaitHelper::FinishAsyncAwait(const TQZAsyncProc& AAwaitProc, bool AShowHourglassCursor)
{
    if (AAwaitProc) {
        try {
            AAwaitProc();
        } catch (...) {
            FWork->Fail(std::current_exception());
        }
    }
    // Pops only a cursor that this helper still counts as pushed.
    if (AShowHourglassCursor && FHourglassCount > 0) {
        PopCursor();
        --FHourglassCount;
    }
    // Another call still holds the box, so only the last finish ends it.
    if (--FProgressUsage > 0)
        return;
    if (FProgress)
        FProgress->EndProgress(true);
    FProgress = nullptr;
}

void TQZAsyncAwaitHelper::AsyncAwaitSimple(const TQZAsyncProc& ATaskProc)
{
    ResetWorkState();
    PushCursor(crHourGlass);
    ++FHourglassCount;
    // This variant shows no box and tracks completion through FState, always waiting for it.
    FState = asActive;
    const QPointer<TQZAsyncAwaitHelper> self(this);
    RunOnWorker(FWork, ATaskProc, [self] {
        if (self)
            self->FState = asIdle;
    });
    ProcessMessagesWhile([&] { return self && FState != asIdle; }, 10);
    // If the helper was deleted during the wait, its destructor already popped the cursor through
    // FHourglassCount.
    if (!self)
        return;
    PopCursor();
    --FHourglassCount;
}

void TQZAsyncAwaitHelper::AddStatusText(const QString& AText)
{
    runOnMainThread([&] {
        if (!FProgress)
            return;
        FProgress->AddStatusText(AText);
        FProgress->Update();
    });
}

void TQZAsyncAwaitHelper::SetProgressKind(TProgressKind AKind)
{
    runOnMainThread([&] {
        if (!FProgress)
            return;
        FProgress->SetProgressKind(AKind);
        FProgress->Update();
        // The parent is repainted so the changed kind shows at once.
        if (FParentControl)
            FParentControl->repaint();
    });
}

void TQZAsyncAwaitHelper::ClearStatusTexts()
{
    runOnMainThread([&] {
        if (FProgress)
            FProgress->ClearStatusTexts();
    });
}

void TQZAsyncAwaitHelper::ShowSpinner(bool AShow)
{
    // Unlike the other box accessors, this one calls FProgress directly rather than through
    // runOnMainThread.
    if (FProgress)
        FProgress->ShowSpinner(AShow);
}
