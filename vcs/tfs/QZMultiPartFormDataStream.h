#pragma once

#include "core/delphi/Stream.h"
#include "vcs/tfs/QZFormDataField.h"
#include "vcs/tfs/QZMimeEncoders.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

// A read-only stream that produces a multipart/form-data body from its fields while it is
// read: raw content streams go straight into the reader's buffer and encoded ones pass through
// their encoder in pieces, so a large file is never held in memory. Only two seeks move it:
// to the start (production restarts) and to the end (the total size).
class TQZMultiPartFormDataStream : public delphi::TStream
{
public:
    TQZMultiPartFormDataStream();
    ~TQZMultiPartFormDataStream() override;

    // A text field: text/plain unless AContentType says otherwise, quoted-printable.
    TQZFormDataField& AddFormField(const QString& AFieldName, const QString& AFieldValue,
                                   const QString& ACharset = QString(),
                                   const QString& AContentType = QString(),
                                   const QString& AFileName = QString());
    // A stream field, the stream not owned; its type from the file name when none is given, binary.
    TQZFormDataField& AddFormField(const QString& AFieldName, const QString& AContentType,
                                   const QString& ACharset, delphi::TStream* AFieldValue,
                                   const QString& AFileName = QString());
    TQZFormDataField& AddObject(const QString& AFieldName, const QString& AContentType,
                                const QString& ACharset, delphi::TStream* AFileData,
                                const QString& AFileName = QString());
    // The file, opened for reading with writing denied to others and owned by the field.
    TQZFormDataField& AddFile(const QString& AFieldName, const QString& AFileName,
                              const QString& AContentType = QString());
    // A value in UTF-8 under the Content-Disposition line alone, as the TFS upload handler reads it.
    void AddFormFieldTFS(const QString& AFieldName, const QString& AFieldValue);
    void Clear();

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, delphi::TSeekOrigin origin) override;
    qint64 Size() override;
    void SetSize(qint64 size) override;

    const QByteArray& Boundary() const { return FBoundary; }
    const QByteArray& RequestContentType() const { return FRequestContentType; }
    const TQZFormDataFields& Fields() const { return FFields; }

private:
    void Restart();
    qint64 ComputeSize();
    // Puts the next piece of the body into the internal buffer or opens a content stream;
    // false when the body is complete.
    bool ProduceNext();
    void StartField(const TQZFormDataField& field);
    void FinishInputStream();

    QByteArray FBoundary;
    QByteArray FRequestContentType;
    TQZFormDataFields FFields;
    int FCurrentItem = 0;
    bool FClosed = false;
    QByteArray FInternalBuffer;
    qsizetype FBufferOffset = 0;
    // The content stream being read, raw or through one of the encoders.
    delphi::TStream* FInputStream = nullptr;
    std::unique_ptr<TQZQuotedPrintableEncoder> FQuotedPrintable;
    std::unique_ptr<TQZMimeBase64Encoder> FBase64;
    qint64 FPosition = 0;
};
