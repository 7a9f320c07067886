#pragma once

#include "core/json/JSONTypes.h"
#include "mt/QZNetHeaders.h"
#include "mt/QZRestProxy.h"

#include <QByteArray>
#include <QString>

class TJSONRttiContext;

namespace delphi {
class TStream;
}

// Carries out one request and keeps what came back; made for that request and thrown away.
class TQZRequestHelper
{
public:
    // Reads the proxy settings, as every helper does.
    TQZRequestHelper();

    // POST of the whole body. The headers set by name over User-Agent, Accept and
    // Content-type; a transport failure sets ExceptionOccured. The time-out is not applied:
    // the transport has fixed limits of its own.
    void StartPost(const QString& AUserAgent, const QString& AURL, const QByteArray& APostData,
                   delphi::TStream* AResponseStream, const TNetHeaders& AHeaders, int ATimeOut);
    // GET or DELETE. Without a header list only the transport's default header is sent.
    void StartRequest(const QByteArray& AMethod, const QString& AURL, delphi::TStream* AResponseStream,
                      const TNetHeaders* AHeaders);

    const QString& UserAgent() const { return FUserAgent; }
    const QString& URL() const { return FURL; }
    const TNetHeaders& Headers() const { return FHeaders; }
    // The reply text when no response stream was given.
    const QString& ResponseContent() const { return FResponseContent; }
    int StatusCode() const { return FStatusCode; }
    const QString& StatusText() const { return FStatusText; }
    bool ExceptionOccured() const { return FExceptionOccured; }
    const QString& LastErrorText() const { return FLastErrorText; }
    quint32 LastErrorCode() const { return FLastErrorCode; }
    // 0 for GET and DELETE, 2 for POST.
    int Mode() const { return FMode; }

    IJSONObject ToJson(TJSONRttiContext* AContext = nullptr) const;

private:
    void Send(const QByteArray& AMethod, const QByteArray& ABody, delphi::TStream* AResponseStream);
    static const TJSONRttiType* JsonType();

    TQZProxySettings FProxy;
    QString FUserAgent;
    QString FURL;
    TNetHeaders FHeaders;
    QString FResponseContent;
    int FStatusCode = 0;
    QString FStatusText;
    bool FExceptionOccured = false;
    QString FLastErrorText;
    quint32 FLastErrorCode = 0;
    int FMode = 0;
};
