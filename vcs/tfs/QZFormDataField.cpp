/*
 * Models one multipart form part that holds either a text value or a stream pointer, never both.
 * Each content setter clears the other kind, and each getter throws EQZInvalidObjectType for the
 * kind that is not held. The other setters check and normalize the file name, content type,
 * transfer and header encoding. FormatHeader writes the part's header lines and EncodedValue the
 * bytes of a text value. FieldSize adds the two lengths, so the multipart stream can announce its
 * size without producing the body, and its counts must match what that stream writes.
 * TQZFormDataFields keeps the parts in insertion order and owns them.
 */
#include "vcs/tfs/QZFormDataField.h"

#include "core/delphi/Stream.h"
#include "vcs/tfs/QZFormDataExceptions.h"
#include "vcs/tfs/QZMimeEncoders.h"

#include <QMimeDatabase>
#include <QStringList>

namespace {

// Used only while counting a quoted-printable stream; it bounds memory, not the result.
constexpr qint64 kCountChunk = 64 * 1024;

// The empty string is accepted and means no Content-Transfer-Encoding line. Matching ignores case
// and the value is stored as given, so later comparisons lower-case it.
bool isKnownTransfer(const QString& value)
{
    static const QStringList known = {QString(),
                                      QStringLiteral("7bit"),
                                      QStringLiteral("8bit"),
                                      QStringLiteral("binary"),
                                      QStringLiteral("quoted-printable"),
                                      QStringLiteral("base64")};
    return known.contains(value, Qt::CaseInsensitive);
}

QString mimeTypeOfName(const QString& fileName)
{
    // Only the name's extension is consulted, not the file's bytes; an unknown extension gives
    // Qt's default type, application/octet-stream.
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
}

QString unquoted(QString value)
{
    value = value.trimmed();
    // The length check keeps a lone quote as it is instead of cutting it down to nothing.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TQZFormDataField::TQZFormDataField()
    : FHeaderEncoding(QStringLiteral("B")), FHeaderCharSet(QStringLiteral("utf-8"))
{}

TQZFormDataField::~TQZFormDataField() = default;

const QString& TQZFormDataField::FieldValue() const
{
    if (FFieldStream)
        throw EQZInvalidObjectType();
    return FFieldValue;
}

void TQZFormDataField::SetFieldValue(const QString& Value)
{
    // Dropping FOwnedStream destroys an owned stream; a borrowed one is only forgotten.
    FOwnedStream.reset();
    FFieldStream = nullptr;
    FFieldValue = Value;
}

delphi::TStream* TQZFormDataField::FieldStream() const
{
    if (!FFieldStream)
        throw EQZInvalidObjectType();
    return FFieldStream;
}

void TQZFormDataField::SetFieldStream(delphi::TStream* Value)
{
    if (!Value)
        throw EQZInvalidObjectType();
    // Setting the stream that is already owned keeps it alive; any other pointer releases the
    // owned stream, so at most one stream is owned.
    if (FOwnedStream.get() != Value)
        FOwnedStream.reset();
    FFieldStream = Value;
    FFieldValue.clear();
}

void TQZFormDataField::SetOwnedFieldStream(std::unique_ptr<delphi::TStream> Value)
{
    // SetFieldStream runs first: it rejects null and releases any previously owned stream, and
    // only then is the new one moved in.
    SetFieldStream(Value.get());
    FOwnedStream = std::move(Value);
}

void TQZFormDataField::SetFileName(const QString& Value)
{
    // lastIndexOf gives -1 when a separator is absent, so mid(0) keeps the whole name;
    // "C:\dir/a.txt" becomes "a.txt".
    const qsizetype separator = std::max(Value.lastIndexOf(u'/'), Value.lastIndexOf(u'\\'));
    FFileName = Value.mid(separator + 1);
}

// An empty type is derived from FFileName, so the file name must be set first, as the stream's Add
// methods do. A charset parameter is moved out into FCharset: "text/plain; charset="utf-8"" leaves
// "text/plain" and sets FCharset to utf-8.
void TQZFormDataField::SetContentType(const QString& Value)
{
    QString type = Value;
    if (type.isEmpty())
        type = FFileName.isEmpty() ? QStringLiteral("application/octet-stream") : mimeTypeOfName(FFileName);
    QStringList parameters = type.split(u';');
    QString charset;
    // Index 0 is the media type. Walking backwards lets removeAt drop entries without shifting
    // those not yet visited, and it makes the first charset in the string win.
    for (qsizetype at = parameters.size() - 1; at >= 1; --at) {
        const QString parameter = parameters.at(at).trimmed();
        const qsizetype equals = parameter.indexOf(u'=');
        if (parameter.left(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        charset = unquoted(parameter.mid(equals + 1));
        parameters.removeAt(at);
    }
    for (QString& parameter : parameters)
        parameter = parameter.trimmed();
    FContentType = parameters.join(QStringLiteral("; "));
    // A text part without a character set is US-ASCII (RFC 2045).
    if (charset.isEmpty() && FCharset.isEmpty() && FContentType.startsWith(u"text/", Qt::CaseInsensitive))
        charset = QStringLiteral("us-ascii");
    if (!charset.isEmpty())
        FCharset = charset;
}

void TQZFormDataField::SetContentTransfer(const QString& Value)
{
    if (!isKnownTransfer(Value))
        throw EQZUnsupportedTransfer();
    FContentTransfer = Value;
}

void TQZFormDataField::SetHeaderEncoding(const QString& Value)
{
    // The comparison keeps case, so "q" or "b" is refused.
    if (Value != u"Q" && Value != u"B" && Value != u"8")
        throw EQZUnsupportedEncoding();
    FHeaderEncoding = Value;
}

QByteArray TQZFormDataField::FormatHeader(const QByteArray& Boundary) const
{
    // Each part starts with its own delimiter line; the name parameter is written even when the
    // name is empty.
    QByteArray header = "--" + Boundary + "\r\n";
    header += "Content-Disposition: form-data; name=\"" +
              EncodeHeaderValue(FFieldName, FHeaderEncoding, FHeaderCharSet) + '"';
    if (!FFileName.isEmpty())
        header += "; filename=\"" + EncodeHeaderValue(FFileName, FHeaderEncoding, FHeaderCharSet) + '"';
    header += "\r\n";
    if (!FContentType.isEmpty()) {
        // Type and charset go out as Latin-1 bytes without header encoding. The charset is written
        // only together with a Content-Type, so a field without a type sends no charset.
        header += "Content-Type: " + FContentType.toLatin1();
        if (!FCharset.isEmpty())
            header += "; charset=\"" + FCharset.toLatin1() + '"';
        header += "\r\n";
    }
    if (!FContentTransfer.isEmpty())
        header += "Content-Transfer-Encoding: " + FContentTransfer.toLatin1() + "\r\n";
    header += "\r\n";
    return header;
}

QByteArray TQZFormDataField::EncodedValue() const
{
    // An empty value yields only the line end, whatever the transfer.
    if (FFieldValue.isEmpty())
        return "\r\n";
    const QString transfer = FContentTransfer.toLower();
    // 7bit ignores FCharset and turns every non-ASCII character into "?".
    if (transfer == u"7bit")
        return EncodeInCharset(FFieldValue, QStringLiteral("us-ascii")) + "\r\n";
    const QByteArray bytes = EncodeInCharset(FFieldValue, FCharset);
    // Quoted-printable output already ends its last line with CR LF, so none is added here. Empty,
    // 8bit and binary transfers send the charset's bytes as they are.
    if (transfer == u"quoted-printable")
        return EncodeQuotedPrintable(bytes);
    if (transfer == u"base64")
        return EncodeMimeBase64(bytes) + "\r\n";
    return bytes + "\r\n";
}

// The result must equal the bytes the multipart stream writes for this content. The + 2 is the CR
// LF that FinishInputStream adds. For example, 100 bytes in base64 give 136 characters plus one
// line break, which is 138, then 140.
qint64 TQZFormDataField::StreamContentSize() const
{
    const QString transfer = FContentTransfer.toLower();
    if (transfer == u"base64")
        return TQZMimeBase64Encoder::EncodedSize(FFieldStream->Size()) + 2;
    // Every other transfer copies the stream's bytes unchanged.
    if (transfer != u"quoted-printable")
        return FFieldStream->Size() + 2;
    // Quoted-printable has no formula: count the encoding, and leave the stream where it was.
    const qint64 position = FFieldStream->Position();
    FFieldStream->Seek(0, delphi::TSeekOrigin::Beginning);
    TQZQuotedPrintableEncoder encoder;
    QByteArray chunk(kCountChunk, Qt::Uninitialized);
    QByteArray output;
    qint64 size = 0;
    // Read returns 0 at the end; output is cleared per chunk, so only one chunk's encoding is held
    // at a time.
    for (qint64 got; (got = FFieldStream->Read(chunk.data(), chunk.size())) > 0;) {
        encoder.Encode(QByteArrayView(chunk.constData(), got), output);
        size += output.size();
        output.clear();
    }
    encoder.Finish(output);
    FFieldStream->Seek(position, delphi::TSeekOrigin::Beginning);
    // Finish's output holds the held bytes and the last line, so it is counted too.
    return size + output.size();
}

qint64 TQZFormDataField::FieldSize(const QByteArray& Boundary) const
{
    const qint64 header = FormatHeader(Boundary).size();
    // The header is formatted exactly as StartField formats it, so both agree on its length.
    return header + (FFieldStream ? StreamContentSize() : EncodedValue().size());
}

// The returned reference stays valid across later Adds, because each field lives in its own
// allocation; it stays valid until Clear.
TQZFormDataField& TQZFormDataFields::Add()
{
    FItems.push_back(std::make_unique<TQZFormDataField>());
    return *FItems.back();
}
