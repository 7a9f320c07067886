/*
 * Holds the global hook objects, all empty at start, and forwards each Do... call to its hook, so
 * nothing reaches the user until the shell installs one. The ...Fmt routines format through
 * SafeFormat first, and DoShowProgressPos turns a position into a percentage before it calls
 * DoShowProgress.
 */
#include "core/QZHooks.h"

#include "core/delphi/Exceptions.h"

#include <QDebug>
#include <cmath>

TQZShowMessageHook QZShowMessageHook;
TQZLogMessageHook QZLogMessageHook;
TQZAskQuestionHook QZAskQuestionHook;
TQZStartLongOperationHook QZStartLongOperationHook;
TQZEndLongOperationHook QZEndLongOperationHook;
TQZShowProgressHook QZShowProgressHook;
TQZHandleExceptionHook QZHandleExceptionHook;

// Default limit; as a plain global, it can be changed at run time.
int QZMaxTopicIDLength = 255;

namespace {

// The format text itself follows the fallback prefix, so a report still says what went wrong.
QString FormatForHook(const QString& FormatText, delphi::FormatArgs Args)
{
    QString text = FormatText;
    SafeFormat(FormatText, Args, text);
    return text;
}

} // namespace

void DoShowMessage(void* Sender, int Kind, const QString& Text)
{
    if (QZShowMessageHook)
        QZShowMessageHook(Sender, Kind, Text);
}

void DoLogMessage(void* Sender, int Kind, const QString& Text, quint8 Flag1, quint8 Flag2)
{
    if (QZLogMessageHook)
        QZLogMessageHook(Sender, Kind, Text, Flag1, Flag2);
}

void DoLogMessageFmt(void* Sender, int Kind, const QString& FormatText, delphi::FormatArgs Args, quint8 Flag1,
                     quint8 Flag2)
{
    DoLogMessage(Sender, Kind, FormatForHook(FormatText, Args), Flag1, Flag2);
}

int DoAskQuestion(void* Sender, int Kind, const QString& Caption, const QStringList& Buttons,
                  const QString& Text)
{
    // 0 means no button was chosen, since hooks count buttons from 1.
    if (!QZAskQuestionHook)
        return 0;
    return QZAskQuestionHook(Sender, Kind, Caption, Buttons, Text);
}

int DoAskQuestionFmt(void* Sender, int Kind, const QString& Caption, const QStringList& Buttons,
                     const QString& FormatText, delphi::FormatArgs Args)
{
    return DoAskQuestion(Sender, Kind, Caption, Buttons, FormatForHook(FormatText, Args));
}

void DoStartLongOperation(void* Sender, bool CanCancel)
{
    if (QZStartLongOperationHook)
        QZStartLongOperationHook(Sender, CanCancel);
}

void DoEndLongOperation(void* Sender)
{
    if (QZEndLongOperationHook)
        QZEndLongOperationHook(Sender);
}

void DoShowProgress(void* Sender, const QString& Task, const QString& Info, int Percent, bool& Proceed)
{
    if (QZShowProgressHook)
        QZShowProgressHook(Sender, Task, Info, Percent, Proceed);
}

void DoShowProgressPos(void* Sender, const QString& Task, const QString& Info, bool& Proceed, int Max,
                       int Pos)
{
    // A position past the maximum shows as 100%, and a maximum of 0 becomes 1 so the division is
    // defined: Pos 2 and Max 3 give 200 / 3 = 66.7, rounded to 67; Pos 0 and Max 0 give 0.
    if (Max < Pos)
        Max = Pos;
    if (Max == 0)
        Max = 1;
    // The product is taken in 64 bits, so a large Pos cannot overflow int before the division.
    const qint64 product = qint64(100) * Pos;
    const int percent = int(std::lround(double(product) / double(Max)));
    DoShowProgress(Sender, Task, Info, percent, Proceed);
}

void SafeFormat(const QString& FormatText, delphi::FormatArgs Args, QString& Text)
{
    try {
        Text = delphi::Format(FormatText, Args);
    } catch (...) {
        // Documented never to raise: the text itself reports the failure.
        Text = QStringLiteral("TEXT FORMAT ERROR IN STRING: ") + Text;
    }
}

void DoHandleException(void* Sender, std::exception_ptr E)
{
    // A null exception pointer is ignored.
    if (!E)
        return;
    if (QZHandleExceptionHook) {
        // An installed hook takes the exception alone; nothing is logged.
        QZHandleExceptionHook(Sender, E);
        return;
    }
    try {
        // Rethrowing recovers the stored exception's type, so the most specific message available
        // can be logged.
        std::rethrow_exception(E);
    } catch (const EQZException& error) {
        qWarning().noquote() << "Unhandled exception:" << error.Message();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Unhandled exception:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Unhandled exception of an unknown kind";
    }
}
