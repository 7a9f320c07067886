#pragma once

#include "core/json/JSONTypes.h"
#include "mt/QZNetHeaders.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>

class TJSONRttiContext;

namespace delphi {
class TStream;
class TStrings;
} // namespace delphi

struct TQZSimpleResponse
{
    int StatusCode = 0;
    QString Message;
};

// The small blocking REST client: GET, POST and DELETE to BaseURL + an API path with form
// or JSON bodies and custom headers; the reply comes back as a JSON object beside its raw
// text and HTTP status. POST traffic is written to the log "REST".
class TQZRestConnector
{
public:
    TQZRestConnector();
    virtual ~TQZRestConnector();
    TQZRestConnector(const TQZRestConnector&) = delete;
    TQZRestConnector& operator=(const TQZRestConnector&) = delete;

    const QString& BaseURL() const { return FBaseURL; }
    void SetBaseURL(const QString& AValue) { FBaseURL = AValue; }
    const QString& APIKey() const { return FAPIKey; }
    void SetAPIKey(const QString& AValue) { FAPIKey = AValue; }
    const QString& Secret() const { return FSecret; }
    void SetSecret(const QString& AValue) { FSecret = AValue; }
    const QString& ContentType() const { return FContentType; }
    void SetContentType(const QString& AValue) { FContentType = AValue; }
    const TNetHeaders& CustomHeaders() const { return FCustomHeaders; }
    // 0 before a request and when no reply arrived.
    int LastStatusCode() const { return FLastStatusCode; }
    const QString& LastResult() const { return FLastResult; }

    // The reply as a JSON object: an empty one when the text does not begin with "{",
    // null when it does but is no valid JSON.
    IJSONObject RetrieveContent(const QString& APIPath);
    // The reply bytes go into AStream; nothing is parsed and the result is null.
    IJSONObject RetrieveContent(const QString& APIPath, delphi::TStream& AStream);
    // POST of the list as text with a byte-order mark, every line ending in CR LF; a GET
    // when there is no list or its text is blank.
    IJSONObject RetrieveContent(const QString& APIPath, const delphi::TStrings* AParams,
                                QStringConverter::Encoding AEncoding = QStringConverter::Utf8);
    // The same with the text split at its line breaks.
    IJSONObject RetrieveContent(const QString& APIPath, const QString& AParams,
                                QStringConverter::Encoding AEncoding = QStringConverter::Utf8);
    // POST of the compact JSON text (UTF-8, no byte-order mark) as "application/json".
    IJSONObject RetrieveContent(const QString& APIPath, const IJSONObject& AParams);
    IJSONObject DeleteContent(const QString& APIPath);

    // Replaces the header of the same name (letter case ignored) or appends it.
    void AddCustomHeader(const TNameValuePair& AHeader);
    void RemoveCustomHeader(const QString& AName);

    // The last form request as URL, "?" and body, with secret fields masked.
    QString GetDebugString() const { return FDebugString; }

    // A GET without extra headers; status 0 and "exception" when anything raised. The
    // time-out is not applied: the transport has fixed limits of its own.
    static TQZSimpleResponse TestConnection(const QString& AUserAgent, const QString& ABaseURL,
                                            const QString& APIPath, int ATimeOut);

    IJSONObject ToJson(TJSONRttiContext* AContext = nullptr) const;

protected:
    QString FUserAgent;
    QString FDebugString;

private:
    IJSONObject PostForm(const QString& APIPath, const QStringList& ALines,
                         QStringConverter::Encoding AEncoding);
    IJSONObject Post(const QString& APIPath, const QByteArray& ABody);
    IJSONObject Request(const QByteArray& AMethod, const QString& APIPath, delphi::TStream* AStream);
    TNetHeaders BuildHeaders(const QString& APIPath) const;
    IJSONObject ParseReply(const QString& AText);
    static const TJSONRttiType* JsonType();

    QString FBaseURL;
    QString FAPIKey;
    QString FSecret;
    QString FContentType;
    TNetHeaders FCustomHeaders;
    int FLastStatusCode = 0;
    QString FLastResult;
};
