/*
 * Keeps the base address chosen on the command line and builds DeepL connectors from it and the
 * tool's key. It also gives the one error format the commands share.
 */
#include "tools/mtdrv/Service.h"

#include "core/json/JSONObject.h"
#include "tools/driver/DeepLKey.h"

namespace {

QString& serviceBaseURL()
{
    // A function-local static, so it already exists when first used; it stays empty until
    // SetServiceBaseURL is called.
    static QString url;
    return url;
}

} // namespace

void SetServiceBaseURL(const QString& AURL)
{
    serviceBaseURL() = AURL;
}

std::unique_ptr<TQZDeepLConnector> NewServiceConnector(QTextStream& err)
{
    // Checked before any connector is made, so a missing key costs no request.
    const QString key = ToolDeepLKey();
    if (key.isEmpty()) {
        err << "mtdrv: no key; set LINGROVE_DEEPL_KEY or store one as " << DeepLKeySecret() << '\n';
        return nullptr;
    }
    IJSONObject config = NewJSONObject();
    config->PutS(QStringLiteral("apikey"), key);
    config->PutS(QStringLiteral("baseurl"), serviceBaseURL());
    auto connector = std::make_unique<TQZDeepLConnector>();
    connector->Init(config);
    return connector;
}

int ReportServiceError(QTextStream& err, int ACode, const QString& AMessage)
{
    err << "Error " << ACode << ": " << AMessage << '\n';
    return 1;
}
