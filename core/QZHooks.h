#pragma once

#include "core/delphi/Format.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// How the model reaches the user without knowing the user interface. The
// application shell installs the hooks; every Do... routine does nothing (or
// answers 0) while its hook is unset. Kind 2000 is a warning, 3000 an error,
// any other value information.

constexpr int QZKindInformation = 1000;
constexpr int QZKindWarning = 2000;
constexpr int QZKindError = 3000;

using TQZShowMessageHook = std::function<void(void* Sender, int Kind, const QString& Text)>;
using TQZLogMessageHook =
    std::function<void(void* Sender, int Kind, const QString& Text, quint8 Flag1, quint8 Flag2)>;
// Answers the chosen button counting from 1.
using TQZAskQuestionHook = std::function<int(void* Sender, int Kind, const QString& Caption,
                                             const QStringList& Buttons, const QString& Text)>;
using TQZStartLongOperationHook = std::function<void(void* Sender, bool CanCancel)>;
using TQZEndLongOperationHook = std::function<void(void* Sender)>;
// Clearing Proceed asks the operation to stop.
using TQZShowProgressHook =
    std::function<void(void* Sender, const QString& Task, const QString& Info, int Percent, bool& Proceed)>;

extern TQZShowMessageHook QZShowMessageHook;
extern TQZLogMessageHook QZLogMessageHook;
extern TQZAskQuestionHook QZAskQuestionHook;
extern TQZStartLongOperationHook QZStartLongOperationHook;
extern TQZEndLongOperationHook QZEndLongOperationHook;
extern TQZShowProgressHook QZShowProgressHook;

// Takes an exception that an event handler let through; the crash form installs it.
using TQZHandleExceptionHook = std::function<void(void* Sender, std::exception_ptr E)>;
extern TQZHandleExceptionHook QZHandleExceptionHook;

// Generated topic IDs are cut to this many characters.
extern int QZMaxTopicIDLength;

void DoShowMessage(void* Sender, int Kind, const QString& Text);
void DoLogMessage(void* Sender, int Kind, const QString& Text, quint8 Flag1, quint8 Flag2);
// The formatting routines never raise: a bad format sends the fallback text of SafeFormat.
void DoLogMessageFmt(void* Sender, int Kind, const QString& FormatText, delphi::FormatArgs Args, quint8 Flag1,
                     quint8 Flag2);
int DoAskQuestion(void* Sender, int Kind, const QString& Caption, const QStringList& Buttons,
                  const QString& Text);
int DoAskQuestionFmt(void* Sender, int Kind, const QString& Caption, const QStringList& Buttons,
                     const QString& FormatText, delphi::FormatArgs Args);
void DoStartLongOperation(void* Sender, bool CanCancel);
void DoEndLongOperation(void* Sender);
// Event handlers end here instead of letting an exception reach Qt; until a hook is
// installed the exception's message goes to the log.
void DoHandleException(void* Sender, std::exception_ptr E);
void DoShowProgress(void* Sender, const QString& Task, const QString& Info, int Percent, bool& Proceed);
void DoShowProgressPos(void* Sender, const QString& Task, const QString& Info, bool& Proceed, int Max,
                       int Pos);

// Formats into Text and never raises; on a bad format Text becomes
// "TEXT FORMAT ERROR IN STRING: " followed by its previous content.
void SafeFormat(const QString& FormatText, delphi::FormatArgs Args, QString& Text);
