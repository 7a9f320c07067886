/*
 * Tests TQZMultiPartFormDataStream, which assembles a multipart/form-data body from added fields
 * and hands it out through Read, like a stream whose Size is known before anything is read. A
 * table of field kinds compares each produced body byte for byte with hand-written text, swapping
 * "@" for the delimiter of that stream's random boundary. It also checks Size and Position against
 * the real length. Further tests check that the encoders, fed in pieces, match whole-buffer
 * encoding, and cover the boundary format, the limited seeking and the exception and message for
 * each misuse. The rest cover switching a field between value and stream, and an upload through
 * the platform HTTP transport to a local fake server.
 */
#include "vcs/tfs/QZMultiPartFormDataStream.h"

#include "core/delphi/MemoryStream.h"
#include "platform/http/HttpTransport.h"
#include "tests/support/FakeHttpServer.h"
#include "vcs/tfs/QZFormDataExceptions.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

using delphi::TMemoryStream;
using delphi::TSeekOrigin;

// Reads the whole body in small, odd pieces, so every piece boundary of the producer is crossed.
QByteArray readBody(TQZMultiPartFormDataStream& stream, qint64 pieceSize = 7)
{
    QByteArray body;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    // The loop ends at the first Read that returns zero or less, and only the got bytes of the
    // reused buffer are appended, so a short last piece adds no stale bytes.
    for (qint64 got; (got = stream.Read(piece.data(), piece.size())) > 0;)
        body.append(piece.constData(), got);
    return body;
}

// Returns bytes 0, 1, ... count - 1; with count 100 that is 0x00 to 0x63, whose Base64 is the two
// expected lines of the pic.png case.
QByteArray bytesUpTo(int count)
{
    QByteArray bytes;
    for (int value = 0; value < count; ++value)
        bytes += char(value);
    return bytes;
}

// Inserts name verbatim, with no quoting or encoding, so cases with encoded names pass in the
// already encoded form.
QByteArray disposition(const QByteArray& name)
{
    return "Content-Disposition: form-data; name=\"" + name + "\"\r\n";
}

class MultipartFormDataStream : public ::testing::Test
{
protected:
    // Created fresh for each test and removed with its contents afterwards; it holds the file that
    // the AddFile case uploads.
    QTemporaryDir folder;
};

TEST_F(MultipartFormDataStream, FieldKindsProduceTheirExactBodiesAndTheComputedSize)
{
    ASSERT_TRUE(folder.isValid());
    // The ü makes the file name non-ASCII, which the expected header shows as a UTF-8 B-encoded
    // word in filename.
    const QString reportName = folder.filePath(QStringLiteral("Bericht ü.txt"));
    QFile report(reportName);
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("abc");
    report.close();

    TMemoryStream hello(QByteArray("hello"));
    TMemoryStream hundred(bytesUpTo(100));
    // 80 'a', a space, CRLF and a NUL byte: enough to force a soft break at 76 characters, a
    // trailing space before a line break, and a byte that must be escaped.
    TMemoryStream quoted(QByteArray(80, 'a') + " \r\n" + QByteArray(1, '\0'));

    struct Case
    {
        const char* what;
        std::function<void(TQZMultiPartFormDataStream&)> build;
        QByteArray parts; // "@" stands for "--" + the boundary
    };
    const std::vector<Case> cases = {
        {"no fields", [](TQZMultiPartFormDataStream&) {}, ""},
        {"TFS text field",
         [](TQZMultiPartFormDataStream& s) {
             // The TFS variant writes only the disposition line before the blank line, with no
             // type or transfer headers, and the value goes out as UTF-8, ä being C3 A4.
             s.AddFormFieldTFS(QStringLiteral("item"), QStringLiteral("$/Docs/ä.xml"));
         },
         "@\r\n" + disposition("item") + "\r\n$/Docs/\xC3\xA4.xml\r\n"},
        {"text field, quoted-printable in US-ASCII",
         [](TQZMultiPartFormDataStream& s) {
             // With no charset or transfer given, the field is us-ascii quoted-printable: "="
             // becomes =3D and the space just before the CRLF becomes =20, while the CRLF itself
             // passes as a hard line break.
             s.AddFormField(QStringLiteral("note"), QStringLiteral("a=b c \r\nline"));
         },
         "@\r\n" + disposition("note") +
             "Content-Type: text/plain; charset=\"us-ascii\"\r\nContent-Transfer-Encoding: "
             "quoted-printable\r\n\r\n"
             "a=3Db c=20\r\nline\r\n"},
        {"empty text value",
         [](TQZMultiPartFormDataStream& s) { s.AddFormField(QStringLiteral("empty"), QString()); },
         "@\r\n" + disposition("empty") +
             "Content-Type: text/plain; charset=\"us-ascii\"\r\nContent-Transfer-Encoding: "
             "quoted-printable\r\n\r\n"
             "\r\n"},
        {"text field, Base64 in UTF-8",
         [](TQZMultiPartFormDataStream& s) {
             // SetContentTransfer returns the field, allowing the chained call. "hällo" is 6 bytes
             // in UTF-8, which Base64 turns into exactly 8 characters with no padding.
             s.AddFormField(QStringLiteral("b64"), QStringLiteral("hällo"), QStringLiteral("utf-8"))
                 .SetContentTransfer(QStringLiteral("base64"));
         },
         "@\r\n" + disposition("b64") +
             "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Transfer-Encoding: "
             "base64\r\n\r\naMOkbGxv\r\n"},
        {"text field, 7bit",
         [](TQZMultiPartFormDataStream& s) {
             s.AddFormField(QStringLiteral("seven"), QStringLiteral("Grüße"))
                 .SetContentTransfer(QStringLiteral("7bit"));
         },
         "@\r\n" + disposition("seven") +
             "Content-Type: text/plain; charset=\"us-ascii\"\r\nContent-Transfer-Encoding: "
             "7bit\r\n\r\nGr??e\r\n"},
        {"charset moved out of the content type, 8bit in that set",
         [](TQZMultiPartFormDataStream& s) {
             // The charset argument is empty, so the charset written in the content type is used:
             // it is split off the type and written back quoted, and 8bit sends ü and ß as the
             // single ISO-8859-1 bytes FC and DF.
             s.AddFormField(QStringLiteral("latin"), QStringLiteral("Grüße"), QString(),
                            QStringLiteral("text/html; charset=ISO-8859-1"))
                 .SetContentTransfer(QStringLiteral("8bit"));
         },
         "@\r\n" + disposition("latin") +
             "Content-Type: text/html; charset=\"ISO-8859-1\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
             "Gr\xFC\xDF"
             "e\r\n"},
        {"the upload's content stream",
         [&](TQZMultiPartFormDataStream& s) {
             // The part written by AddObject takes binary transfer and copies the stream's bytes
             // unchanged; the third argument shows up as the charset parameter of the
             // Content-Type.
             s.AddObject(QStringLiteral("content"), QStringLiteral("application/octet-stream"),
                         QStringLiteral("item"), &hello);
         },
         "@\r\n" + disposition("content") +
             "Content-Type: application/octet-stream; charset=\"item\"\r\nContent-Transfer-Encoding: "
             "binary\r\n\r\n"
             "hello\r\n"},
        {"stream in Base64 lines of 76, type from the file name without folder",
         [&](TQZMultiPartFormDataStream& s) {
             // With a stream, an empty type is derived from the file name's extension, and the
             // folder part is dropped from filename. The 100 bytes give 136 Base64 characters,
             // written as one line of 76 and one of 60, each ended by CRLF.
             s.AddFormField(QStringLiteral("data"), QString(), QString(), &hundred,
                            QStringLiteral("c:\\dir\\pic.png"))
                 .SetContentTransfer(QStringLiteral("base64"));
         },
         "@\r\nContent-Disposition: form-data; name=\"data\"; filename=\"pic.png\"\r\n"
         "Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\n"
         "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\n"
         "OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiYw==\r\n"},
        {"stream in quoted-printable lines of 76",
         [&](TQZMultiPartFormDataStream& s) {
             // With a stream the second argument is the content type. In the expected body, 75 'a'
             // plus "=" fill a 76-character line as a soft break. The next line holds the other 5
             // 'a' and the space as =20 before the hard break, and the NUL becomes =00.
             s.AddFormField(QStringLiteral("qp"), QStringLiteral("text/plain"), QString(), &quoted)
                 .SetContentTransfer(QStringLiteral("quoted-printable"));
         },
         "@\r\n" + disposition("qp") +
             "Content-Type: text/plain; charset=\"us-ascii\"\r\nContent-Transfer-Encoding: "
             "quoted-printable\r\n\r\n" +
             QByteArray(75, 'a') + "=\r\naaaaa=20\r\n=00\r\n"},
        {"a file with a non-ASCII name",
         [&](TQZMultiPartFormDataStream& s) { s.AddFile(QStringLiteral("file"), reportName); },
         "@\r\nContent-Disposition: form-data; name=\"file\"; "
         "filename=\"=?utf-8?B?QmVyaWNodCDDvC50eHQ=?=\"\r\n"
         "Content-Type: text/plain; charset=\"us-ascii\"\r\nContent-Transfer-Encoding: "
         "binary\r\n\r\nabc\r\n"},
        {"header encodings B, Q and 8",
         [](TQZMultiPartFormDataStream& s) {
             // Each pass adds a field and sets the encoding on the newest one, at the last index.
             // B and Q write UTF-8 encoded words; 8 writes the name's raw UTF-8 bytes.
             for (const char* encoding : {"B", "Q", "8"}) {
                 s.AddFormFieldTFS(QStringLiteral("Straße"), QStringLiteral("x"));
                 s.Fields().Item(s.Fields().Count() - 1).SetHeaderEncoding(QString::fromLatin1(encoding));
             }
             // Under encoding 8 a double quote in the name is written as %22, so it cannot close
             // the quoted name early.
             s.AddFormFieldTFS(QStringLiteral("a\"b"), QStringLiteral("y"));
             s.Fields().Item(s.Fields().Count() - 1).SetHeaderEncoding(QStringLiteral("8"));
         },
         "@\r\n" + disposition("=?utf-8?B?U3RyYcOfZQ==?=") + "\r\nx\r\n" + "@\r\n" +
             disposition("=?utf-8?Q?Stra=C3=9Fe?=") + "\r\nx\r\n" + "@\r\n" +
             disposition("Stra\xC3\x9F"
                         "e") +
             "\r\nx\r\n" + "@\r\n" + disposition("a%22b") + "\r\ny\r\n"},
    };
    for (const Case& c : cases) {
        // A fresh stream per case gives each case its own random boundary, which is why "@" is
        // only replaced once the stream exists.
        TQZMultiPartFormDataStream stream;
        c.build(stream);
        const QByteArray delimiter = "--" + stream.Boundary();
        // Every body, even one with no fields, ends with the delimiter followed by "--" and CRLF.
        QByteArray expected = c.parts + "@--\r\n";
        expected.replace("@", delimiter);

        // Size is taken before any Read, so it must be computed from the fields, not from produced
        // bytes.
        const qint64 size = stream.Size();
        const QByteArray body = readBody(stream);

        EXPECT_EQ(body, expected) << c.what;
        EXPECT_EQ(size, body.size()) << c.what;
        EXPECT_EQ(stream.Position(), body.size()) << c.what;
    }
    EXPECT_EQ(hello.Position(), 0) << "a caller's stream is rewound after its part";
}

TEST_F(MultipartFormDataStream, EncodedStreamsAcrossManyPiecesMatchTheirWholeEncoding)
{
    // 150001 is not a multiple of 3, so the Base64 ends in padding, and the fixed seed 65 makes
    // the data the same on every run.
    QByteArray data(150001, Qt::Uninitialized);
    QRandomGenerator generator(65);
    for (char& byte : data)
        byte = char(generator.bounded(256));
    for (const QString& transfer : {QStringLiteral("base64"), QStringLiteral("quoted-printable")}) {
        TMemoryStream content(data);
        TQZMultiPartFormDataStream stream;
        TQZFormDataField& field = stream.AddFormField(
            QStringLiteral("f"), QStringLiteral("application/octet-stream"), QString(), &content);
        field.SetContentTransfer(transfer);
        const QByteArray encoded =
            transfer == u"base64" ? EncodeMimeBase64(data) + "\r\n" : EncodeQuotedPrintable(data);

        const qint64 size = stream.Size();
        // 4093-byte pieces are neither a multiple of 3 nor of 76, so piece ends fall inside Base64
        // groups and output lines.
        const QByteArray body = readBody(stream, 4093);

        // The expected body is the field's own header for that boundary, then the encoded data,
        // then the closing delimiter.
        EXPECT_EQ(body,
                  field.FormatHeader(stream.Boundary()) + encoded + "--" + stream.Boundary() + "--\r\n");
        EXPECT_EQ(size, body.size()) << transfer.toStdString();
    }
}

TEST_F(MultipartFormDataStream, BoundaryIsEightDashesAndFifteenRandomDigits)
{
    TQZMultiPartFormDataStream first;
    TQZMultiPartFormDataStream second;
    // Eight dashes plus fifteen digits make every boundary 23 characters long.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-{8}[0-9]{15}$"))
                    .match(QString::fromLatin1(first.Boundary()))
                    .hasMatch());
    // Two streams built one after the other must not share a boundary.
    EXPECT_NE(first.Boundary(), second.Boundary());
    EXPECT_EQ(first.RequestContentType(), "multipart/form-data; boundary=" + first.Boundary());
}

TEST_F(MultipartFormDataStream, OnlyTheStartAndTheEndAreSeekTargets)
{
    TMemoryStream content(QByteArray(5000, 'z'));
    TQZMultiPartFormDataStream stream;
    stream.AddFormFieldTFS(QStringLiteral("item"), QStringLiteral("$/P/a.xml"));
    stream.AddObject(QStringLiteral("content"), QStringLiteral("application/octet-stream"),
                     QStringLiteral("item"), &content);
    const QByteArray whole = readBody(stream);
    // Seeking to the start rewinds the whole body, including the caller's content stream, so a
    // second read repeats it.
    ASSERT_EQ(stream.Seek(0, TSeekOrigin::Beginning), 0);

    QByteArray head(300, Qt::Uninitialized);
    ASSERT_EQ(stream.Read(head.data(), head.size()), 300);
    // Seeking to the end reports the total size but leaves the read position at 300; the three
    // seeks after it likewise return 300 and move nothing.
    EXPECT_EQ(stream.Seek(0, TSeekOrigin::End), whole.size());
    EXPECT_EQ(stream.Seek(10, TSeekOrigin::Beginning), 300);
    EXPECT_EQ(stream.Seek(-5, TSeekOrigin::Current), 300);
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::End), 300);
    EXPECT_EQ(head + readBody(stream), whole) << "no seek but the start moves the stream";

    EXPECT_EQ(stream.Seek(0, TSeekOrigin::Beginning), 0);
    EXPECT_EQ(readBody(stream), whole);

    stream.Clear();
    // With no fields the body is "--", the boundary, "--" and CRLF, which is 6 bytes more than the
    // boundary: 29 for a 23-character boundary.
    EXPECT_EQ(stream.Size(), stream.Boundary().size() + 6);
    EXPECT_EQ(readBody(stream), "--" + stream.Boundary() + "--\r\n");
}

TEST_F(MultipartFormDataStream, WrongUseRaisesItsException)
{
    TQZMultiPartFormDataStream stream;
    TMemoryStream content(QByteArray("x"));
    TQZFormDataField& value = stream.AddFormField(QStringLiteral("v"), QStringLiteral("text"));
    // Empty type and charset are accepted when the object is a stream; this field serves the
    // stream-field cases below.
    TQZFormDataField& streamed = stream.AddObject(QStringLiteral("s"), QString(), QString(), &content);
    const QString invalidObject = QStringLiteral("Unsupported object type. You can assign only one of the "
                                                 "following types or their descendants: TStrings, "
                                                 "TStream.");
    const QString unsupportedOperation = QStringLiteral("Unsupported operation.");

    struct Case
    {
        const char* what;
        std::function<void()> act;
        const std::type_info& kind;
        QString message;
    };
    // Header encodings are matched case-sensitively: "b" is rejected below, though "B" is accepted
    // in the first test.
    const std::vector<Case> cases = {
        {"a null stream", [&] { stream.AddObject(QStringLiteral("n"), QString(), QString(), nullptr); },
         typeid(EQZInvalidObjectType), invalidObject},
        {"a null field stream", [&] { streamed.SetFieldStream(nullptr); }, typeid(EQZInvalidObjectType),
         invalidObject},
        {"the stream of a value field", [&] { value.FieldStream(); }, typeid(EQZInvalidObjectType),
         invalidObject},
        {"the value of a stream field", [&] { streamed.FieldValue(); }, typeid(EQZInvalidObjectType),
         invalidObject},
        {"writing", [&] { stream.Write("a", 1); }, typeid(EQZUnsupportedOperation), unsupportedOperation},
        {"setting the size", [&] { stream.SetSize(0); }, typeid(EQZUnsupportedOperation),
         unsupportedOperation},
        {"an unknown transfer", [&] { value.SetContentTransfer(QStringLiteral("gzip")); },
         typeid(EQZUnsupportedTransfer),
         QStringLiteral(
             "Unsupported transfer type. You can assign only an empty string or one of the following "
             "values: 7bit, 8bit, binary, quoted-printable, base64.")},
        {"an unknown header encoding", [&] { value.SetHeaderEncoding(QStringLiteral("b")); },
         typeid(EQZUnsupportedEncoding),
         QStringLiteral("Unsupported encoding. You can assign only one of the following values: Q, B, 8.")},
    };
    // Each case must throw; ADD_FAILURE records a case that throws nothing and lets the loop go
    // on.
    for (const Case& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << c.what << " raised nothing";
        } catch (const EQZException& error) {
            // typeid compares the exact dynamic class, so a different subclass of EQZException
            // fails here even though the catch accepted it.
            EXPECT_EQ(typeid(error), c.kind) << c.what;
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
    }
}

TEST_F(MultipartFormDataStream, ValueAndStreamReplaceEachOther)
{
    TMemoryStream content(QByteArray("x"));
    TQZMultiPartFormDataStream stream;
    TQZFormDataField& field = stream.AddFormField(QStringLiteral("v"), QStringLiteral("text"));
    // Giving a value field a stream turns it into a stream field, and setting a value afterwards
    // turns it back, so the two kinds never coexist in one field.
    field.SetFieldStream(&content);
    EXPECT_EQ(field.FieldStream(), &content);
    field.SetFieldValue(QStringLiteral("again"));
    EXPECT_EQ(field.FieldValue(), QStringLiteral("again"));
    EXPECT_FALSE(field.IsStreamField());
}

TEST_F(MultipartFormDataStream, ThePlatformTransportPostsTheBodyAsRead)
{
    FakeHttpServer server;
    ASSERT_TRUE(server.start());
    // The fake server answers every POST to this path with 200 and an empty body, and records each
    // request in its log.
    server.route("POST", "/upload.ashx", [](const FakeHttpServer::Request&) {
        return FakeHttpServer::Reply::text(200, "text/plain", "");
    });
    // 256000 bytes: every byte value, repeated 1000 times.
    TMemoryStream content(bytesUpTo(256).repeated(1000));
    TQZMultiPartFormDataStream stream;
    stream.AddFormFieldTFS(QStringLiteral("item"), QStringLiteral("$/P/a.bin"));
    stream.AddObject(QStringLiteral("content"), QStringLiteral("application/octet-stream"),
                     QStringLiteral("item"), &content);
    // The expected body is read once in 64 KiB pieces, then the stream is rewound so the transport
    // starts at byte 0.
    const QByteArray expected = readBody(stream, 65536);
    stream.Seek(0, TSeekOrigin::Beginning);

    platform::http::Request request;
    request.method = "POST";
    request.url = QString::fromLatin1(server.baseUrl() + "/upload.ashx");
    request.headers = {{"Content-Type", stream.RequestContentType()}};
    // Size is given up front so the transport can send a known length while pulling the body
    // through read.
    request.bodySource.size = stream.Size();
    request.bodySource.read = [&](char* data, qint64 maxSize) {
        return stream.Read(data, maxSize);
    };
    // Returns true only when Seek lands on 0, the one seek that moves this stream back.
    request.bodySource.rewind = [&] {
        return stream.Seek(0, TSeekOrigin::Beginning) == 0;
    };
    const platform::http::Reply reply = platform::http::send(request);

    ASSERT_FALSE(reply.failed()) << reply.error.toStdString();
    // A single logged request shows the body went through in one send.
    ASSERT_EQ(server.log().size(), 1u);
    EXPECT_EQ(server.log()[0].body, expected);
    EXPECT_EQ(server.log()[0].header("Content-Type"), stream.RequestContentType());
}

} // namespace
