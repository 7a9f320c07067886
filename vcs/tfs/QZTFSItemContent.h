#pragma once

#include "core/QZErrorHandler.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace delphi {
class TStream;
}

// What a downloaded item may unpack to.
constexpr qint64 QZTFSMaxUnpackedContentSize = qint64(1) << 30;

// The download handler's answer as the file's bytes: a gzip answer (more than its 4 magic
// bytes 1F 8B 08 00) is unpacked, anything else passes unchanged. Raises QZTFSException
// when the gzip data is damaged or unpacks beyond QZTFSMaxUnpackedContentSize.
QByteArray UnpackItemContent(const QByteArray& AAnswer);

// The text fields of an upload form, in the order the upload handler reads them: "item",
// "wsname", "wsowner", "filelength", "hash" and "range". The data's position is kept.
using TQZTFSUploadFields = std::vector<std::pair<QString, QString>>;
TQZTFSUploadFields UploadFormFields(const QString& ATargetServerItem, const QString& AWorkspaceName,
                                    const QString& AWorkspaceOwner, delphi::TStream& AData);
// The upload handler answers nothing on success, else the reason.
bool ApplyUploadAnswer(const QByteArray& AAnswer, TQZErrorHandler& AError);
