#pragma once

#include "project/store/QZVersionControlServices.h"

#include <QByteArray>
#include <QString>

// Asks the Dropbox desktop client, through its per-session pipe, whether a file lies in a
// synchronised Dropbox folder and in which state.
class TDropbox
{
public:
    static constexpr int RequestSize = 540;
    static constexpr int MaxReplySize = 16382;
    static constexpr int TimeoutMs = 1000;

    // dsPipeError when the client cannot be asked or answers nothing we can read.
    static TDropboxStatus GetStatus(const QString& Filename);
    static bool IsInDropbox(const QString& Filename);
    static QString StatusToStr(TDropboxStatus DropboxStatus);

    // "\\.\pipe\DropboxPipe_<session id>".
    static QString PipeName(qint64 ASessionId);
    // The request: its kind, the caller's process and thread, 1, then the name in UTF-16
    // cut to 524 bytes and padded with zeros.
    static QByteArray BuildRequest(const QString& AFileName, quint32 AProcessId, quint32 AThreadId);
    // The status a reply gives: the number between its first 4 bytes and its last byte, plus 2.
    static TDropboxStatus ParseReply(const QByteArray& AReply);
};
