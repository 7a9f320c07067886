/*
 * Produces a multipart/form-data body on demand as a read-only stream. Read first drains
 * FInternalBuffer, then copies raw-transfer stream fields straight into the caller's buffer.
 * Otherwise it calls ProduceNext, which fills the buffer with the next piece: a part's header
 * (plus the encoded value for a text field), an encoded chunk of the current stream, a finished
 * stream's tail, or the closing delimiter. Size is summed from each field's FieldSize rather than
 * by producing the body, so it is right only while those counts match what StartField, the
 * encoders and FinishInputStream write. Seek supports only rewinding and asking for the size.
 */
#include "vcs/tfs/QZMultiPartFormDataStream.h"

#include "core/delphi/FileStream.h"
#include "vcs/tfs/QZFormDataExceptions.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

namespace {

// Whole Base64 groups, so that only the last piece of a stream leaves a carry.
constexpr qint64 kEncodeChunk = 57 * 1024;

QByteArray randomBoundary()
{
    // Eight dashes and 15 random decimal digits make a 23-character boundary.
    QByteArray boundary = "--------";
    for (int digit = 0; digit < 15; ++digit)
        boundary += char('0' + QRandomGenerator::system()->bounded(10));
    return boundary;
}

} // namespace

// The request content type carries the same boundary that every part header and the closing line
// use.
TQZMultiPartFormDataStream::TQZMultiPartFormDataStream()
    : FBoundary(randomBoundary()), FRequestContentType("multipart/form-data; boundary=" + FBoundary),
      FFields(this)
{}

TQZMultiPartFormDataStream::~TQZMultiPartFormDataStream() = default;

// With no type, text/plain is used, and SetContentType then sets us-ascii. ACharset is applied
// afterwards, so it overrides that default or a charset parsed from the type. This overload sends
// text fields quoted-printable.
TQZFormDataField& TQZMultiPartFormDataStream::AddFormField(const QString& AFieldName,
                                                           const QString& AFieldValue,
                                                           const QString& ACharset,
                                                           const QString& AContentType,
                                                           const QString& AFileName)
{
    TQZFormDataField& field = FFields.Add();
    field.SetFieldName(AFieldName);
    field.SetFileName(AFileName);
    field.SetFieldValue(AFieldValue);
    field.SetContentType(AContentType.isEmpty() ? QStringLiteral("text/plain") : AContentType);
    if (!ACharset.isEmpty())
        field.SetCharset(ACharset);
    field.SetContentTransfer(QStringLiteral("quoted-printable"));
    return field;
}

TQZFormDataField& TQZMultiPartFormDataStream::AddFormField(const QString& AFieldName,
                                                           const QString& AContentType,
                                                           const QString& ACharset,
                                                           delphi::TStream* AFieldValue,
                                                           const QString& AFileName)
{
    // The check comes before Add, so a failing call leaves no empty field behind. The field
    // borrows the stream, which must stay alive until the body has been read.
    if (!AFieldValue)
        throw EQZInvalidObjectType();
    TQZFormDataField& field = FFields.Add();
    field.SetFieldName(AFieldName);
    field.SetFileName(AFileName);
    field.SetFieldStream(AFieldValue);
    // An empty type is derived from AFileName, which is set just before.
    field.SetContentType(AContentType);
    if (!ACharset.isEmpty())
        field.SetCharset(ACharset);
    field.SetContentTransfer(QStringLiteral("binary"));
    return field;
}

TQZFormDataField& TQZMultiPartFormDataStream::AddObject(const QString& AFieldName,
                                                        const QString& AContentType, const QString& ACharset,
                                                        delphi::TStream* AFileData, const QString& AFileName)
{
    return AddFormField(AFieldName, AContentType, ACharset, AFileData, AFileName);
}

// The field owns the opened file; the full path opens it, while the header carries only the name
// after the last separator.
TQZFormDataField& TQZMultiPartFormDataStream::AddFile(const QString& AFieldName, const QString& AFileName,
                                                      const QString& AContentType)
{
    auto file =
        std::make_unique<delphi::TFileStream>(AFileName, delphi::fmOpenRead | delphi::fmShareDenyWrite);
    TQZFormDataField& field = FFields.Add();
    field.SetFieldName(AFieldName);
    field.SetFileName(AFileName);
    field.SetOwnedFieldStream(std::move(file));
    field.SetContentType(AContentType);
    field.SetContentTransfer(QStringLiteral("binary"));
    return field;
}

// An empty raw type means no Content-Type line, and the charset is written only with one, so the
// header has just Content-Disposition. The empty transfer sends the value's UTF-8 bytes unencoded.
void TQZMultiPartFormDataStream::AddFormFieldTFS(const QString& AFieldName, const QString& AFieldValue)
{
    TQZFormDataField& field = FFields.Add();
    field.SetFieldName(AFieldName);
    field.SetFieldValue(AFieldValue);
    field.SetRawContentType(QString());
    field.SetCharset(QStringLiteral("utf-8"));
    field.SetContentTransfer(QString());
}

void TQZMultiPartFormDataStream::Clear()
{
    // Restart runs first because it rewinds the current field stream, which FFields.Clear may
    // destroy.
    Restart();
    FFields.Clear();
}

void TQZMultiPartFormDataStream::Restart()
{
    // The stream being read is rewound, so a later read of that field starts over.
    if (FInputStream)
        FInputStream->Seek(0, delphi::TSeekOrigin::Beginning);
    FInputStream = nullptr;
    FQuotedPrintable.reset();
    FBase64.reset();
    FCurrentItem = 0;
    FClosed = false;
    FInternalBuffer.clear();
    FBufferOffset = 0;
    FPosition = 0;
}

void TQZMultiPartFormDataStream::StartField(const TQZFormDataField& field)
{
    FInternalBuffer = field.FormatHeader(FBoundary);
    FBufferOffset = 0;
    // Text fields are produced whole along with their header; stream fields only record the stream
    // and, for encoded transfers, an encoder.
    if (!field.IsStreamField()) {
        FInternalBuffer += field.EncodedValue();
        return;
    }
    FInputStream = field.FieldStream();
    // Each stream is sent from its start whatever position it was left at, which matches how
    // StreamContentSize counts it.
    FInputStream->Seek(0, delphi::TSeekOrigin::Beginning);
    const QString transfer = field.ContentTransfer().toLower();
    // Other transfers leave both encoders null, which Read takes as the signal to copy the stream
    // directly.
    if (transfer == u"quoted-printable")
        FQuotedPrintable = std::make_unique<TQZQuotedPrintableEncoder>();
    else if (transfer == u"base64")
        FBase64 = std::make_unique<TQZMimeBase64Encoder>();
}

// Called only once the buffer has been drained, so clearing it loses nothing.
void TQZMultiPartFormDataStream::FinishInputStream()
{
    FInternalBuffer.clear();
    FBufferOffset = 0;
    if (FQuotedPrintable)
        FQuotedPrintable->Finish(FInternalBuffer);
    else if (FBase64)
        FBase64->Finish(FInternalBuffer);
    // Quoted-printable output ends with its own CR LF. Other content needs the CR LF that
    // separates it from the next delimiter; this is the + 2 in StreamContentSize.
    if (!FQuotedPrintable)
        FInternalBuffer += "\r\n";
    FQuotedPrintable.reset();
    FBase64.reset();
    FInputStream->Seek(0, delphi::TSeekOrigin::Beginning);
    FInputStream = nullptr;
}

bool TQZMultiPartFormDataStream::ProduceNext()
{
    if (FInputStream) {
        // Only encoded streams come here; raw ones are read into the caller's buffer.
        QByteArray chunk(kEncodeChunk, Qt::Uninitialized);
        const qint64 got = FInputStream->Read(chunk.data(), chunk.size());
        // A read of zero or less ends the field.
        if (got <= 0) {
            FinishInputStream();
            return true;
        }
        FInternalBuffer.clear();
        FBufferOffset = 0;
        const QByteArrayView input(chunk.constData(), got);
        if (FQuotedPrintable)
            FQuotedPrintable->Encode(input, FInternalBuffer);
        else
            FBase64->Encode(input, FInternalBuffer);
        return true;
    }
    if (FCurrentItem < FFields.Count()) {
        StartField(FFields.Item(FCurrentItem++));
        return true;
    }
    // The closing delimiter is produced once; after it, ProduceNext returns false and Read stops.
    if (FClosed)
        return false;
    // Its length is FBoundary.size() + 6, the starting value of ComputeSize.
    FInternalBuffer = "--" + FBoundary + "--\r\n";
    FBufferOffset = 0;
    FClosed = true;
    return true;
}

qint64 TQZMultiPartFormDataStream::Read(void* buffer, qint64 count)
{
    // Fills up to count bytes and returns fewer only when the body has ended; a count of 0 returns
    // 0.
    auto* out = static_cast<char*>(buffer);
    qint64 total = 0;
    while (total < count) {
        if (FBufferOffset < FInternalBuffer.size()) {
            const qint64 step = std::min(count - total, qint64(FInternalBuffer.size() - FBufferOffset));
            std::memcpy(out + total, FInternalBuffer.constData() + FBufferOffset, size_t(step));
            FBufferOffset += step;
            total += step;
            continue;
        }
        if (FInputStream && !FQuotedPrintable && !FBase64) {
            const qint64 got = FInputStream->Read(out + total, count - total);
            // At the end, FinishInputStream puts the closing CR LF in the buffer, and the next
            // pass copies it.
            if (got > 0)
                total += got;
            else
                FinishInputStream();
            continue;
        }
        if (!ProduceNext())
            break;
    }
    // FPosition counts delivered bytes and is what Seek reports.
    FPosition += total;
    return total;
}

// The body can only be read; writing and resizing throw.
qint64 TQZMultiPartFormDataStream::Write(const void*, qint64)
{
    throw EQZUnsupportedOperation();
}

void TQZMultiPartFormDataStream::SetSize(qint64)
{
    throw EQZUnsupportedOperation();
}

qint64 TQZMultiPartFormDataStream::Seek(qint64 offset, delphi::TSeekOrigin origin)
{
    // Rewinding restarts the body from the first field.
    if (offset == 0 && origin == delphi::TSeekOrigin::Beginning) {
        Restart();
        return 0;
    }
    // Asking for the end gives the size but does not move the read position; any other request
    // changes nothing and returns the current position.
    if (offset == 0 && origin == delphi::TSeekOrigin::End)
        return ComputeSize();
    return FPosition;
}

qint64 TQZMultiPartFormDataStream::Size()
{
    return ComputeSize();
}

qint64 TQZMultiPartFormDataStream::ComputeSize()
{
    // Example: a 23-character boundary gives 29 for the closing line. Each field then adds its
    // FieldSize, which reads a quoted-printable stream once to count it.
    qint64 size = FBoundary.size() + 6;
    for (int index = 0; index < FFields.Count(); ++index)
        size += FFields.Item(index).FieldSize(FBoundary);
    return size;
}
