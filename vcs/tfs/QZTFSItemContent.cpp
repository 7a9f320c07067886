/*
 * Converts between the server's wire data and file contents. Download answers are unpacked from
 * gzip up to a size cap. Upload forms get their text fields, and the upload reply becomes success
 * or an error.
 */
#include "vcs/tfs/QZTFSItemContent.h"

#include "core/QZFileHash.h"
#include "core/QZGZipInflate.h"
#include "core/delphi/Stream.h"
#include "vcs/tfs/QZTFSTypes.h"

namespace {

// gzip, deflate, no flags.
constexpr char kGZipMagic[] = {'\x1F', '\x8B', '\x08', '\x00'};

} // namespace

QByteArray UnpackItemContent(const QByteArray& AAnswer)
{
    // An answer of at most 4 bytes, or one without the gzip magic, is returned as it is. For
    // example, the bare 4 magic bytes pass unchanged.
    if (AAnswer.size() <= qsizetype(sizeof kGZipMagic) ||
        !AAnswer.startsWith(QByteArrayView(kGZipMagic, sizeof kGZipMagic)))
        return AAnswer;
    std::optional<QByteArray> unpacked = InflateGZip(AAnswer, QZTFSMaxUnpackedContentSize);
    if (!unpacked)
        throw QZTFSException(
            QStringLiteral("The packed content sent by the server is damaged or larger than 1 GiB."));
    return *std::move(unpacked);
}

TQZTFSUploadFields UploadFormFields(const QString& ATargetServerItem, const QString& AWorkspaceName,
                                    const QString& AWorkspaceOwner, delphi::TStream& AData)
{
    // The size is read before hashing. For 100 bytes the range becomes "bytes=0-99/100".
    const qint64 size = AData.Size();
    return {
        {QStringLiteral("item"), ATargetServerItem},
        {QStringLiteral("wsname"), AWorkspaceName},
        {QStringLiteral("wsowner"), AWorkspaceOwner},
        {QStringLiteral("filelength"), QString::number(size)},
        {QStringLiteral("hash"), MD5StreamAsBase64(AData)},
        {QStringLiteral("range"), QStringLiteral("bytes=0-%1/%2").arg(size - 1).arg(size)},
    };
}

bool ApplyUploadAnswer(const QByteArray& AAnswer, TQZErrorHandler& AError)
{
    if (AAnswer.isEmpty())
        return AError.True();
    // A non-empty reply, decoded as UTF-8, becomes the error text.
    return AError.False(QString::fromUtf8(AAnswer), 0);
}
