#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace delphi {
class TStream;
}

class TQZMultiPartFormDataStream;

// One part of a multipart form: a text value or a content stream, with the headers that
// describe it. The field owns its stream only when it opened it (a file).
class TQZFormDataField
{
public:
    TQZFormDataField();
    ~TQZFormDataField();
    TQZFormDataField(const TQZFormDataField&) = delete;
    TQZFormDataField& operator=(const TQZFormDataField&) = delete;

    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value) { FFieldName = Value; }
    // Raise EQZInvalidObjectType when the field has the other kind of content.
    const QString& FieldValue() const;
    void SetFieldValue(const QString& Value);
    delphi::TStream* FieldStream() const;
    // A null stream raises EQZInvalidObjectType; the field does not own the new stream.
    void SetFieldStream(delphi::TStream* Value);
    // Takes the stream and owns it.
    void SetOwnedFieldStream(std::unique_ptr<delphi::TStream> Value);
    bool IsStreamField() const { return FFieldStream != nullptr; }
    bool CanFreeFieldStream() const { return FOwnedStream != nullptr; }

    const QString& FileName() const { return FFileName; }
    // Keeps only the name after the last folder separator.
    void SetFileName(const QString& Value);
    const QString& ContentType() const { return FContentType; }
    void SetContentType(const QString& Value);
    // Stores the type as it is, past the rules of SetContentType.
    void SetRawContentType(const QString& Value) { FContentType = Value; }
    const QString& Charset() const { return FCharset; }
    void SetCharset(const QString& Value) { FCharset = Value; }
    const QString& ContentTransfer() const { return FContentTransfer; }
    void SetContentTransfer(const QString& Value);
    const QString& HeaderEncoding() const { return FHeaderEncoding; }
    void SetHeaderEncoding(const QString& Value);
    const QString& HeaderCharSet() const { return FHeaderCharSet; }
    void SetHeaderCharSet(const QString& Value) { FHeaderCharSet = Value; }

    // The part's header lines and the blank line after them.
    QByteArray FormatHeader(const QByteArray& Boundary) const;
    // The whole text content, line end included; only for value fields.
    QByteArray EncodedValue() const;
    // The size of the whole part. A quoted-printable stream is encoded once to count it.
    qint64 FieldSize(const QByteArray& Boundary) const;

private:
    qint64 StreamContentSize() const;

    QString FFieldName;
    QString FFieldValue;
    delphi::TStream* FFieldStream = nullptr;
    std::unique_ptr<delphi::TStream> FOwnedStream;
    QString FFileName;
    QString FContentType;
    QString FCharset;
    QString FContentTransfer;
    QString FHeaderEncoding;
    QString FHeaderCharSet;
};

// The fields of one form, in order; owns them.
class TQZFormDataFields
{
public:
    explicit TQZFormDataFields(TQZMultiPartFormDataStream* AStream) : FStream(AStream) {}

    TQZFormDataField& Add();
    int Count() const { return int(FItems.size()); }
    TQZFormDataField& Item(int Index) const { return *FItems[size_t(Index)]; }
    void Clear() { FItems.clear(); }
    TQZMultiPartFormDataStream* MultipartFormDataStream() const { return FStream; }

private:
    TQZMultiPartFormDataStream* FStream;
    std::vector<std::unique_ptr<TQZFormDataField>> FItems;
};
