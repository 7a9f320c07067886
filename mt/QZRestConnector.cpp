/*
 * Implements the blocking REST client. Each public call builds the URL from the base address and
 * the API path, runs one fresh TQZRequestHelper, and turns the reply into a JSON object. Form and
 * JSON bodies go through Post, which logs the URL, status and duration and throws
 * TQZRestHttpException when the transport fails. GET and DELETE go through Request, which records
 * the status without throwing. BuildHeaders adds a signature block when an API key is set, then
 * the content type and the custom headers. LastStatusCode and LastResult are reset at the start of
 * every request and refilled from the reply.
 */
#include "mt/QZRestConnector.h"

#include "core/delphi/Format.h"
#include "core/delphi/StringList.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONRttiBuilder.h"
#include "core/json/JSONRttiContext.h"
#include "core/tlcLogSystem.h"
#include "mt/QZRequestHelper.h"
#include "mt/QZRestHttpException.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStringEncoder>

namespace {

TtlLOG* RestLog()
{
    return TtlLOG::NamedLog(QStringLiteral("REST"));
}

// The service key travels in the form; the debug string shows that it was sent, not what it is.
QString MaskFormSecrets(QString AText)
{
    static const QRegularExpression secretField(QStringLiteral("(^|[&\\n])(auth_key)=[^&\\r\\n]*"));
    return AText.replace(secretField, QStringLiteral("\\1\\2=***"));
}

} // namespace

TQZRestConnector::TQZRestConnector() : FUserAgent(QStringLiteral("Brannick URI Client/1.0"))
{
    // The log line is written once per process, on the first construction, through a
    // function-local static.
    static const bool announced = [] {
        RestLog()->Log(QStringLiteral("REST: Use libcurl"));
        return true;
    }();
    Q_UNUSED(announced);
}

TQZRestConnector::~TQZRestConnector() = default;

IJSONObject TQZRestConnector::RetrieveContent(const QString& APIPath)
{
    return Request("GET", APIPath, nullptr);
}

IJSONObject TQZRestConnector::RetrieveContent(const QString& APIPath, delphi::TStream& AStream)
{
    return Request("GET", APIPath, &AStream);
}

IJSONObject TQZRestConnector::RetrieveContent(const QString& APIPath, const delphi::TStrings* AParams,
                                              QStringConverter::Encoding AEncoding)
{
    // Copies each line of the list; a null list gives no lines, which PostForm turns into a GET.
    QStringList lines;
    if (AParams) {
        for (int i = 0; i < AParams->GetCount(); ++i)
            lines.append(AParams->Get(i));
    }
    return PostForm(APIPath, lines, AEncoding);
}

IJSONObject TQZRestConnector::RetrieveContent(const QString& APIPath, const QString& AParams,
                                              QStringConverter::Encoding AEncoding)
{
    delphi::TStringList list;
    // SetText splits at line breaks, so "a=1\nb=2" becomes two lines and is posted as
    // "a=1\r\nb=2\r\n".
    list.SetText(AParams);
    return RetrieveContent(APIPath, &list, AEncoding);
}

IJSONObject TQZRestConnector::RetrieveContent(const QString& APIPath, const IJSONObject& AParams)
{
    if (!AParams)
        return Request("GET", APIPath, nullptr);
    // The JSON content type stays set after this call, so later requests whose headers come from
    // BuildHeaders carry it too.
    FContentType = QStringLiteral("application/json");
    return Post(APIPath, AParams->AsJSON().toUtf8());
}

IJSONObject TQZRestConnector::DeleteContent(const QString& APIPath)
{
    return Request("DELETE", APIPath, nullptr);
}

IJSONObject TQZRestConnector::PostForm(const QString& APIPath, const QStringList& ALines,
                                       QStringConverter::Encoding AEncoding)
{
    QString text;
    // Every line gets CR LF, the last one included; an empty list yields empty text.
    for (const QString& line : ALines)
        text += line + QStringLiteral("\r\n");
    // Blank text, such as lines holding only spaces, sends a GET with no body instead.
    if (text.trimmed().isEmpty())
        return Request("GET", APIPath, nullptr);
    // The debug string is built from the text before encoding, with every auth_key value shown as
    // "***".
    FDebugString = FBaseURL + APIPath + u'?' + MaskFormSecrets(text);
    // The WriteBom flag puts a byte-order mark in front of the encoded text.
    QStringEncoder encoder(AEncoding, QStringConverter::Flag::WriteBom);
    return Post(APIPath, encoder(text));
}

IJSONObject TQZRestConnector::Post(const QString& APIPath, const QByteArray& ABody)
{
    // Reset first, so that a thrown exception leaves status 0 and an empty result rather than the
    // previous request's values.
    FLastStatusCode = 0;
    FLastResult.clear();
    const QString url = FBaseURL + APIPath;
    TQZRequestHelper helper;
    TtlLOG* log = RestLog();
    log->Log(QStringLiteral("HTTPS-Post: URL: \"%s\""), {url});
    QElapsedTimer stopwatch;
    stopwatch.start();
    // The time-out argument is 0; StartPost does not use it.
    helper.StartPost(FUserAgent, url, ABody, nullptr, BuildHeaders(APIPath), 0);
    // The duration, in milliseconds, covers the whole blocking call, including a transport
    // failure.
    const int duration = int(stopwatch.elapsed());
    if (helper.ExceptionOccured()) {
        log->Log(QStringLiteral("Response: Exception occured: \"%s\", Duration: %dms"),
                 {helper.LastErrorText(), duration});
        // The message is the error text with the numeric code in parentheses: text "X" with code 7
        // gives "X (7)".
        throw TQZRestHttpException(delphi::Format(QStringLiteral("%s (%d)"),
                                                  {helper.LastErrorText(), qint64(helper.LastErrorCode())}));
    }
    log->Log(QStringLiteral("Response: StatusCode: %d, Duration: %dms"), {helper.StatusCode(), duration});
    // Any HTTP status, 404 or 500 included, counts as a reply: it is stored and the body is
    // parsed, without throwing.
    FLastStatusCode = helper.StatusCode();
    return ParseReply(helper.ResponseContent());
}

IJSONObject TQZRestConnector::Request(const QByteArray& AMethod, const QString& APIPath,
                                      delphi::TStream* AStream)
{
    FLastStatusCode = 0;
    FLastResult.clear();
    TQZRequestHelper helper;
    // Without custom headers GET and DELETE send only the transport's default header.
    const TNetHeaders headers = FCustomHeaders.empty() ? TNetHeaders() : BuildHeaders(APIPath);
    helper.StartRequest(AMethod, FBaseURL + APIPath, AStream, FCustomHeaders.empty() ? nullptr : &headers);
    // Request does not check ExceptionOccured: a transport failure leaves status 0 and an empty
    // body, which ParseReply turns into an empty object.
    FLastStatusCode = helper.StatusCode();
    // With a stream the body went there, so LastResult stays empty and the result is null.
    if (AStream)
        return {};
    return ParseReply(helper.ResponseContent());
}

TNetHeaders TQZRestConnector::BuildHeaders(const QString& APIPath) const
{
    TNetHeaders headers;
    // Headers with empty values are skipped, so an unset content type or a custom header with an
    // empty value never goes out.
    const auto add = [&headers](const QString& name, const QString& value) {
        if (!value.isEmpty())
            headers.push_back({name, value});
    };
    if (!FAPIKey.isEmpty()) {
        // UTC time in the form yyyyMMdd'T'HHmmss'Z'; the same string is both sent in x-amz-date
        // and signed, so the two match.
        const QString date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        // HMAC-SHA256 over the API path, a newline and that timestamp, keyed with the secret and
        // sent as 64 lowercase hex characters.
        const QByteArray signature = QMessageAuthenticationCode::hash(
            (APIPath + u'\n' + date).toUtf8(), FSecret.toUtf8(), QCryptographicHash::Sha256);
        add(QStringLiteral("x-api-key"), FAPIKey);
        add(QStringLiteral("x-amz-date"), date);
        add(QStringLiteral("x-signature"), QString::fromLatin1(signature.toHex()));
    }
    add(QStringLiteral("content-type"), FContentType);
    for (const TNameValuePair& header : FCustomHeaders)
        add(header.Name, header.Value);
    return headers;
}

IJSONObject TQZRestConnector::ParseReply(const QString& AText)
{
    FLastResult = AText;
    // Only text whose first character is "{" is parsed; an array, an HTML page or leading
    // whitespace gives an empty object.
    if (!AText.startsWith(u'{'))
        return NewJSONObject();
    return ParseJSON(AText);
}

void TQZRestConnector::AddCustomHeader(const TNameValuePair& AHeader)
{
    SetNetHeader(FCustomHeaders, AHeader);
}

void TQZRestConnector::RemoveCustomHeader(const QString& AName)
{
    // Stops at the first name match, with letter case ignored; an unknown name changes nothing.
    for (auto header = FCustomHeaders.begin(); header != FCustomHeaders.end(); ++header) {
        if (header->Name.compare(AName, Qt::CaseInsensitive) == 0) {
            FCustomHeaders.erase(header);
            return;
        }
    }
}

TQZSimpleResponse TQZRestConnector::TestConnection(const QString&, const QString& ABaseURL,
                                                   const QString& APIPath, int)
{
    // The user agent and time-out are not used, and the helper sends the request with no headers
    // of its own.
    try {
        TQZRequestHelper helper;
        helper.StartRequest("GET", ABaseURL + APIPath, nullptr, nullptr);
        return {helper.StatusCode(), helper.ResponseContent()};
    } catch (const std::exception&) {
        return {0, QStringLiteral("exception")};
    }
}

const TJSONRttiType* TQZRestConnector::JsonType()
{
    TNameValuePair::JsonType();
    using Builder = TJSONRttiBuilder<TQZRestConnector>;
    static const TJSONRttiType* type =
        Builder(QStringLiteral("QZRestConnector"), QStringLiteral("TQZRestConnector"))
            .Field(QStringLiteral("FUserAgent"), &TQZRestConnector::FUserAgent)
            .Field(QStringLiteral("FBaseURL"), &TQZRestConnector::FBaseURL)
            .Field(QStringLiteral("FAPIKey"), &TQZRestConnector::FAPIKey, nullptr, jfSecret)
            .Field(QStringLiteral("FSecret"), &TQZRestConnector::FSecret, nullptr, jfSecret)
            .Field(QStringLiteral("FContentType"), &TQZRestConnector::FContentType)
            .Field(QStringLiteral("FCustomHeaders"), &TQZRestConnector::FCustomHeaders)
            .Field(QStringLiteral("FLastStatusCode"), &TQZRestConnector::FLastStatusCode)
            .Field(QStringLiteral("FLastResult"), &TQZRestConnector::FLastResult)
            .Field(QStringLiteral("FDebugString"), &TQZRestConnector::FDebugString)
            .Register();
    return type;
}

IJSONObject TQZRestConnector::ToJson(TJSONRttiContext* AContext) const
{
    JsonType();
    return ObjectToJSON(this, AContext);
}
