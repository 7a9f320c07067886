/*
 * Performs a single blocking HTTP exchange through platform::http::send and records the outcome on
 * the helper. StartPost and StartRequest each set the mode, URL and header list, then hand over to
 * Send. Send removes the query and fragment from the address, attaches the proxy read at
 * construction, and then either fills the error fields or stores the status and body. The body
 * goes to the caller's stream when one is given; otherwise it is stored in ResponseContent as
 * UTF-8 text. JsonType registers the reported fields once, and ToJson relies on that registration
 * before serialising.
 */
#include "mt/QZRequestHelper.h"

#include "core/delphi/Stream.h"
#include "core/json/JSONRttiBuilder.h"
#include "core/json/JSONRttiContext.h"

#include <QUrl>

namespace {

// A query is not part of the address the service is asked for.
QString RequestAddress(const QString& AURL)
{
    QUrl url(AURL);
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

TQZRequestHelper::TQZRequestHelper() : FProxy(ReadRestProxySettings()) {}

void TQZRequestHelper::StartPost(const QString& AUserAgent, const QString& AURL, const QByteArray& APostData,
                                 delphi::TStream* AResponseStream, const TNetHeaders& AHeaders, int)
{
    FMode = 2;
    FUserAgent = AUserAgent;
    FURL = AURL;
    // The three defaults go in first, so a caller's header of the same name replaces its default
    // through SetNetHeader instead of appearing twice.
    FHeaders = {
        {QStringLiteral("User-Agent"), AUserAgent},
        {QStringLiteral("Accept"), QStringLiteral("text/html, image/gif, image/jpeg, *; q=.2, */*; q=.2")},
        {QStringLiteral("Content-type"), QStringLiteral("application/json")}};
    for (const TNameValuePair& header : AHeaders)
        SetNetHeader(FHeaders, header);
    Send("POST", APostData, AResponseStream);
}

void TQZRequestHelper::StartRequest(const QByteArray& AMethod, const QString& AURL,
                                    delphi::TStream* AResponseStream, const TNetHeaders* AHeaders)
{
    FMode = 0;
    FURL = AURL;
    // A null list leaves the helper with no headers of its own.
    FHeaders = AHeaders ? *AHeaders : TNetHeaders();
    Send(AMethod, {}, AResponseStream);
}

void TQZRequestHelper::Send(const QByteArray& AMethod, const QByteArray& ABody,
                            delphi::TStream* AResponseStream)
{
    platform::http::Request request;
    request.method = AMethod;
    request.url = RequestAddress(FURL);
    for (const TNameValuePair& header : FHeaders)
        request.headers.append(qMakePair(header.Name.toUtf8(), header.Value.toUtf8()));
    request.body = ABody;
    request.proxy = TransportProxy(FProxy);

    // On failure the status code stays 0 on a fresh helper, and nothing is written to the stream
    // or to ResponseContent.
    const platform::http::Reply reply = platform::http::send(request);
    if (reply.failed()) {
        FExceptionOccured = true;
        FStatusText = reply.error;
        FLastErrorText = reply.error;
        FLastErrorCode = quint32(reply.errorCode);
        return;
    }
    FStatusCode = reply.statusCode;
    if (AResponseStream)
        AResponseStream->WriteBuffer(reply.body);
    else
        FResponseContent = QString::fromUtf8(reply.body);
}

const TJSONRttiType* TQZRequestHelper::JsonType()
{
    // Registers the name/value pair type first, because FHeaders is a list of that type.
    TNameValuePair::JsonType();
    using Builder = TJSONRttiBuilder<TQZRequestHelper>;
    // The proxy settings stay out: they hold the proxy password.
    static const TJSONRttiType* type =
        Builder(QStringLiteral("QZRestConnector"), QStringLiteral("TQZRequestHelper"))
            .AsClass()
            .Field(QStringLiteral("FUserAgent"), &TQZRequestHelper::FUserAgent)
            .Field(QStringLiteral("FURL"), &TQZRequestHelper::FURL)
            .Field(QStringLiteral("FHeaders"), &TQZRequestHelper::FHeaders)
            .Field(QStringLiteral("FResponseContent"), &TQZRequestHelper::FResponseContent)
            .Field(QStringLiteral("FStatusCode"), &TQZRequestHelper::FStatusCode)
            .Field(QStringLiteral("FStatusText"), &TQZRequestHelper::FStatusText)
            .Field(QStringLiteral("FExceptionOccured"), &TQZRequestHelper::FExceptionOccured)
            .Field(QStringLiteral("FLastErrorText"), &TQZRequestHelper::FLastErrorText)
            .Field(QStringLiteral("FLastErrorCode"), &TQZRequestHelper::FLastErrorCode)
            .Field(QStringLiteral("FMode"), &TQZRequestHelper::FMode)
            .Register();
    return type;
}

IJSONObject TQZRequestHelper::ToJson(TJSONRttiContext* AContext) const
{
    // Makes sure the registration has run; the static inside JsonType builds it only on the first
    // call.
    JsonType();
    return ObjectToJSON(this, AContext);
}
