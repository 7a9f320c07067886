#pragma once

#include "core/delphi/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;

namespace delphi {
class TMemoryStream;
}

// Files built into the program, looked up by name: the Qt resources below one folder. A
// name matches a stored file by its whole stored name or by its file-name part, letter case
// ignored. Every file carries the date the container was stored.
class TFileContainer
{
public:
    TFileContainer(const QString& AResourceFolder, delphi::TDateTime AStoredDate);
    // Removes the temporary copies.
    ~TFileContainer();
    TFileContainer(const TFileContainer&) = delete;
    TFileContainer& operator=(const TFileContainer&) = delete;

    QStringList FileNames() const;
    bool ContainsFile(const QString& AName) const;
    // Empty for a name the container does not hold.
    QByteArray FileData(const QString& AName) const;
    delphi::TDateTime FileDate(const QString& AName) const;

    bool ExtractFile(const QString& AName, const QString& ATargetPath) const;
    // Writes the file under the target's file name into a private temporary folder of the
    // container and answers its path; empty when the file is not held or cannot be written.
    QString ExtractFileTemp(const QString& AName, const QString& ATargetName);
    // The container's own stream, filled with the file and positioned at 0; null for a name
    // the container does not hold. Valid until the next call.
    delphi::TMemoryStream* GetFile(const QString& AName);

private:
    QString ResourcePath(const QString& AName) const;

    QString FFolder;
    delphi::TDateTime FStoredDate;
    std::unique_ptr<QTemporaryDir> FTempFolder;
    std::unique_ptr<delphi::TMemoryStream> FStream;
};
