#pragma once

#include "core/QZFileInterfaces.h"

#include <QMap>
#include <QSet>
#include <QStringList>

// An in-memory project store for the hub: stored files by name (the medium),
// a working copy of written files, and a log of every call.
class FakeStore
{
public:
    void Bind(IQZFileAccess& hub);
    static quint32 CheckSumOf(const QByteArray& content);

    QMap<QString, QByteArray> Medium;
    QMap<QString, QByteArray> Working;
    QStringList Log;
    QList<TQZNotificationType> Notifications;
    bool CanWrite = true;
    QSet<QString> LockedByOthers;
    QSet<QString> FailRead;
    QSet<QString> FailRename;
    QSet<QString> FailWrite;

private:
    TQZResultCode Read(const QString& name, std::unique_ptr<delphi::TStream>& stream, quint32& checkSum,
                       TQZAccessReadMode mode);
    TQZResultCode Write(IQZFile* file, delphi::TStream& stream, delphi::TDateTime modified);
    delphi::Variant FileInfo(IQZFile* file, TQZFileInfoType info);
    TQZResultCode Rename(const QString& oldName, const QString& newName);
    TQZResultCode Commit(IQZFile* file, TQZAccessCommitOptions options);
};
