#pragma once

#include "core/QZExternalAsyncHelper.h"
#include "core/delphi/Variant.h"
#include "core/ui/QZProgressFrame.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QWidget;

enum TQZAsyncState
{
    asIdle,
    asActive,
};

using TQZAsyncProc = std::function<void()>;

// Runs work on a worker thread while its window stays responsive and a progress box over
// a widget shows how it goes. The work reports through the helper, which switches to the
// main thread for every change of the box.
class IQZAsyncAwaitHelper : public IQZExternalAsyncHelper
{
public:
    virtual QWidget* ParentControl() const = 0;
    virtual void SetParentControl(QWidget* AControl) = 0;
    virtual TProgressKind ProgressKind() const = 0;
    virtual delphi::Variant ResultValue() const = 0;
    virtual void SetResultValue(const delphi::Variant& AValue) = 0;
    // AInitProc runs first on the calling thread, ATaskProc on a worker, AAwaitProc on the
    // main thread once the work is over. The box appears after ADelay milliseconds. With
    // AWaitReturn the call returns only after AAwaitProc, processing events meanwhile.
    virtual void AsyncAwait(const TQZAsyncProc& AInitProc, const TQZAsyncProc& ATaskProc,
                            const TQZAsyncProc& AAwaitProc, int ADelay, bool AShowHourglassCursor,
                            bool AWaitReturn) = 0;
    // Runs ATaskProc on a worker under the hourglass, without a box, and returns when it is over.
    virtual void AsyncAwaitSimple(const TQZAsyncProc& ATaskProc) = 0;
    virtual void SetProgressKind(TProgressKind AKind) = 0;
};

class TQZAsyncAwaitHelper : public QObject, public IQZAsyncAwaitHelper
{
    Q_OBJECT

public:
    // An owner that is a widget becomes the parent control.
    explicit TQZAsyncAwaitHelper(QObject* AOwner = nullptr);
    // Ends a box the helper still shows.
    ~TQZAsyncAwaitHelper() override;

    static std::shared_ptr<IQZAsyncAwaitHelper> CreateHelper(QWidget* AVisualControl);

    QWidget* ParentControl() const override { return FParentControl; }
    void SetParentControl(QWidget* AControl) override { FParentControl = AControl; }
    QString ActiveProgressLabel() const override;
    void SetActiveProgressLabel(const QString& AText) override;
    TProgressKind ProgressKind() const override;
    delphi::Variant ResultValue() const override;
    void SetResultValue(const delphi::Variant& AValue) override;
    void AsyncAwait(const TQZAsyncProc& AInitProc, const TQZAsyncProc& ATaskProc,
                    const TQZAsyncProc& AAwaitProc, int ADelay, bool AShowHourglassCursor,
                    bool AWaitReturn) override;
    void AsyncAwaitSimple(const TQZAsyncProc& ATaskProc) override;
    void AddStatusText(const QString& AText) override;
    void SetProgressKind(TProgressKind AKind) override;
    void ClearStatusTexts() override;

    // Call on the main thread.
    void ShowSpinner(bool AShow);

    // What the work reports besides its result; emptied at each start.
    QStringList Errors() const;
    void AddError(const QString& AText);
    // The exception that ended the last work or its completion step, or none.
    std::exception_ptr LastException() const;
    TQZAsyncState State() const { return FState; }

    // The state the work shares with the helper; it outlives the helper while work runs.
    struct TWorkState;

private:
    void ResetWorkState();
    void FinishAsyncAwait(const TQZAsyncProc& AAwaitProc, bool AShowHourglassCursor);

    std::shared_ptr<TWorkState> FWork;
    QPointer<QWidget> FParentControl;
    QPointer<TProgressFrame> FProgress;
    int FProgressUsage = 0;
    int FHourglassCount = 0;
    TQZAsyncState FState = asIdle;
};
